// Input: the primary pointer, touches, the wheel axis, keys and typed text.
//
// The App feeds it between frames (from SDL events in a window, from a script
// or a test in headless runs) and calls beginFrame() once at the top of every
// frame, which turns the queued events into this frame's state. A press and a
// release that arrive in the same frame are split over two frames, so every
// press is seen as pressed-then-held-then-released. The primary pointer is the
// left mouse button, or the first touch. It still counts as held in the frame
// of its release, so code that acts "while held" also sees the release frame.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // movement since the previous frame
    Phase phase = Phase::Began;
};

class Input {
public:
    // --- what the game reads ---
    bool pointerPressed() const { return pressed_; }    // went down this frame
    bool pointerHeld() const { return held_; }           // down now, or released this frame
    bool pointerReleased() const { return released_; }  // went up this frame
    Vec2 pointerPosition() const { return pointer_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    std::span<const Touch> touches() const { return touches_; }
    // The named axis; "Mouse ScrollWheel" is 0.1 a notch, positive scrolling up.
    float axis(std::string_view name) const;
    float wheel() const { return wheel_; }
    // Whether the game runs as on a phone (touch input, smaller loading batches).
    bool mobile() const { return mobile_; }
    void setMobile(bool mobile) { mobile_ = mobile; }
    // Whether a key (SDL key name, e.g. "Escape", "F11", "Backspace", "Return") went down this frame.
    bool keyPressed(std::string_view name) const;
    // Text typed this frame (UTF-8).
    const std::string& typedText() const { return text_; }
    // Whether the pointer (mouse, or the touch with this finger id) is over a UI element that takes pointer input.
    bool pointerOverUI() const;
    bool touchOverUI(int fingerId) const;
    // The UI toolkit answers the over-UI question for a screen point.
    std::function<bool(Vec2)> uiHitTest;

    // --- what the App, scripts and tests feed ---
    void pressPointer(Vec2 screen);
    void movePointer(Vec2 screen);
    void releasePointer();
    void touchDown(int fingerId, Vec2 screen);  // a finger goes down or moves
    void touchUp(int fingerId);
    void addWheel(float value);
    void pressKey(std::string name);
    void typeText(std::string_view text);
    // With mobile emulation the mouse feeds finger 0 instead of the pointer.
    bool mouseAsTouch() const { return mobile_; }

    // Applies the queued events: the state of the new frame.
    void beginFrame();

private:
    struct Event {
        enum class Kind { Press, Move, Release, TouchDown, TouchUp, Wheel, Key, Text } kind;
        Vec2 position;
        int finger = 0;
        float value = 0;
        std::string text;
        Event(Kind k, Vec2 p = {}, int f = 0, float v = 0, std::string t = {})
            : kind(k), position(p), finger(f), value(v), text(std::move(t)) {}
    };
    void apply(const Event& e);

    std::vector<Event> queue_;
    std::vector<Event> deferred_;
    std::vector<Touch> touches_;
    std::vector<std::string> keys_;
    std::string text_;
    Vec2 pointer_;
    float wheel_ = 0;
    bool pressed_ = false, held_ = false, released_ = false;
    bool mouseDown_ = false;
    bool touchPointer_ = false;  // the pointer follows finger 0's touch
    bool mobile_ = false;
};

}  // namespace engine
