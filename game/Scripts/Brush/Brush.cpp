#include "Scripts/Brush/Brush.h"

#include "Scripts/Controller/Controller.h"
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

void Brush::start() {
    nameObj = object().name();
    if (engine::SceneObject* camera = scene().find("Main Camera")) controller = camera->getComponent<Controller>();
    cc = object().getComponent<engine::CircleCollider>();
}

void Brush::fixedUpdate() {
    if (cc && cc->enabled()) ++stepsOn_;
}

void Brush::switchOn() {
    if (!cc) return;
    cc->setEnabled(true);
    stepsOn_ = 0;
    offPending_ = false;
}

void Brush::switchOff() {
    if (cc) cc->setEnabled(false);
    offPending_ = false;
}

void Brush::update() {
    const engine::Input& input = engine::App::get().input();
    if (offPending_ && stepsOn_ > 0) switchOff();
    if (input.pointerHeld() && controller && controller->camera()) {
        const engine::Vec2 p = input.pointerPosition();
        transform().setPosition(controller->camera()->screenToWorld({p.x, p.y, 0}));
    }
    if (input.touchCount() > 1) {
        switchOff();
    } else if (input.pointerReleased() && nameObj == "Brush") {
        if (cc && cc->enabled() && stepsOn_ == 0)
            offPending_ = true;
        else
            switchOff();
    }
    if (input.pointerPressed() && nameObj == "Brush") {
        const engine::EventSystem* events = engine::EventSystem::find(scene());
        if (!events || !events->isPointerOverUI(input.pointerPosition())) switchOn();
    }
}

void Brush::onTriggerEnter(engine::Collider&) {
    if (controller) controller->canClick = true;
}
