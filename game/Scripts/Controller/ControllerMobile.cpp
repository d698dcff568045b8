/*
 * Looks up the Controller on its own object once at start, then hands it each frame's touches;
 * without a Controller, update does nothing.
 */
#include "Scripts/Controller/ControllerMobile.h"

#include "Scripts/Controller/Controller.h"
#include "engine/app/App.h"
#include "engine/core/SceneObject.h"

void ControllerMobile::start() { controller = object().getComponent<Controller>(); }

void ControllerMobile::update() {
    if (!controller) return;
    const int touches = engine::App::get().input().touchCount();
    if (touches == 2) {
        // The lock outlasts the pinch: one finger left down cannot pan until a frame with no
        // touches.
        controller->canClick = true;
        Value();
    } else if (touches == 1) {
        if (!controller->canClick) controller->DirectionScreen();
    } else if (touches == 0) {
        controller->canClick = false;
    }
}

void ControllerMobile::Value() {
    const engine::Input& input = engine::App::get().input();
    const engine::Touch& a = input.touch(0);
    const engine::Touch& b = input.touch(1);
    const float current = (a.position - b.position).length();
    // Taking each finger's movement back out gives the earlier distance: 300 now and 280 before
    // pass 20 x 0.001 = 0.02 to Zoom.
    const float previous = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
    controller->Zoom((current - previous) * speed);
}
