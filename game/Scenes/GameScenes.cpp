#include "Scenes/GameScenes.h"

#include "Scenes/ConstuktScene.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MenuScene.h"
#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneManager.h"

void registerGameScenes(engine::SceneManager& scenes) {
    if (engine::App::exists()) Data::init(engine::App::get().services().dataFolder().rootString());
    scenes.registerScene("Menu", buildMenuScene);
    scenes.registerScene("Level", buildLevelScene);
    scenes.registerScene("Constukt", buildConstuktScene);
}
