// The game's font: a TrueType file opened with SDL2_ttf, with glyph atlases and text layout.
//
// The file is read into memory once and every raster size is opened on those
// bytes: FreeType reads a glyph's outline each time it loads one, and from a
// file stream each read is a seek and a read call.
// The font is rasterised at a few fixed sizes (kRasterSizes); each size has
// its own glyph atlas, made on first use. World text always uses
// kWorldRasterSize, so a label's layout stays valid however far the camera
// zooms; screen text picks the smallest raster size at least as large as the
// size it is drawn at, so it stays sharp. Layout measures in em units (the
// font size is 1), so one layout serves every size it is drawn at.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Font {
public:
    static constexpr std::array<int, 4> kRasterSizes{16, 32, 64, 128};
    static constexpr int kWorldRasterSize = 64;

    // Opens a TrueType file; null (and a message) when it cannot be read.
    static std::unique_ptr<Font> open(const std::string& path, std::string* error = nullptr);

private:
    struct Session;  // keeps SDL2_ttf initialised while a font exists
    struct Key {};   // only open() makes fonts

public:
    Font(Key, std::string path, std::vector<std::uint8_t> bytes, std::unique_ptr<Session> session);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The atlas for text drawn `pixelSize` pixels tall (the smallest raster size at least that large).
    GlyphAtlas& atlasForPixelSize(float pixelSize);
    // The atlas used by world text.
    GlyphAtlas& worldAtlas() { return atlas(kWorldRasterSize); }

    // Lays out UTF-8 text into `out` (reusing its storage); lines break at "\n" and,
    // when maxWidthEm > 0, at spaces before a line grows wider than that.
    void layout(std::string_view utf8, GlyphAtlas& atlas, TextLayout& out, TextAlign align = TextAlign::Center,
                float maxWidthEm = 0) const;
    // The width and height in em units that layout() gives the same text without wrapping, from the
    // glyphs' advances alone: nothing is rasterised.
    Vec2 measure(std::string_view utf8, GlyphAtlas& atlas) const;

private:
    GlyphAtlas& atlas(int rasterSize);
    // The font at one raster size, opened on the file's bytes; null when SDL2_ttf refuses them.
    TtfFont openAt(int rasterSize) const;

    std::string path_;
    std::vector<std::uint8_t> bytes_;  // the whole file: the opened fonts read their glyphs from here
    std::unique_ptr<Session> session_;
    std::array<TtfFont, kRasterSizes.size()> fonts_;
    std::array<std::unique_ptr<GlyphAtlas>, kRasterSizes.size()> atlases_;
};

}  // namespace engine
