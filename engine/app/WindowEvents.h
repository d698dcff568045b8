// WindowEvents: turns the window's SDL events into Input events.
//
// Mouse positions arrive in window points with y downwards; Input wants
// pixels with the origin at the bottom-left, so they are scaled by the
// window's pixels per point and flipped. With mobile emulation the mouse is
// finger 0, and a drag with Ctrl held is a two-finger pinch about the window
// centre (finger 1 mirrors finger 0). A close request ends the run.
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Input;
class RenderDevice;

class WindowEvents {
public:
    WindowEvents(Input& input, RenderDevice& device) : input_(input), device_(device) {}

    // Reads every pending event; returns false when the player closed the window.
    bool poll();
    // While true, pointer events are not passed to the game (an advert covers the screen).
    void setBlocked(bool blocked) { blocked_ = blocked; }
    // Where the last press landed, in pixels (for the advert card's close control).
    Vec2 lastPress() const { return lastPress_; }
    bool pressedThisPoll() const { return pressed_; }

private:
    Vec2 toScreen(float x, float y) const;
    void pointerDown(Vec2 p, bool ctrl);
    void pointerMove(Vec2 p);
    void pointerUp();

    Input& input_;
    RenderDevice& device_;
    bool blocked_ = false;
    bool pinching_ = false;
    bool down_ = false;
    bool pressed_ = false;
    Vec2 lastPress_;
};

}  // namespace engine
