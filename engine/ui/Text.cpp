/*
 * Draws a label in steps: choose a pixel size, break the text into lines at that size, then place
 * each line by the alignment. The line breaks and the fitted size are cached separately, and both
 * are checked against a version number that text changes raise. Positions are in pixels with y
 * pointing up.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UiPainter.h"

namespace engine {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++version_;
}

void Text::describe(ComponentInfo& info) const {
    info.text = text_;
    info.color = color();
}

const TextLines& Text::layout(UiPainter& painter, const Rect2& pixels, float sizePixels) const {
    // Wrapping is missing from this test because setWrap() raises the version. Only one layout is
    // held, so probing another size in fits() replaces it.
    if (layoutVersion_ != version_ || layoutWidth_ != pixels.w || layoutSize_ != sizePixels) {
        layout_.build(painter, text_, pixels.w, sizePixels, wrap_);
        layoutVersion_ = version_;
        layoutWidth_ = pixels.w;
        layoutSize_ = sizePixels;
    }
    return layout_;
}

bool Text::fits(UiPainter& painter, const Rect2& pixels, float sizePixels) const {
    const TextLines& lay = layout(painter, pixels, sizePixels);
    constexpr float slack = 0.5f;  // half a pixel of rounding
    // Width needs its own test, since a line that cannot be broken may stick out even with
    // wrapping on.
    for (const auto& line : lay.lines())
        if (line.width > pixels.w + slack) return false;
    return painter.lineHeight(sizePixels) * static_cast<float>(lay.lines().size()) <= pixels.h + slack;
}

float Text::drawSize(UiPainter& painter, const Rect2& pixels, float scale) const {
    const float full = size_ * scale;
    if (!bestFit_ || text_.empty() || full <= 0) return full;
    // Alignment is no part of the key: it moves the lines but does not change whether they fit.
    if (fitVersion_ == version_ && fitWidth_ == pixels.w && fitHeight_ == pixels.h && fitFull_ == full) return fitSize_;
    // Capped at the full size, so a large minimum never enlarges the text.
    const float smallest = std::min(full, std::max(0.0f, minSize_ * scale));
    float size = full;
    if (!fits(painter, pixels, full)) {
        // Bisect between a size that fits (or the minimum) and one that does not, to a tenth of a pixel.
        float low = smallest, high = full;
        // From 20 to 40 pixels this takes eight probes, as 20 halved eight times is about 0.08. If
        // no probe fits, low stays at the minimum and the text overflows.
        while (high - low > 0.1f) {
            const float mid = (low + high) * 0.5f;
            (fits(painter, pixels, mid) ? low : high) = mid;
        }
        size = low;
    }
    fitVersion_ = version_, fitWidth_ = pixels.w, fitHeight_ = pixels.h, fitFull_ = full, fitSize_ = size;
    return size;
}

Vec2 Text::lineOrigin(const Rect2& pixels, float lineWidth, float lineHeight, std::size_t i, std::size_t count) const {
    // Relies on the order of TextAnchor, three per row: Right is 5, so column 2 and row 1.
    const int col = static_cast<int>(align_) % 3, row = static_cast<int>(align_) / 3;  // row 0 top, 2 bottom
    const float blockHeight = lineHeight * static_cast<float>(count);
    const float x = col == 0 ? pixels.x : col == 1 ? pixels.x + (pixels.w - lineWidth) * 0.5f : pixels.x + pixels.w - lineWidth;
    // For the middle row, a rect 100 high with a block of 60 puts the top at 80, leaving 20 above
    // and below.
    const float top = row == 0 ? pixels.y + pixels.h
                    : row == 1 ? pixels.y + (pixels.h + blockHeight) * 0.5f
                               : pixels.y + blockHeight;
    return {x, top - lineHeight * static_cast<float>(i)};
}

void Text::draw(UiPainter& painter, UiMesh&, const Rect2& pixels, float scale) const {
    const Color c = drawColor();
    if (text_.empty() || size_ * scale < kSmallestReadable || c.a <= 0) return;
    const float sizePixels = drawSize(painter, pixels, scale);
    const TextLines& lay = layout(painter, pixels, sizePixels);
    const float lh = painter.lineHeight(sizePixels);
    const auto& lines = lay.lines();
    const std::string_view all = text_;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        // Empty lines draw nothing but still count in i, so the lines after them keep their place.
        if (line.end == line.begin) continue;
        painter.drawText(all.substr(line.begin, line.end - line.begin), lineOrigin(pixels, line.width, lh, i, lines.size()),
                         sizePixels, c);
    }
}

// Measures the text as a single line at the size draw() uses, so the caret follows best fit. An
// index past the end puts it after the last character.
Rect2 Text::caretRect(UiPainter& painter, const Rect2& pixels, float scale, std::size_t index) const {
    const float sizePixels = drawSize(painter, pixels, scale);
    const float lh = painter.lineHeight(sizePixels);
    const std::string_view all = text_;
    const float width = painter.measureText(all, sizePixels);
    const Vec2 origin = lineOrigin(pixels, width, lh, 0, 1);
    const float x = origin.x + painter.measureText(all.substr(0, std::min(index, all.size())), sizePixels);
    // At least two pixels wide, so it stays visible on a small canvas.
    const float w = std::max(2.0f, 3.0f * scale);
    return {x, origin.y - lh, w, lh};
}

}  // namespace engine
