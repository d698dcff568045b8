/*
 * Drains SDL's event queue once per poll and passes the events on to Input. Mouse events go
 * through the pointer methods, which choose between a mouse pointer and emulated fingers; real
 * touches go to Input directly. The blocked flag holds back pointer, wheel, touch and text events
 * but not key presses, while the place of a press is still recorded for whoever draws over the
 * game.
 */
#include "engine/app/WindowEvents.h"

#include <SDL.h>

#include "engine/app/WindowPlacement.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// Scales first, then flips, since the height is in pixels. With 2 pixels per point and a height of
// 2000, the point (100, 50) becomes (200, 1900).
Vec2 WindowEvents::toScreen(float x, float y) const {
    const float scale = device_.pixelsPerPoint();
    return {x * scale, static_cast<float>(device_.height()) - y * scale};
}

void WindowEvents::pointerDown(Vec2 p, bool ctrl) {
    // Recorded before the blocked test, so an advert can see the press that the game does not get.
    down_ = true;
    pressed_ = true;
    lastPress_ = p;
    if (blocked_) return;
    if (!input_.mobile()) {
        input_.movePointer(p);
        input_.pressPointer(p);
        return;
    }
    input_.touchDown(0, p);
    // Decided at the press and kept for the whole drag: letting go of Ctrl midway does not end the
    // pinch.
    pinching_ = ctrl;
    if (pinching_) {
        const Vec2 c = device_.size() * 0.5f;
        // Mirrors p through the centre: in a 1000 by 2000 window, (300, 500) puts finger 1 at
        // (700, 1500).
        input_.touchDown(1, c * 2.0f - p);
    }
}

void WindowEvents::pointerMove(Vec2 p) {
    if (blocked_) return;
    if (!input_.mobile()) {
        input_.movePointer(p);
        return;
    }
    // A finger exists only while pressed, so hovering is dropped here, though the mouse branch
    // above passes it on.
    if (!down_) return;
    input_.touchDown(0, p);
    if (pinching_) {
        const Vec2 c = device_.size() * 0.5f;
        input_.touchDown(1, c * 2.0f - p);
    }
}

void WindowEvents::pointerUp() {
    down_ = false;
    if (blocked_) return;
    if (!input_.mobile()) {
        input_.releasePointer();
        return;
    }
    if (pinching_) input_.touchUp(1);
    pinching_ = false;
    input_.touchUp(0);
}

bool WindowEvents::poll() {
    // Reset on each call, so pressedThisPoll speaks only of the latest poll.
    pressed_ = false;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event. Those carry SDL_TOUCH_MOUSEID and
                // are skipped, or a touch would arrive twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    pointerDown(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                (SDL_GetModState() & KMOD_CTRL) != 0);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) pointerUp();
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    pointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL:
                // Falls back to whole notches when the precise value is zero. Two notches up give
                // 0.2.
                if (!blocked_) input_.addWheel(0.1f * (e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
                // SDL gives finger positions as fractions of the window from 0 to 1 with y
                // downwards, so they are multiplied by the pixel size and need no toScreen.
                if (!blocked_)
                    input_.touchDown(static_cast<int>(e.tfinger.fingerId),
                                     {e.tfinger.x * static_cast<float>(device_.width()),
                                      (1.0f - e.tfinger.y) * static_cast<float>(device_.height())});
                break;
            case SDL_FINGERUP:
                if (!blocked_) input_.touchUp(static_cast<int>(e.tfinger.fingerId));
                break;
            case SDL_KEYDOWN:
                // Key repeats are ignored here, or holding F11 would switch back and forth.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) WindowPlacement::toggleFullScreen(device_.window());
                input_.pressKey(SDL_GetKeyName(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                if (!blocked_) input_.typeText(e.text.text);
                break;
            default: break;
        }
    }
    return open;
}

}  // namespace engine
