// Rect: the rectangle of a user-interface object, laid out inside its parent's.
//
// Anchors (0..1 of the parent rectangle) say where the rectangle hangs; when
// the two anchors coincide, `sizeDelta` is simply the size and
// `anchoredPosition` the offset of the pivot from the anchor point. When they
// differ the rectangle stretches with the parent and `sizeDelta` is added to
// the stretched size. The canvas lays every rect out once or twice a frame and
// caches the result here, in canvas units (origin at the canvas' bottom-left);
// the transform's local position is kept equal to the pivot's offset from the
// parent's pivot, so "local position" reads as it does in any UI toolkit.
#pragma once
#include <optional>

#include "engine/core/Component.h"

namespace engine {

class Rect : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
    // Both anchors at one point of the parent (e.g. (0.5, 1): the middle of its top edge).
    void setAnchor(Vec2 point) { anchorMin_ = anchorMax_ = point; }
    // The rectangle fills its parent (plus sizeDelta).
    void stretch() { setAnchors({0, 0}, {1, 1}); }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot) { pivot_ = pivot; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
    // Sets sizeDelta so the laid-out size becomes `size` under the current anchors.
    void setSize(Vec2 size);
    void setWidth(float w) { setSize({w, size().y}); }
    void setHeight(float h) { setSize({size().x, h}); }

    // Laid-out size in canvas units (the last layout; sizeDelta before the first).
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    // Laid-out rectangle in canvas units, origin at the canvas' bottom-left.
    Rect2 canvasRect() const { return rect_; }
    // Laid-out rectangle in screen pixels, origin bottom-left.
    Rect2 pixelRect() const;
    float canvasScale() const { return scale_; }
    bool laidOut() const { return laidOut_; }

    // Screen rectangle of a shown object (the script's `click` aims at its centre).
    std::optional<Rect2> screenRect() const override;

    // Places this rect inside `parent` (canvas units) and mirrors the pivot into the transform.
    void place(const Rect2& parent, Vec2 parentPivot, float scale);
    // The pivot point of the laid-out rect, in canvas units.
    Vec2 pivotPoint() const { return {rect_.x + pivot_.x * rect_.w, rect_.y + pivot_.y * rect_.h}; }

private:
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Rect2 rect_{};
    Vec2 parentSize_{};
    float scale_ = 1;
    bool laidOut_ = false;
};

}  // namespace engine
