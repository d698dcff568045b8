// ControllerMobile: touch input for the level camera.
//
// Each frame, by the number of touches: two fingers lock panning and pinch
// (the change in finger distance times 0.001 is the zoom input, spreading
// zooms in); one finger pans unless the gesture is locked; no finger clears
// the lock; three or more change nothing. A touch that ends this frame still
// counts, so the pan step sees its release.
#pragma once
#include "engine/core/Component.h"

class Controller;

class ControllerMobile : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    // One pinch step from the first two touches.
    void Value();

    Controller* controller = nullptr;
    const float speed = 0.001f;
};
