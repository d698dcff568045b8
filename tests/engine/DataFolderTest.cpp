/*
 * Runs DataFolder against real directories and checks that files are written whole, that unusable
 * paths are refused and that a failed or killed write keeps earlier contents. The tests that touch
 * the disk make a temporary directory first and a DataFolder in it second, so the files vanish
 * when the test's scope ends. One test forks a child that writes while the parent kills it and
 * then reads what is left. The last two tests work on paths alone and compare text, without
 * writing anything.
 */
#include <gtest/gtest.h>

#include "support/EnvVar.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/DataFolder.h"

namespace fs = std::filesystem;
using engine::DataFolder;

namespace {

// Owns a new directory with a unique name and deletes it with all its contents on destruction. It
// must outlive the use of any DataFolder rooted in it.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "tessera-data-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error code remove_all reports a failed deletion there, where the other overload
        // would throw out of a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

using testing_support::EnvVar;

std::size_t filesIn(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(dir)) ++n;
    return n;
}

}  // namespace

TEST(DataFolder, WritesFilesCreatingFoldersAndReplacesThemWhole) {
    TempDir dir;
    DataFolder data(dir.path / "tessera");
    std::string error;
    ASSERT_TRUE(data.writeFile("MySave/Json/17.json", std::string_view("{\"mon\":0,\"ads\":0}"), &error)) << error;
    EXPECT_EQ(data.readText("MySave/Json/17.json"), "{\"mon\":0,\"ads\":0}");
    // The second text is shorter than the first, so bytes left over from the old contents would
    // show in the read that follows.
    ASSERT_TRUE(data.writeFile("MySave/Json/17.json", std::string_view("{}")));
    EXPECT_EQ(data.readText("MySave/Json/17.json"), "{}");
    EXPECT_TRUE(data.exists("MySave/Json/17.json"));
    // Only the folders and the file remain: no temporary files left behind.
    EXPECT_EQ(filesIn(dir.path / "tessera"), 3u);

    // The first append also has to create the file; the second must keep the line already there.
    ASSERT_TRUE(data.appendFile("analytics.jsonl", "{\"a\":1}\n"));
    ASSERT_TRUE(data.appendFile("analytics.jsonl", "{\"a\":2}\n"));
    EXPECT_EQ(data.readText("analytics.jsonl"), "{\"a\":1}\n{\"a\":2}\n");
}

TEST(DataFolder, RefusesPathsOutsideTheFolder) {
    TempDir dir;
    DataFolder data(dir.path / "tessera");
    // Joined from pieces because a plain literal turned into a string would end at the NUL.
    const std::string withNul = std::string("a") + '\0' + "b";
    // In turn: a step up, a climb out after going in, an absolute path, a backslash, an embedded
    // NUL, no name at all, and a folder without a file name.
    for (const std::string& path : std::vector<std::string>{"../escape.json", "MySave/../../escape.json",
                                                            (dir.path / "escape.json").string(), "a\\b.json",
                                                            withNul, "", "MySave/"}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(data.writeFile(path, std::string_view("x"), &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(data.appendFile(path, "x"));
        EXPECT_FALSE(data.readFile(path));
    }
    // The first three paths all lead to this one file, so a single check covers them.
    EXPECT_FALSE(fs::exists(dir.path / "escape.json"));
}

TEST(DataFolder, FailedWriteLeavesTheOldFile) {
    TempDir dir;
    DataFolder data(dir.path);
    ASSERT_TRUE(data.writeFile("slot/file.json", std::string_view("old")));
    fs::create_directories(dir.path / "blocked");  // a folder where a file is asked for
    std::string error;
    // The refused write must neither replace the folder nor leave a temporary file, which would
    // raise the count below to 4.
    EXPECT_FALSE(data.writeFile("blocked", std::string_view("new"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir.path / "blocked"));
    EXPECT_EQ(filesIn(dir.path), 3u);  // slot, slot/file.json, blocked
}

// A child rewrites one file over and over with two contents; killed at any
// moment, the file holds one of them whole.
TEST(DataFolder, KillDuringWritesNeverLeavesHalfAFile) {
    // A mebibyte per write makes it likely that the kill lands inside one, and a mixture of old
    // and new bytes equals neither string.
    const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
    for (int run = 0; run < 4; ++run) {
        TempDir dir;
        DataFolder data(dir.path);
        ASSERT_TRUE(data.writeFile("art.json", std::string_view(a)));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child leaves this loop only through _exit or the signal, so it never runs the
            // TempDir destructor, which would delete the directory the parent still reads.
            for (int i = 0;; ++i)
                if (!data.writeFile("art.json", std::string_view(i % 2 ? a : b))) ::_exit(2);
        }
        // The four runs wait 5, 14, 23 and 32 ms, so the kill falls at different points of the
        // writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + run * 9));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child whose write failed would have exited with 2 instead. Being ended by the signal
        // shows that it was still writing, and after waitpid nothing changes the file any more.
        ASSERT_TRUE(WIFSIGNALED(status));
        const auto text = data.readText("art.json");
        ASSERT_TRUE(text);
        EXPECT_TRUE(*text == a || *text == b) << "size " << text->size();
    }
}

TEST(DataFolder, GivesPathsRelativeToTheFolder) {
    DataFolder data("/home/player/.local/share/tessera/");
    EXPECT_EQ(data.rootString(), "/home/player/.local/share/tessera");
    EXPECT_EQ(data.relativeOf("/home/player/.local/share/tessera/MySave/Json/3.json"), "MySave/Json/3.json");
    // The root must match up to a separator: tesseraX merely begins with the same letters.
    EXPECT_EQ(data.relativeOf("/home/player/.local/share/tesseraX/a.json"), std::nullopt);
    // This begins with the root as text, but the step up leads out of it.
    EXPECT_EQ(data.relativeOf("/home/player/.local/share/tessera/../x.json"), std::nullopt);
    EXPECT_EQ(data.relativeOf("MySave/Json/3.json"), std::nullopt);
}

TEST(DataFolder, DefaultFolderFollowsXdgDataHome) {
    {
        EnvVar xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DataFolder::defaultRoot(), fs::path("/srv/data/tessera"));
    }
    {
        // The XDG specification has relative values ignored, so the folder comes from HOME, just
        // as in the next block.
        EnvVar xdg("XDG_DATA_HOME", "relative/is/ignored");
        EnvVar home("HOME", "/home/player");
        EXPECT_EQ(DataFolder::defaultRoot(), fs::path("/home/player/.local/share/tessera"));
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EnvVar home("HOME", "/home/other");
        EXPECT_EQ(DataFolder::defaultRoot(), fs::path("/home/other/.local/share/tessera"));
    }
}
