// Text: a UTF-8 label drawn in its rect on a canvas.
//
// Size is in canvas units (the line's font size), so labels scale with the
// canvas like everything else. Alignment places the block of lines in the
// rect (nine positions); wrapping breaks lines at spaces to fit the rect's
// width, otherwise lines overflow. With best fit on, a text too large for its
// rect is drawn smaller, down to its minimum size: the largest size at which
// the (wrapped) lines fit the rect's width and height, found by bisection and
// cached until the text, the rect or the sizes change. A translation that runs
// longer than the English then still fits its button. Texts do not take
// pointer input by default: a label on a button lets the press through.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLines.h"

namespace engine {

enum class TextAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
public:
    Text() : Graphic(false) {}
    explicit Text(std::string text, float size = 40) : Graphic(false), text_(std::move(text)), size_(size) {}

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return size_; }
    void setFontSize(float canvasUnits) { size_ = canvasUnits, ++version_; }
    TextAnchor alignment() const { return align_; }
    void setAlignment(TextAnchor a) { align_ = a; }
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap, ++version_; }
    bool bestFit() const { return bestFit_; }
    float minFontSize() const { return minSize_; }
    // Lets the text shrink to fit its rect, never below `minCanvasUnits` (off by default).
    void setBestFit(bool on, float minCanvasUnits) { bestFit_ = on, minSize_ = minCanvasUnits, ++version_; }
    // The size in pixels the text is drawn at in `pixels`: its own, or smaller when best fit shrinks it.
    float drawSize(UiPainter& painter, const Rect2& pixels, float scale) const;

    void draw(UiPainter& painter, UiMesh& mesh, const Rect2& pixels, float scale) const override;
    // The caret's rectangle in pixels before byte `index` of the first line.
    Rect2 caretRect(UiPainter& painter, const Rect2& pixels, float scale, std::size_t index) const;
    void describe(ComponentInfo& info) const override;

    // Labels smaller than this many pixels are not drawn (unreadable anyway).
    static constexpr float kSmallestReadable = 3.0f;

private:
    // Rebuilds the line cache when the text, width or size changed.
    const TextLines& layout(UiPainter& painter, const Rect2& pixels, float sizePixels) const;
    // Whether the lines laid out at `sizePixels` fit inside `pixels`.
    bool fits(UiPainter& painter, const Rect2& pixels, float sizePixels) const;
    // Top-left corner of line `i` of `count`, of width `lineWidth`, for the alignment.
    Vec2 lineOrigin(const Rect2& pixels, float lineWidth, float lineHeight, std::size_t i, std::size_t count) const;

    std::string text_;
    float size_ = 40;
    TextAnchor align_ = TextAnchor::Center;
    bool wrap_ = true;
    bool bestFit_ = false;
    float minSize_ = 0;
    std::uint64_t version_ = 1;
    mutable TextLines layout_;
    mutable std::uint64_t layoutVersion_ = 0;
    mutable float layoutWidth_ = -1, layoutSize_ = -1;
    mutable std::uint64_t fitVersion_ = 0;
    mutable float fitWidth_ = -1, fitHeight_ = -1, fitFull_ = -1, fitSize_ = 0;
};

}  // namespace engine
