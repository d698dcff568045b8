#include "Scenes/GameScenes.h"

#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {
void addMainCamera(engine::Scene& scene) {
    auto& camera = scene.createObject("Main Camera");
    camera.transform().setLocalPosition({0, 0, -10});
}
}  // namespace

void registerGameScenes(engine::SceneManager& scenes) {
    if (engine::App::exists()) Data::init(engine::App::get().services().dataFolder().rootString());
    scenes.registerScene("Menu", [](engine::Scene& s) { addMainCamera(s); });
    scenes.registerScene("Level", [](engine::Scene& s) { addMainCamera(s); });
    scenes.registerScene("Constukt", [](engine::Scene& s) { addMainCamera(s); });
}
