// The constructor's save: the art record it writes (keys, rounding, flags,
// size, palette), the two images and their order, the refusals, and the art
// tool writing exactly what the scene's save writes.
#include <gtest/gtest.h>

#include <sstream>

#include "ConstructorFixture.h"
#include "Edit/Scripts/ArtTool.h"
#include "Edit/Scripts/ConstructorSave.h"
#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "engine/app/AppServices.h"
#include "engine/ui/InputField.h"

using namespace constructor_test;
namespace fs = std::filesystem;

namespace {

// A non-void function cannot use ASSERT, so a record that does not parse is reported with EXPECT
// and an empty record goes back. The caller's own checks then run against that instead of
// dereferencing an empty optional.
BlockDataCollection readRecord(const fs::path& file) {
    auto record = BlockDataCollection::fromJson(readText(file));
    EXPECT_TRUE(record) << file;
    return record ? *record : BlockDataCollection{};
}

engine::RgbaImage decode(const fs::path& file) {
    // Decoding the written file again, rather than asking the scene for its pixels, tests what
    // really reached the disk.
    auto image = engine::Png::decode(readBytes(file));
    EXPECT_TRUE(image) << file;
    return image ? *image : engine::RgbaImage{};
}

// The pixel at the centre of an image, as r, g, b, a.
std::array<std::uint8_t, 4> centre(const engine::RgbaImage& img) {
    // Integer division picks the pixel just past the middle when a side is even: a side of 6 gives
    // index 3.
    auto p = img.at(img.width / 2, img.height / 2);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

class ConstructorSaveTest : public ::testing::Test {
protected:
    // The quantiser's settings are static and outlive a test, so they are reset both before and
    // after. A palette limit changed by one test would otherwise alter the next one's blocks.
    void SetUp() override { resetSettings(); }
    void TearDown() override { resetSettings(); }
};

TEST(ConstructorSaveRounding, CoordinatesAreRoundedToFiveDecimalsHalfToEven) {
    struct Case {
        float in;
        double out;
    };
    // The expected values follow the float, not the decimal typed: 12345.678f is really
    // 12345.677734375, which gives 12345.67773.
    const Case cases[] = {{0.1f, 0.1},           {0.123456f, 0.12346},  {-2.25f, -2.25},
                          {-0.000001f, 0.0},     {1.0f / 3.0f, 0.33333}, {0.000025f, 0.00002},  // the float is a little below 0.000025
                          {0.0000125f, 0.00001}, {12345.678f, 12345.67773}};
    // The comparison is exact on purpose. A result merely widened from float, such as
    // 0.10000000149 for 0.1f, would fail against 0.1.
    for (const Case& k : cases) EXPECT_EQ(ConstructorSave::RoundCoordinate(k.in), k.out) << k.in;
    // No negative zero reaches the record.
    EXPECT_FALSE(std::signbit(ConstructorSave::RoundCoordinate(-0.000001f)));
}

TEST_F(ConstructorSaveTest, TheGridIsSavedAtScaleFiveWhateverTheScaleItWasBuiltAt) {
    for (const float buildScale : {5.0f, 1.0f, 2.5f, 0.5f}) {
        ConstructorScene c(source(sampledGrid()));
        // The scale is set before the rebuild, so the blocks are laid out under it. The saved
        // positions must come out the same for all four scales.
        c.art->transform().setLocalScale({buildScale, buildScale, 1});
        c.apply();
        ASSERT_EQ(c.art->childCount(), 60u);
        ASSERT_TRUE(c.settings->Save()) << c.message();
        const BlockDataCollection record = readRecord(c.saved("Json/6.json"));
        ASSERT_EQ(record.blocks.size(), 60u);
        EXPECT_FLOAT_EQ(record.size, 0.1f) << buildScale;
        EXPECT_EQ(record.blocks.front().x, -2.25) << buildScale;
        EXPECT_EQ(record.blocks.front().y, -1.25) << buildScale;
        EXPECT_EQ(record.blocks.back().x, 2.25) << buildScale;
        EXPECT_EQ(record.blocks.back().y, 1.25) << buildScale;
        // Blocks are stored column by column, bottom to top, six to a column and 0.5 apart. Block
        // 7 is in column 1, row 1, at (-1.75, -0.75); the last, 59, is in column 9, row 5, at
        // (2.25, 1.25).
        for (std::size_t k = 0; k < record.blocks.size(); ++k) {
            EXPECT_EQ(record.blocks[k].x, -2.25 + 0.5 * static_cast<double>(k / 6)) << k;
            EXPECT_EQ(record.blocks[k].y, -1.25 + 0.5 * static_cast<double>(k % 6)) << k;
        }
    }
}

TEST_F(ConstructorSaveTest, TheRecordListsItsKeysInOrderWithOnePaletteEntryPerNumber) {
    ConstructorScene c(source(sampledGrid()));
    ASSERT_TRUE(c.settings->Save()) << c.message();
    const std::string text = readText(c.saved("Json/6.json"));
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test that fixes the order of the leading keys.
    EXPECT_EQ(text.rfind("{\"mon\":1,\"ads\":0,\"procent\":0,\"size\":0.1,\"col\":[", 0), 0u) << text.substr(0, 80);
    // The closing bracket right after Key 2 matters: sixty blocks share exactly two palette
    // entries. Numbers start at 1 here, while the quantiser's own index starts at 0.
    EXPECT_NE(text.find("\"col\":[{\"Key\":1,\"Color\":{\"r\":1,\"g\":0,\"b\":0,\"a\":1}},"
                        "{\"Key\":2,\"Color\":{\"r\":1,\"g\":1,\"b\":1,\"a\":1}}],\"blocks\":[{\"x\":-2.25,\"y\":-1.25,"
                        "\"num\":1,\"fill\":false},"),
              std::string::npos);
    // The number labels are hidden for the images and stay hidden afterwards.
    for (Block* b : c.blocks()) EXPECT_FALSE(b->object().child(0).activeSelf());
    EXPECT_EQ(c.h.app().services().prefs().getString("level"), "6");
}

TEST_F(ConstructorSaveTest, RewardAndAdvertFlagsComeFromTheArtName) {
    struct Case {
        const char* name;
        int mon, ads;
    };
    // In these cases the multiples of four (8 and 0) set ads, the other even names (6 and -2) set
    // mon, and 7 sets neither. Zero and a negative name are included because they are easy to get
    // wrong with a remainder.
    for (const Case k : {Case{"6", 1, 0}, Case{"8", 0, 1}, Case{"7", 0, 0}, Case{"0", 0, 1}, Case{"-2", 1, 0}}) {
        ConstructorScene c(source(sampledGrid(), k.name));
        ASSERT_TRUE(c.settings->Save()) << k.name << ": " << c.message();
        const BlockDataCollection record = readRecord(c.saved(std::string("Json/") + k.name + ".json"));
        EXPECT_EQ(record.mon, k.mon) << k.name;
        EXPECT_EQ(record.ads, k.ads) << k.name;
    }
}

TEST_F(ConstructorSaveTest, TheColourImageComesFirstAndTheOutlineSecondOnEverySave) {
    // A single cell of (0.5, 1, 0.5)-ish green: red channel 0.25 after snapping, so its grey is dark.
    engine::RgbaImage img = blankImage(6, 6);
    // Painting the whole 6 x 6 picture in one colour leaves a single block, so the centre pixel of
    // either image must belong to it.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) paint(img, x, y, {64, 255, 0, 255});
    ConstructorScene c(source(img, "9"));
    ASSERT_EQ(c.art->childCount(), 1u);
    // The colour is taken before the first save, so both rounds are measured against what the
    // block was built with.
    const engine::Color colour = c.blocks().front()->originalColor;
    // One save would not show whether the first leaves something behind that swaps or spoils the
    // images of the second.
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(c.settings->Save()) << c.message();
        const auto shown = centre(decode(c.saved("ImageColor/9.png")));
        // Adding 0.5 before the cast rounds to the nearest byte; a plain cast would turn 0.5 * 255
        // = 127.5 into 127 instead of 128.
        EXPECT_EQ(shown[0], static_cast<std::uint8_t>(colour.r * 255 + 0.5f)) << save;
        EXPECT_EQ(shown[1], static_cast<std::uint8_t>(colour.g * 255 + 0.5f)) << save;
        const auto grey = centre(decode(c.saved("ImageBlack/9.png")));
        EXPECT_EQ(grey[0], grey[1]) << save;
        EXPECT_EQ(grey[1], grey[2]) << save;
        // The grey level is the red channel alone, not a brightness mix, so a strongly green cell
        // still comes out dark.
        EXPECT_EQ(grey[0], static_cast<std::uint8_t>(colour.r * 255 + 0.5f)) << save;
        EXPECT_EQ(grey[3], 255) << save;
        c.apply();  // the next save starts from a fresh, coloured grid
    }
}

TEST_F(ConstructorSaveTest, EachSaveStartsFromAFreshPalette) {
    ConstructorScene c(source(sampledGrid()));
    ASSERT_TRUE(c.settings->Save()) << c.message();
    // Rebuild with one colour only: every block is number 1 now, red.
    c.settings->countNumbers->setText("1");
    c.apply();
    ASSERT_TRUE(c.settings->Save()) << c.message();
    const BlockDataCollection record = readRecord(c.saved("Json/6.json"));
    // The first save had two entries for this picture. If the palette carried over, more than one
    // would be found here. With room for one colour, the first one met fills the palette and the
    // other cells take it as their nearest.
    ASSERT_EQ(record.col.size(), 1u);
    EXPECT_EQ(record.col[0].Key, 1);
    EXPECT_EQ(record.col[0].Color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(ConstructorSaveTest, AnEmptyGridOrAnUnusableSourceIsRefusedAndWritesNothing) {
    {
        ConstructorScene c(source(blankImage(60, 40)));
        EXPECT_FALSE(c.settings->Save());
        EXPECT_NE(c.message().find("no blocks"), std::string::npos) << c.message();
        // Even the output folder must be absent, so the refusal has to come before any directory
        // is made.
        EXPECT_FALSE(fs::exists(c.h.dataDir() / "MySave"));
    }
    {
        ConstructorScene c(SourceImage::refused("The image x.png is not a readable PNG."));
        EXPECT_EQ(c.art->childCount(), 0u);
        EXPECT_EQ(c.message(), "The image x.png is not a readable PNG.");
        EXPECT_NE(c.h.scene().findByPath("Canvas/SourceProblem"), nullptr);
        EXPECT_FALSE(c.settings->Save());
        // A refused source must also stop later rebuilds. The twenty frames give a rebuild spread
        // over time the chance to show itself.
        c.settings->UpdateImage();
        c.h.frames(20);
        EXPECT_EQ(c.art->childCount(), 0u);
        EXPECT_FALSE(fs::exists(c.h.dataDir() / "MySave"));
    }
}

TEST_F(ConstructorSaveTest, TheToolWritesExactlyWhatTheScenesSaveWrites) {
    engine::RgbaImage img = blankImage(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if ((x / 10 + y / 10) % 3 != 2)
                paint(img, x, y,
                      {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 6), 128, 255});
    testing_support::TempDir work;
    ASSERT_TRUE(engine::Png::writeFile((work.path() / "picture.png").string(), img));

    std::vector<std::vector<std::uint8_t>> fromScene;
    {
        // This must come before the scene is built, and match the tool's "--colors 5" below.
        Data::maxNumbers = 5;
        ConstructorScene c(SourceImage::load(work.path() / "picture.png", "12"));
        ASSERT_GT(c.art->childCount(), 0u);
        ASSERT_TRUE(c.settings->Save()) << c.message();
        for (const char* file : {"Json/12.json", "ImageColor/12.png", "ImageBlack/12.png"})
            fromScene.push_back(readBytes(c.saved(file)));
    }
    // Without this reset the tool would inherit the limit of 5 from the static settings, and the
    // test would pass even if it ignored its argument.
    resetSettings();
    std::ostringstream out, err;
    const std::vector<std::string> args{(work.path() / "picture.png").string(), "--name", "12", "--colors", "5",
                                        "--out", (work.path() / "Start").string()};
    ASSERT_EQ(ArtTool::Main(args, out, err), 0) << err.str();
    const char* files[] = {"Json/12.json", "ImageColor/12.png", "ImageBlack/12.png"};
    // Index k pairs the two lists, so the files must be named in the same order as when the
    // scene's bytes were collected.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(readBytes(work.path() / "Start" / files[k]), fromScene[k]) << files[k];
}

TEST_F(ConstructorSaveTest, TheToolRefusesBadArgumentsAndWritesNothing) {
    testing_support::TempDir work;
    ASSERT_TRUE(engine::Png::writeFile((work.path() / "ok.png").string(), sampledGrid()));
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the tool reads it.
        std::ofstream((work.path() / "broken.png").string()) << "not a picture";
    }
    const std::string ok = (work.path() / "ok.png").string(), out = (work.path() / "out").string();
    // Each case has one fault and is otherwise usable, so a refusal can be put down to that fault.
    // The name "../7" would lead out of the output folder if it were used as a path.
    const std::vector<std::vector<std::string>> cases{
        {ok, "--name", "abc", "--out", out},
        {ok, "--name", "../7", "--out", out},
        {ok, "--name", "", "--out", out},
        {ok, "--out", out},
        {ok, "--name", "7"},
        {(work.path() / "broken.png").string(), "--name", "7", "--out", out},
        {(work.path() / "missing.png").string(), "--name", "7", "--out", out},
        {ok, "--name", "7", "--step", "0", "--out", out},
        {ok, "--name", "7", "--colors", "-1", "--out", out},
        {ok, "--name", "7", "--h", "x", "--out", out},
        {ok, "--name", "7", "--step", "100", "--out", out},  // no blocks
        {ok, "--name", "7", "--frobnicate", "--out", out},
    };
    for (const auto& args : cases) {
        std::ostringstream o, e;
        EXPECT_NE(ArtTool::Main(args, o, e), 0) << args[0] << " " << args[1];
        EXPECT_FALSE(e.str().empty());
        // The cases share one output folder, so it must still be missing after each; one that
        // wrote would make the later ones fail as well.
        EXPECT_FALSE(fs::exists(out)) << e.str();
    }
}
