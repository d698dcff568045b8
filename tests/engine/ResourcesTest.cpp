/*
 * Builds small resource trees in temporary folders and checks how a Resources object rooted there
 * turns names into texts, PNG paths and raw bytes. The lookup tests make a TempDir, fill it on
 * disk, construct Resources on it and then query; the folder disappears when the test's scope
 * ends. A lookup that finds nothing, or that is refused, must come back as an empty optional or an
 * empty list rather than as an exception.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the chosen name over the X characters in the buffer it gets, so the
        // pattern has to be a mutable string.
        std::string pattern = (fs::temp_directory_path() / "tessera-res-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error_code the removal reports failure instead of throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void put(const fs::path& file, const std::string& content) {
    // An ofstream creates the file but not its folders, so these must exist first. The temporary
    // stream closes at the end of its statement, so the content is on disk when put returns.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

std::vector<std::string> names(const std::vector<engine::TextAsset>& assets) {
    std::vector<std::string> out;
    for (const auto& a : assets) out.push_back(a.name);
    return out;
}

}  // namespace

TEST(Resources, LooksUpTextsAndTexturesWithoutExtension) {
    TempDir dir;
    put(dir.path / "Start/Json/17.json", "{\"mon\":1}");
    // Only the eight signature bytes, with no image behind them: the lookups below must succeed
    // without decoding.
    put(dir.path / "Start/ImageBlack/17.png", std::string("\x89PNG\r\n\x1a\n", 8));
    Resources res(dir.path);

    EXPECT_EQ(res.loadText("Start/Json/17"), "{\"mon\":1}");
    EXPECT_EQ(res.loadText("Start/Json/18"), std::nullopt);
    EXPECT_EQ(res.loadText("Start/Json"), std::nullopt);  // a folder is not a text

    ASSERT_TRUE(res.pngPath("Start/ImageBlack/17"));
    EXPECT_EQ(*res.pngPath("Start/ImageBlack/17"), dir.path / "Start/ImageBlack/17.png");
    EXPECT_FALSE(res.pngPath("Start/ImageBlack/18"));
    auto png = res.loadPngBytes("Start/ImageBlack/17");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->size(), 8u);
    EXPECT_EQ((*png)[0], 0x89);

    auto raw = res.loadBytes("Start/Json/17.json");
    ASSERT_TRUE(raw);
    EXPECT_EQ(std::string(raw->begin(), raw->end()), "{\"mon\":1}");
}

TEST(Resources, ListsTextsInArtNumberOrderAndReadsThemOnDemand) {
    TempDir dir;
    for (const char* name : {"10", "9", "100", "2", "abc", "Zed", "007", "7", "123456789012345678901234567890", "-3"})
        put(dir.path / "Start/Json" / (std::string(name) + ".json"), std::string("art ") + name);
    put(dir.path / "Start/Json/notes.txt", "not a text resource");
    fs::create_directories(dir.path / "Start/Json/folder.json");
    put(dir.path / "Start/Json/sub/1.json", "nested files are not listed");
    Resources res(dir.path);

    const auto assets = res.listTexts("Start/Json/");
    // All-digit names come first by value, so 9 precedes 10; 007 and 7 are equal and 007 wins the
    // tie. The 30-digit name fits no 64-bit integer yet must still sort as a number. The rest
    // follow in byte order: '-', 'Z', 'a'.
    EXPECT_EQ(names(assets), (std::vector<std::string>{"2", "007", "7", "9", "10", "100",
                                                       "123456789012345678901234567890", "-3", "Zed", "abc"}));
    EXPECT_EQ(names(res.listTexts("Start/Json")), names(assets));
    ASSERT_FALSE(assets.empty());
    EXPECT_EQ(Resources::text(assets[0]), "art 2");

    EXPECT_TRUE(res.listTexts("Start/Missing/").empty());
}

TEST(Resources, RefusesPathsThatLeaveTheRoot) {
    TempDir dir;
    // This file really exists one level above the root, so an empty result for "../outside" means
    // refusal, not absence.
    put(dir.path / "outside.json", "secret");
    put(dir.path / "res/Start/Json/1.json", "inside");
    put(dir.path / "res/a..b.json", "dots inside a name are fine");
    Resources res(dir.path / "res");

    // Appending '\0' as a char keeps it inside the string; a C path call would stop there and ask
    // for another name than the one given.
    const std::string withNul = std::string("Start/Json/1") + '\0' + "x";
    for (const std::string& path : std::vector<std::string>{"../outside", "Start/../../outside", "..",
                                                            (dir.path / "outside").string(), "/etc/hostname",
                                                            "Start\\Json\\1", withNul, ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(res.loadText(path), std::nullopt);
        EXPECT_EQ(res.loadBytes(path + ".json"), std::nullopt);
        EXPECT_FALSE(res.pngPath(path));
        // The root itself holds a..b.json, so an empty list for "" shows that the empty path is
        // refused rather than read as the root.
        EXPECT_TRUE(res.listTexts(path).empty());
    }
    EXPECT_EQ(res.loadText("Start/Json/1"), "inside");
    EXPECT_EQ(res.loadText("./Start//Json/1"), "inside");
    EXPECT_EQ(res.loadText("a..b"), "dots inside a name are fine");
}

TEST(Resources, DefaultRootPrefersResourcesBesideTheProgram) {
    TempDir dir;
    fs::create_directories(dir.path / "bin/resources");
    EXPECT_EQ(Resources::defaultRoot(dir.path / "bin"), dir.path / "bin/resources");
    // Without one beside the program: the installed resources if present, else the source tree's.
    const fs::path fallback = Resources::defaultRoot(dir.path);
    // Which of the two is returned depends on the machine running the test, so either passes.
    EXPECT_TRUE(fallback == fs::path(TESSERA_INSTALL_RESOURCES) || fallback == fs::path(TESSERA_SOURCE_RESOURCES));
    EXPECT_FALSE(Resources::executableDir().empty());
}
