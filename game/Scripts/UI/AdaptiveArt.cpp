/*
 * Scales the art at start and again when the data manager reports its load, both times through
 * Fit; the second pass ends by destroying this component.
 */
#include "Scripts/UI/AdaptiveArt.h"

#include "Scripts/Save/DataManager.h"
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

void AdaptiveArt::start() {
    dataManager = object().getComponent<DataManager>();
    if (dataManager) subscription_ = dataManager->OnLoad.subscribe(this, [this] { Adaptive(); });
    if (const engine::Camera* cam = mainCamera()) Fit(*cam);
}

engine::Camera* AdaptiveArt::mainCamera() const {
    engine::SceneObject* cameraObject = scene().find("Main Camera");
    return cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
}

float AdaptiveArt::FittedScale(const engine::Camera& camera) {
    const engine::Vec2 screen = engine::App::get().screenSize();
    // With the camera centred on x = 0, the right edge's world x is half the visible width: an
    // edge at 2.8 gives a portrait scale of 5.6.
    const float x = camera.screenToWorld({screen.x, screen.y, 0}).x;
    return screen.x < screen.y ? 2 * x : 6;
}

void AdaptiveArt::Fit(const engine::Camera& camera) {
    const float scale = FittedScale(camera);
    const engine::Vec3 fitted{scale, scale, 0};
    engine::Transform& art = object().transform();
    // Setting a scale marks every block below as moved; an unchanged scale must not.
    if (art.localScale() == fitted) return;
    art.setLocalScale(fitted);
}

void AdaptiveArt::Adaptive() {
    engine::Camera* cam = mainCamera();
    if (!cam) return;
    Fit(*cam);
    if (OnLoad.hasSubscribers()) OnLoad.raise();
    // The fit measures through the camera where it stands, so moving it before Fit could change
    // the scale.
    cam->transform().setPosition({0, 0, -10});
    cam->transform().setLocalRotation(0);
    if (dataManager) dataManager->OnLoad.unsubscribe(subscription_);
    destroy();
}
