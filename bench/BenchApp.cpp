/*
 * Builds the App options on top of the test support's headless ones, and opens the level scene on
 * an App already made from them, handing back the loaded scene.
 */
#include "bench/BenchApp.h"

#include "Scenes/LevelScene.h"
#include "Scripts/Data.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneManager.h"

namespace bench {

engine::AppOptions BenchApp::options(const std::filesystem::path& dataDir, const BenchResources& resources,
                                     bool prefsOnDisk) {
    engine::AppOptions o = testing_support::headlessOptions(dataDir);
    o.inMemoryPrefs = !prefsOnDisk;
    o.resourcesDir = resources.path().string();
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    return o;
}

engine::Scene& BenchApp::openLevel(testing_support::HeadlessApp& h, const std::string& art) {
    // Static state outlives a session, so every opening puts it back to 1.
    Data::currenNuber = 1;
    h.app().services().prefs().setString("level", art);
    h.app().scenes().registerScene("Level", buildLevelScene);
    h.app().scenes().registerScene("Menu", [](engine::Scene&) {});
    return h.app().scenes().loadSceneNow("Level");
}

}  // namespace bench
