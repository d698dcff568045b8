// ScrollView: a window onto a content rect that the player drags or wheels.
//
// The scroll view's own rect is the viewport; the content is a Rect below it
// (usually its child) that hangs from the viewport's top edge (vertical
// lists) or left edge (horizontal rows). Scrolling moves the content's
// anchored position: for a vertical list its y is 0 at the top and grows as
// the player scrolls down, up to content height − viewport height; it is
// clamped at both ends. A drag moves the content with the finger and, when
// let go, the content glides on and slows down (inertia). The wheel scrolls
// by a fixed distance per notch. With ContentFit::Grow the content's height
// (or width, for horizontal rows) follows the GridLayout on the content, so
// the list grows as cards are added. The viewport takes pointer input over its
// whole area and clips what lies outside it, for drawing and for hits.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ContentFit { Fixed, Grow };

class ScrollView : public Component {
public:
    // The rect that scrolls; anchored to the top (vertical) or left (horizontal) edge.
    void setContent(Rect* content);
    Rect* content() const { return content_.get(); }
    bool vertical() const { return vertical_; }
    bool horizontal() const { return horizontal_; }
    // Which directions scroll (a vertical list by default).
    void setAxes(bool horizontal, bool vertical);
    ContentFit contentFit() const { return fit_; }
    void setContentFit(ContentFit f) { fit_ = f; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    // Share of the glide speed left after one second (smaller stops sooner).
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = r; }
    // Canvas units scrolled per unit of the wheel axis (a notch is 0.1).
    float wheelSpeed() const { return wheelSpeed_; }
    void setWheelSpeed(float s) { wheelSpeed_ = s; }

    bool dragging() const { return dragging_; }
    Vec2 velocity() const { return velocity_; }
    // Scroll offset: the content's anchored position.
    Vec2 offset() const;
    // Moves the content to `offset` (clamped).
    void setOffset(Vec2 offset);

    // Pointer calls from the event system; deltas are in canvas units.
    void beginDrag();
    void dragBy(Vec2 delta, float deltaTime);
    void endDrag();
    void scrollWheel(float value);

    // Grows the content and clamps the offset for a viewport laid out at `view` (canvas layout calls it).
    void fitContent(const Rect2& view);
    // Glides the content after a drag.
    void update() override;

private:
    void hangContent();
    // The offset moved back inside both ends.
    Vec2 clamped(Vec2 offset) const;

    ComponentRef<Rect> content_;
    Vec2 view_{};
    Vec2 velocity_{};
    float deceleration_ = 0.135f;
    float wheelSpeed_ = 1200;
    ContentFit fit_ = ContentFit::Grow;
    bool vertical_ = true, horizontal_ = false;
    bool inertia_ = true;
    bool dragging_ = false;
};

}  // namespace engine
