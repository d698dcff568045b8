/*
 * Opens one font file at several raster sizes and turns UTF-8 text into positioned quads or a
 * plain width and height. open() starts the font library, loads the bytes and opens the smallest
 * size; atlas() opens the other sizes when first asked for. layout() places glyphs with a pen in
 * raster pixels, then aligns the finished lines and divides by the em. measure() walks the same
 * text with the same kerning and line breaks but makes no quads, so a change to pen movement in
 * one belongs in the other too.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <optional>

#include "engine/platform/WholeFile.h"

namespace engine {
namespace {

// Decodes the next UTF-8 character at `i` and advances `i`; malformed bytes give U+FFFD.
char32_t nextCodepoint(std::string_view s, std::size_t& i) {
    // The caller guarantees i < s.size(). The lead byte gives the count of continuation bytes and
    // the top bits of the code point: 0xC3 0xA9 starts with 3 and ends as (3 << 6) | 0x29 = 0xE9.
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
    else return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call decodes it as a
        // character of its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

std::size_t rasterIndex(int rasterSize) {
    for (std::size_t i = 0; i < Font::kRasterSizes.size(); ++i)
        if (Font::kRasterSizes[i] == rasterSize) return i;
    // A size that is not in the list gets the largest one.
    return Font::kRasterSizes.size() - 1;
}

// Height in raster pixels of a block of `lines` lines.
float blockHeight(const GlyphAtlas& atlas, int lines) {
    // Only the gaps between lines count as line skips: three lines take two skips plus one ascent
    // and one descent, which is subtracted because it is negative below the baseline.
    return static_cast<float>(lines - 1) * atlas.lineSkip() + atlas.ascent() - atlas.descent();
}

}  // namespace

struct Font::Session {
    Session() = default;
    // Pairs with the TTF_Init in open(), which makes a Session only after that call succeeded;
    // each later early return there shuts the library down through this destructor.
    ~Session() { TTF_Quit(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

std::unique_ptr<Font> Font::open(const std::string& path, std::string* error) {
    if (TTF_Init() != 0) {
        if (error) *error = std::string("font system: ") + TTF_GetError();
        return nullptr;
    }
    auto session = std::make_unique<Session>();
    std::optional<std::vector<std::uint8_t>> bytes = WholeFile::readBytes(path);
    if (!bytes) {
        if (error) *error = "cannot open font " + path + ": the file cannot be read";
        return nullptr;
    }
    auto font = std::make_unique<Font>(Key{}, path, std::move(*bytes), std::move(session));
    // The first size is opened at once: it proves that the bytes are a usable font, and atlas()
    // falls back to it when another size fails.
    font->fonts_[0] = font->openAt(kRasterSizes[0]);
    if (!font->fonts_[0]) {
        if (error) *error = "cannot open font " + path + ": " + TTF_GetError();
        return nullptr;
    }
    return font;
}

Font::Font(Key, std::string path, std::vector<std::uint8_t> bytes, std::unique_ptr<Session> session)
    : path_(std::move(path)), bytes_(std::move(bytes)), session_(std::move(session)) {}

TtfFont Font::openAt(int rasterSize) const {
    // The stream reads bytes_ in place without copying, so bytes_ must not be changed or freed
    // while a font opened here exists.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (!stream) return nullptr;
    return TtfFont(TTF_OpenFontRW(stream, 1, rasterSize));  // the font closes the stream; the bytes stay ours
}

Font::~Font() {
    // Atlases refer to the fonts; fonts must close before SDL2_ttf shuts down.
    for (auto& a : atlases_) a.reset();
    for (auto& f : fonts_) f.reset();
}

// A request for 20 pixels gets the 32 atlas; anything above 128 gets the 128 atlas and is drawn
// enlarged.
GlyphAtlas& Font::atlasForPixelSize(float pixelSize) {
    for (int size : kRasterSizes)
        if (static_cast<float>(size) >= pixelSize) return atlas(size);
    return atlas(kRasterSizes.back());
}

GlyphAtlas& Font::atlas(int rasterSize) {
    const std::size_t i = rasterIndex(rasterSize);
    if (!atlases_[i]) {
        if (!fonts_[i]) fonts_[i] = openAt(kRasterSizes[i]);
        // The bytes opened once already; should another size fail, fall back to the first size.
        TTF_Font* font = fonts_[i] ? fonts_[i].get() : fonts_[0].get();
        // The atlas is told the size its font was really opened at, so a fallback in slot i does
        // not pass for the size that was requested.
        const int size = fonts_[i] ? kRasterSizes[i] : kRasterSizes[0];
        atlases_[i] = std::make_unique<GlyphAtlas>(font, size);
    }
    return *atlases_[i];
}

void Font::layout(std::string_view utf8, GlyphAtlas& atlas, TextLayout& out, TextAlign align, float maxWidthEm) const {
    out.clear();
    out.atlas = &atlas;
    const float em = static_cast<float>(atlas.pixelSize());
    const float maxWidth = maxWidthEm > 0 ? maxWidthEm * em : 0;
    // First pass in raster pixels, y = 0 on each line's baseline; lines are shifted afterwards.
    struct Line {
        std::size_t firstQuad;
        float width;
    };
    // Small texts (the usual case) never allocate here beyond the quads themselves.
    std::array<Line, 32> fixedLines{};
    std::vector<Line> moreLines;
    auto addLine = [&](Line line) {
        // The first 32 lines sit in the fixed array and line index 32 becomes moreLines[0]; lineAt
        // applies the same split.
        if (out.lines < static_cast<int>(fixedLines.size())) fixedLines[out.lines] = line;
        else moreLines.push_back(line);
        ++out.lines;
    };
    auto lineAt = [&](int index) -> Line& {
        return index < static_cast<int>(fixedLines.size()) ? fixedLines[index] : moreLines[index - fixedLines.size()];
    };

    float pen = 0;
    char32_t previous = 0;
    std::size_t lineStart = 0;
    std::size_t breakQuad = 0;  // first quad after the last space on this line
    float breakPen = -1;        // pen at that space (-1: no space yet)
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t ch = nextCodepoint(utf8, i);
        if (ch == '\n') {
            addLine({lineStart, pen});
            lineStart = out.quads.size();
            // Clearing previous stops kerning across the line break, and clearing breakPen stops a
            // later wrap from using a space on the finished line.
            pen = 0, previous = 0, breakPen = -1;
            continue;
        }
        const Glyph& g = atlas.glyph(ch);
        if (previous) pen += atlas.kerning(previous, ch);
        previous = ch;
        if (ch == ' ') {
            breakPen = pen;
            pen += g.advance;
            breakQuad = out.quads.size();
            continue;
        }
        // Without a space on this line there is nowhere to break, so a single word wider than the
        // limit runs past it.
        if (maxWidth > 0 && breakPen >= 0 && pen + g.x1 > maxWidth) {
            // Move the word after the last space to a new line.
            const float shift = pen - (breakPen + atlas.glyph(' ').advance);
            // With a limit of 100, a space at pen 60 that advances 10 and a pen now at 95, a glyph
            // reaching 107 closes the line at width 60, moves the word's quads left by 70 and
            // carries on at pen 25.
            const float wordStart = breakPen + atlas.glyph(' ').advance;
            addLine({lineStart, breakPen});
            for (std::size_t q = breakQuad; q < out.quads.size(); ++q) {
                out.quads[q].x0 -= wordStart;
                out.quads[q].x1 -= wordStart;
            }
            lineStart = breakQuad;
            pen = shift;
            breakPen = -1;
        }
        if (g.visible) out.quads.push_back({pen + g.x0, g.y0, pen + g.x1, g.y1, g.u0, g.v0, g.u1, g.v1});
        pen += g.advance;
    }
    // The last line has no newline to close it; empty text therefore still counts as one line.
    addLine({lineStart, pen});

    float widest = 0;
    for (int l = 0; l < out.lines; ++l) widest = std::max(widest, lineAt(l).width);
    const float height = blockHeight(atlas, out.lines);
    for (int l = 0; l < out.lines; ++l) {
        const Line line = lineAt(l);
        const std::size_t end = l + 1 < out.lines ? lineAt(l + 1).firstQuad : out.quads.size();
        // With a widest line of 100, a line of width 60 moves right by 20 when centred and by 40
        // when right-aligned.
        const float dx = align == TextAlign::Left ? 0 : (align == TextAlign::Center ? (widest - line.width) * 0.5f : widest - line.width);
        // y grows upwards from the bottom of the block: the first baseline lies one ascent below
        // the top, and the last one ends up at minus the descent.
        const float baseline = height - atlas.ascent() - static_cast<float>(l) * atlas.lineSkip();
        for (std::size_t q = line.firstQuad; q < end; ++q) {
            auto& quad = out.quads[q];
            quad.x0 = (quad.x0 + dx) / em;
            quad.x1 = (quad.x1 + dx) / em;
            quad.y0 = (quad.y0 + baseline) / em;
            quad.y1 = (quad.y1 + baseline) / em;
        }
    }
    out.width = widest / em;
    out.height = height / em;
}

Vec2 Font::measure(std::string_view utf8, GlyphAtlas& atlas) const {
    const float em = static_cast<float>(atlas.pixelSize());
    float pen = 0, widest = 0;
    int lines = 1;
    char32_t previous = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t ch = nextCodepoint(utf8, i);
        if (ch == '\n') {
            widest = std::max(widest, pen);
            pen = 0, previous = 0;
            ++lines;
            continue;
        }
        if (previous) pen += atlas.kerning(previous, ch);
        previous = ch;
        pen += atlas.advance(ch);
    }
    widest = std::max(widest, pen);
    return {widest / em, blockHeight(atlas, lines) / em};
}

}  // namespace engine
