/*
 * Keeps the brush under the held pointer and decides when its trigger may touch blocks. Each
 * update first settles a delayed release, then moves the brush, then handles a second finger or a
 * release, and a new press last. TapCollider keeps the on and off state, using the steps counted
 * in fixedUpdate.
 */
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
    tap_.attach(object().getComponent<engine::CircleCollider>());
}

void Brush::fixedUpdate() { tap_.countStep(); }

void Brush::update() {
    const engine::Input& input = engine::App::get().input();
    tap_.settle();
    if (input.pointerHeld() && controller && controller->camera()) {
        const engine::Vec2 p = input.pointerPosition();
        // Placed before the collider is switched on below, so a press starts at its own point and
        // not where the last one ended.
        transform().setPosition(controller->camera()->screenToWorld({p.x, p.y, 0}));
    }
    if (input.touchCount() > 1) {
        // release() could leave the collider on for another physics step, which a pinch must not
        // get.
        tap_.switchOff();
    } else if (input.pointerReleased() && nameObj == "Brush") {
        tap_.release();
    }
    if (input.pointerPressed() && nameObj == "Brush") {
        const engine::EventSystem* events = engine::EventSystem::find(scene());
        if (!events || !events->isPointerOverUI(input.pointerPosition())) tap_.switchOn();
    }
}

void Brush::onTriggerEnter(engine::Collider&) {
    if (controller) controller->canClick = true;
}
