/*
 * Scrolls by writing the content's anchored position. Drag, wheel, glide and layout all end in
 * setOffset(), which clamps the position and stops motion at an end. Dragging also builds up a
 * velocity, which update() spends once the drag is over.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/GridLayout.h"

namespace engine {

namespace {
constexpr float kStopSpeed = 1.0f;     // canvas units per second below which a glide stops
constexpr float kVelocityFollow = 10;  // how fast the drag velocity follows the finger, per second
}  // namespace

void ScrollView::setContent(Rect* content) {
    content_.reset(content);
    hangContent();
}

void ScrollView::setAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    hangContent();
}

// Pins the content to the edge where offset 0 is the start; the free axis stretches with the
// viewport. With both axes on, or neither, it hangs from the top-left corner.
void ScrollView::hangContent() {
    Rect* c = content_.get();
    if (!c) return;
    if (vertical_ && !horizontal_) {
        c->setAnchors({0, 1}, {1, 1});
        c->setPivot({0.5f, 1});
    } else if (horizontal_ && !vertical_) {
        c->setAnchors({0, 0}, {0, 1});
        c->setPivot({0, 0.5f});
    } else {
        c->setAnchors({0, 1}, {0, 1});
        c->setPivot({0, 1});
    }
}

Vec2 ScrollView::offset() const {
    const Rect* c = content_.get();
    return c ? c->anchoredPosition() : Vec2{};
}

Vec2 ScrollView::clamped(Vec2 o) const {
    const Rect* c = content_.get();
    if (!c) return o;
    const Vec2 size = c->sizeDelta();
    // In a vertical list the content stretches across, so its sizeDelta is only an addition to the
    // viewport width.
    const float contentW = horizontal_ && !vertical_ ? size.x : (vertical_ && !horizontal_ ? view_.x + size.x : size.x);
    // Content 1000 high in a view of 600 can scroll 400; content that is shorter than the view
    // stays at 0.
    const float maxDown = std::max(0.0f, size.y - view_.y);
    const float maxLeft = std::max(0.0f, contentW - view_.x);
    return {horizontal_ ? std::clamp(o.x, -maxLeft, 0.0f) : 0.0f, vertical_ ? std::clamp(o.y, 0.0f, maxDown) : 0.0f};
}

void ScrollView::setOffset(Vec2 o) {
    Rect* c = content_.get();
    if (!c) return;
    const Vec2 next = clamped(o);
    // A changed value means an end was reached, so the glide stops on that axis only.
    if (next.x != o.x) velocity_.x = 0;
    if (next.y != o.y) velocity_.y = 0;
    c->setAnchoredPosition(next);
}

void ScrollView::beginDrag() {
    dragging_ = true;
    velocity_ = {};
}

void ScrollView::dragBy(Vec2 delta, float deltaTime) {
    const Vec2 step{horizontal_ ? delta.x : 0, vertical_ ? delta.y : 0};
    if (deltaTime > 0) {
        // Smooths uneven pointer steps: 10 units in 0.02 s is 500 per second, and a follow of 0.2
        // lifts the velocity from 0 to 100. The cap at 1 prevents overshoot on long frames.
        const float follow = std::min(1.0f, deltaTime * kVelocityFollow);
        velocity_ = velocity_ + (step * (1 / deltaTime) - velocity_) * follow;
    }
    setOffset(offset() + step);
}

void ScrollView::endDrag() {
    dragging_ = false;
    if (!inertia_) velocity_ = {};
}

void ScrollView::scrollWheel(float value) {
    velocity_ = {};
    // Scrolling up shows what lies above: the content moves down (or right, for a row).
    if (vertical_) setOffset(offset() + Vec2{0, -value * wheelSpeed_});
    else if (horizontal_) setOffset(offset() + Vec2{value * wheelSpeed_, 0});
}

void ScrollView::fitContent(const Rect2& view) {
    // Must be stored before setOffset() below, because clamping reads it.
    view_ = {view.w, view.h};
    Rect* c = content_.get();
    if (!c) return;
    if (fit_ == ContentFit::Grow) {
        if (const GridLayout* grid = c->object().getComponent<GridLayout>()) {
            Vec2 s = c->sizeDelta();
            const float width = vertical_ && !horizontal_ ? view.w + s.x : s.x;
            const Vec2 preferred = grid->preferredSize(width);
            if (vertical_) s.y = preferred.y;
            // With both axes on, the width never shrinks below its present value.
            if (horizontal_) s.x = vertical_ ? std::max(s.x, preferred.x) : preferred.x;
            c->setSizeDelta(s);
        }
    }
    // Clamps again, as the content or the view may have shrunk since the last layout.
    setOffset(offset());
}

void ScrollView::update() {
    if (dragging_ || !inertia_ || (velocity_.x == 0 && velocity_.y == 0)) return;
    const float dt = scene().time().deltaTime();
    if (dt <= 0) return;
    setOffset(offset() + velocity_ * dt);
    // The power makes the slowdown independent of frame rate: at 0.135, a speed of 100 falls to
    // 13.5 after one second, however many frames that took.
    velocity_ = velocity_ * std::pow(deceleration_, dt);
    if (velocity_.length() < kStopSpeed) velocity_ = {};
}

}  // namespace engine
