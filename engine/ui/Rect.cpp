/*
 * Turns anchors, pivot and sizeDelta into a rectangle in canvas units. place() does the work and
 * caches its result, which the size and pixel getters then read.
 */
#include "engine/ui/Rect.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Rect::setSize(Vec2 size) {
    // Inverse of the size sum in place(): with a parent 800 wide and anchors 0 and 1, asking for
    // 700 stores -100. Before the first place() the parent size is zero, so the size is stored as
    // given.
    sizeDelta_ = {size.x - (anchorMax_.x - anchorMin_.x) * parentSize_.x, size.y - (anchorMax_.y - anchorMin_.y) * parentSize_.y};
}

Vec2 Rect::size() const { return laidOut_ ? Vec2{rect_.w, rect_.h} : sizeDelta_; }

Rect2 Rect::pixelRect() const { return {rect_.x * scale_, rect_.y * scale_, rect_.w * scale_, rect_.h * scale_}; }

std::optional<Rect2> Rect::screenRect() const {
    if (!laidOut_ || !object().activeInHierarchy()) return std::nullopt;
    return pixelRect();
}

void Rect::place(const Rect2& parent, Vec2 parentPivot, float scale) {
    parentSize_ = {parent.w, parent.h};
    const float ax0 = parent.x + anchorMin_.x * parent.w, ax1 = parent.x + anchorMax_.x * parent.w;
    const float ay0 = parent.y + anchorMin_.y * parent.h, ay1 = parent.y + anchorMax_.y * parent.h;
    const float w = (ax1 - ax0) + sizeDelta_.x, h = (ay1 - ay0) + sizeDelta_.y;
    const float px = ax0 + (ax1 - ax0) * pivot_.x + anchoredPosition_.x;
    const float py = ay0 + (ay1 - ay0) * pivot_.y + anchoredPosition_.y;
    rect_ = {px - pivot_.x * w, py - pivot_.y * h, w, h};
    scale_ = scale;
    laidOut_ = true;
    // Keep the transform's local position equal to the pivot's offset from the parent's pivot.
    Transform& t = transform();
    const Vec3 old = t.localPosition();
    // Depth is carried over, since layout only decides x and y.
    const Vec3 local{px - parentPivot.x, py - parentPivot.y, old.z};
    if (!(local == old)) t.setLocalPosition(local);
}

}  // namespace engine
