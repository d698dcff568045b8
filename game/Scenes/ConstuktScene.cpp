#include "Scenes/ConstuktScene.h"

#include "Scenes/SceneKit.h"

void buildConstuktScene(engine::Scene& scene) {
    SceneKit::mainCamera(scene);
    SceneKit::eventSystem(scene);
}
