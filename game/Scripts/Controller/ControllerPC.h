// ControllerPC: mouse input for the level camera.
//
// Each frame: while the left button is held (its release frame included) and
// the gesture is not locked, one pan step, which on release pulls a camera on
// or past a bound back inside; then a release clears the lock; a wheel value
// other than 0 zooms, whether the button is held or not. The lock is cleared
// after the pan step, not before it, so the release that ends a paint stroke
// or a drag over the user interface never pans the camera by the whole
// stroke.
#pragma once
#include "engine/core/Component.h"

class Controller;

class ControllerPC : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    Controller* controller = nullptr;
};
