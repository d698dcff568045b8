/*
 * Passes mouse input to the Controller on its own object, found once at start; without one, update
 * does nothing.
 */
#include "Scripts/Controller/ControllerPC.h"

#include "Scripts/Controller/Controller.h"
#include "engine/app/App.h"
#include "engine/core/SceneObject.h"

void ControllerPC::start() { controller = object().getComponent<Controller>(); }

void ControllerPC::update() {
    if (!controller) return;
    const engine::Input& input = engine::App::get().input();
    const float wheel = input.axis("Mouse ScrollWheel");
    if (input.pointerHeld() && !controller->canClick) controller->DirectionScreen();
    // Runs for locked gestures too, which skip the pan step.
    if (input.pointerReleased()) controller->canClick = false;
    if (wheel != 0) controller->Zoom(wheel);
}
