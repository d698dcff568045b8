#include "Scenes/MenuScene.h"

#include "Scenes/SceneKit.h"

void buildMenuScene(engine::Scene& scene) {
    SceneKit::mainCamera(scene);
    SceneKit::eventSystem(scene);
}
