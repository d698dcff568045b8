#include "Scenes/LevelScene.h"

#include "Scenes/SceneKit.h"

void buildLevelScene(engine::Scene& scene) {
    SceneKit::mainCamera(scene);
    SceneKit::eventSystem(scene);
}
