#include "Scripts/UI/AdaptiveArt.h"

#include "Scripts/Save/DataManager.h"
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

void AdaptiveArt::start() {
    dataManager = object().getComponent<DataManager>();
    if (dataManager) subscription_ = dataManager->OnLoad.subscribe(this, [this] { Adaptive(); });
}

void AdaptiveArt::Adaptive() {
    engine::SceneObject* cameraObject = scene().find("Main Camera");
    auto* cam = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
    if (!cam) return;
    const engine::Vec2 screen = engine::App::get().screenSize();
    const float x = cam->screenToWorld({screen.x, screen.y, 0}).x;
    const float scale = screen.x < screen.y ? 2 * x : 6;
    object().transform().setLocalScale({scale, scale, 0});
    if (OnLoad.hasSubscribers()) OnLoad.raise();
    cameraObject->transform().setPosition({0, 0, -10});
    cameraObject->transform().setLocalRotation(0);
    if (dataManager) dataManager->OnLoad.unsubscribe(subscription_);
    destroy();
}
