/*
 * Points Data at the App's data folder when an App exists, then gives the scene manager one
 * builder per scene; the builders run when a scene is built, not here, and registration order
 * fixes the scene numbers.
 */
#include "Scenes/GameScenes.h"

#include "Scenes/ConstuktScene.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MenuScene.h"
#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

void registerGameScenes(engine::SceneManager& scenes) {
    if (engine::App::exists()) Data::init(engine::App::get().services().dataFolder().rootString());
    scenes.registerScene("Menu", [](engine::Scene& s) { buildMenuScene(s); });
    scenes.registerScene("Level", [](engine::Scene& s) { buildLevelScene(s); });
    scenes.registerScene("Constukt", [](engine::Scene& s) { buildConstuktScene(s); });
}
