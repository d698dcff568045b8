// Measuring a text from its glyphs' advances gives what laying it out gives, at every raster size,
// without rasterising; a font file that cannot be read is refused with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Font.h"

using namespace engine;

namespace {

std::unique_ptr<Font> openGameFont() { return Font::open(TESSERA_SOURCE_RESOURCES "/fonts/DejaVuSans.ttf"); }

}  // namespace

TEST(FontMeasure, GivesTheLaidOutSizeOfUnwrappedText) {
    auto font = openGameFont();
    ASSERT_TRUE(font);
    const char* texts[] = {
        "",                    // one empty line: only the line height
        "100%",                // digits and a sign, as the loading screen shows
        "AVATAR Ty.",          // kerning pairs
        "Ag",                  // what the interface measures a line height by
        "  leading spaces",    // spaces advance without glyphs
        "two\nlines",          // the wider line decides, two line heights
        "ends with\n",         // a last empty line still counts
        "Загрузка Yükleniyor", // beyond ASCII
        "\xff\xfe bad bytes",  // malformed UTF-8 is the replacement character
        "\xF0\x9F\x8E\xA8",    // a character the font lacks
    };
    for (float size : {12.0f, 30.0f, 60.0f, 100.0f, 200.0f}) {
        GlyphAtlas& atlas = font->atlasForPixelSize(size);
        for (const char* text : texts) {
            TextLayout laid;
            font->layout(text, atlas, laid, TextAlign::Left);
            const Vec2 measured = font->measure(text, atlas);
            EXPECT_EQ(measured.x, laid.width) << '"' << text << "\" at " << size;
            EXPECT_EQ(measured.y, laid.height) << '"' << text << "\" at " << size;
        }
    }
}

TEST(FontMeasure, MeasuringFirstLeavesTheGlyphsDrawnAsWithoutIt) {
    auto measuredFirst = openGameFont(), direct = openGameFont();
    ASSERT_TRUE(measuredFirst && direct);
    const std::string text = "Loading 42%";
    GlyphAtlas& a = measuredFirst->atlasForPixelSize(64);
    measuredFirst->measure(text, a);
    TextLayout viaMeasure, plain;
    measuredFirst->layout(text, a, viaMeasure);
    direct->layout(text, direct->atlasForPixelSize(64), plain);
    ASSERT_EQ(viaMeasure.quads.size(), plain.quads.size());
    for (std::size_t i = 0; i < plain.quads.size(); ++i) {
        EXPECT_EQ(viaMeasure.quads[i].x0, plain.quads[i].x0);
        EXPECT_EQ(viaMeasure.quads[i].x1, plain.quads[i].x1);
        EXPECT_EQ(viaMeasure.quads[i].u0, plain.quads[i].u0);
        EXPECT_EQ(viaMeasure.quads[i].v1, plain.quads[i].v1);
    }
    EXPECT_EQ(viaMeasure.atlas->texture()->image().pixels, plain.atlas->texture()->image().pixels);
}

TEST(FontMeasure, AFileThatIsNoFontOrIsMissingIsRefusedWithAMessage) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessera-font-test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path notAFont = dir / "not-a-font.ttf";
    std::ofstream(notAFont) << "plain text, no font tables";
    for (const std::filesystem::path& path : {notAFont, dir / "missing.ttf"}) {
        std::string error;
        EXPECT_EQ(Font::open(path.string(), &error), nullptr) << path;
        EXPECT_NE(error.find("cannot open font"), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}
