// The analytics platform: the next-frame dependency check and the event log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/sdk/AnalyticsPlatform.h"

namespace fs = std::filesystem;
using engine::AnalyticsPlatform;
using engine::DependencyStatus;

namespace {

// A fresh, empty folder for one test, removed afterwards.
class TempFolder {
public:
    // The process id keeps parallel runs apart and the test name keeps tests apart.
    // current_test_info() is null outside a running test, so make one only inside a test body. The
    // folder itself is not created here; only leftovers are removed.
    TempFolder() : path_(fs::temp_directory_path() / ("tessera-analytics-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Binary mode keeps line ends as written; a missing file reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(AnalyticsPlatform, DependencyCheckAnswersOnTheNextUpdate) {
    struct Case { DependencyStatus answer; bool appHeld; };
    for (const Case c : {Case{DependencyStatus::Available, true}, Case{DependencyStatus::Unavailable, false}}) {
        auto analytics = AnalyticsPlatform::inMemory();
        analytics.setDependencyAnswer(c.answer);
        std::optional<DependencyStatus> got;
        std::optional<bool> appInsideAnswer;
        // defaultApp() is read inside the callback as well, since the app must already be held
        // when the answer arrives, not only after the update. Unavailable leaves it empty.
        analytics.checkAndFixDependencies([&](DependencyStatus s) {
            got = s;
            appInsideAnswer = analytics.defaultApp().has_value();
        });
        EXPECT_FALSE(got) << "never answered inside the call";
        EXPECT_FALSE(analytics.defaultApp());
        analytics.update();
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.answer);
        EXPECT_EQ(*appInsideAnswer, c.appHeld);
        EXPECT_EQ(analytics.defaultApp().has_value(), c.appHeld);
    }
}

TEST(AnalyticsPlatform, EventsAreAppendedAsJsonLinesAcrossRuns) {
    TempFolder folder;
    const fs::path data = folder.path() / "nested" / "data";
    {
        // The braces end the first object before the second opens the same file. Two updates pass
        // between the events, hence frames 0 and 2; a new object counts from 0 again.
        AnalyticsPlatform analytics(data);
        EXPECT_TRUE(analytics.logEvent(AnalyticsPlatform::kAppOpen));  // before any frame
        analytics.update();
        analytics.update();
        EXPECT_TRUE(analytics.logEvent("level_done"));
    }
    {
        AnalyticsPlatform analytics(data);  // the next start adds to the same file
        // Quotes and the line break are escaped, so the event still takes a single line.
        analytics.logEvent("say \"hi\"\n");
    }
    EXPECT_EQ(readFile(data / "analytics.jsonl"),
              "{\"event\":\"app_open\",\"frame\":0}\n"
              "{\"event\":\"level_done\",\"frame\":2}\n"
              "{\"event\":\"say \\\"hi\\\"\\n\",\"frame\":0}\n");
}

TEST(AnalyticsPlatform, UnwritableFolderReportsFailureAndKeepsTheEvent) {
    TempFolder folder;
    fs::create_directories(folder.path());
    std::ofstream(folder.path() / "file") << "not a folder";
    // A plain file stands where a parent folder is needed, so the folder cannot be made whatever
    // the user's rights are. logEvent() returns false but the event stays in memory.
    AnalyticsPlatform analytics(folder.path() / "file" / "data");
    EXPECT_FALSE(analytics.logEvent(AnalyticsPlatform::kAppOpen));
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].name, "app_open");
}

TEST(AnalyticsPlatform, InMemoryModeRecordsEventsWithTheirFrame) {
    auto analytics = AnalyticsPlatform::inMemory();
    analytics.update();
    EXPECT_TRUE(analytics.logEvent(AnalyticsPlatform::kAppOpen));
    EXPECT_FALSE(analytics.file());
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].frame, 1u);
}
