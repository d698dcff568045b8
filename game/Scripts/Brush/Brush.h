// Brush: the ordinary brush, an invisible circle that paints while pressed.
//
// What it does: while the pointer is held the brush object follows the world
// point under it. The object named "Brush" switches its circle collider on
// at a press that starts over the art, and off at the release or as soon as
// a second finger touches (pinching never paints; lifting the finger does
// not resume). A press that starts over the user interface (a palette button,
// the top panel) never switches it on, so it cannot paint the block hidden
// under the control. Every contact it begins tells the camera controller that
// this gesture paints, so the drag stops panning. A tap shorter than the
// physics step still gets one physics step with the collider on before it is
// switched off, so every tap on a block of the current number paints it.
// What it assumes: the camera controller is on "Main Camera"; the collider
// is off when the level starts; the object carries a Body (a moving collider).
#pragma once
#include <string>

#include "Scripts/Brush/TapCollider.h"
#include "engine/core/Component.h"

class Controller;

class Brush : public engine::Component {
public:
    void start() override;
    void update() override;
    // Counts the physics steps the collider has been on for.
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    Controller* controller = nullptr;
    TapCollider tap_;
    std::string nameObj;
};
