// A level scene in a headless App, for the level's behaviour tests.
//
// Stores the given preferences, loads "Level" from the fixture arts under
// tests/fixtures/resources (1: 3 x 3, two colours, centre painted; 2: 95
// blocks; 3: 200 blocks, five colours, pays the reward; 4: one block; 5: 100
// blocks; 90, 91: unreadable records; DailyTask 5: 2 x 2) and gives short
// ways to the level's objects. A "Menu" scene without content is registered
// so that leaving the level works.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Scenes/LevelScene.h"
#include "Scripts/Block.h"
#include "Scripts/Controller/Controller.h"
#include "Scripts/Data.h"
#include "Scripts/Level/Prefab/BlackArt.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/Save/DataManager.h"
#include "Scripts/UI/Palette.h"
#include "Scripts/UI/Progress.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Rect.h"
#include "support/HeadlessApp.h"

namespace level_test {

struct LevelOptions {
    std::string level{"1"};
    bool mobile{false};
    int width = 1080, height = 2340;
    std::vector<std::pair<std::string, std::string>> strings{};  // preferences stored before the level opens
    std::vector<std::pair<std::string, int>> ints{};
};

class LevelRun {
public:
    explicit LevelRun(const LevelOptions& options = {}) {
        engine::AppOptions o = testing_support::headlessOptions(dir_.path());
        o.resourcesDir = std::string(TESSERA_TEST_FIXTURES) + "/resources";
        o.mobile = options.mobile;
        o.screenWidth = options.width;
        o.screenHeight = options.height;
        h_ = std::make_unique<testing_support::HeadlessApp>(o);
        Data::currenNuber = 1;
        prefs().setString("level", options.level);
        for (auto& [k, v] : options.strings) prefs().setString(k, v);
        for (auto& [k, v] : options.ints) prefs().setInt(k, v);
        h_->app().scenes().registerScene("Level", buildLevelScene);
        h_->app().scenes().registerScene("Menu", [](engine::Scene&) {});
        h_->app().scenes().loadSceneNow("Level");
    }

    testing_support::HeadlessApp& h() { return *h_; }
    engine::Input& input() { return h_->input(); }
    engine::Scene& scene() { return h_->scene(); }
    engine::Prefs& prefs() { return h_->app().services().prefs(); }
    void frames(int n = 1) { h_->frames(n); }
    // Runs frames until the last block exists and the loading screen has gone (at most `limit`).
    void untilLoaded(int limit = 100) {
        for (int i = 0; i < limit && !dataManager()->loaded(); ++i) frames();
        ASSERT_TRUE(dataManager()->loaded());
        for (int i = 0; i < limit && loadingScreen().activeSelf(); ++i) frames();
        ASSERT_FALSE(loadingScreen().activeSelf());
    }
    engine::SceneObject& loadingScreen() { return at("Loading Canvas/Loading"); }
    // Runs one second and a little more: one more completion check and one more count.
    void nextCount() { frames(62); }

    engine::SceneObject& art() { return *scene().findWithTag("art"); }
    DataManager* dataManager() { return art().getComponent<DataManager>(); }
    LoadPrefab& loadPrefab() { return *art().getComponent<LoadPrefab>(); }
    BlackArt& blackArt() { return *art().getComponent<BlackArt>(); }
    Progress& progress() { return *loadPrefab().progress; }
    Palette& palette() { return *loadPrefab().palette; }
    engine::SceneObject& cameraObject() { return *scene().find("Main Camera"); }
    engine::Camera& camera() { return *cameraObject().getComponent<engine::Camera>(); }
    Controller& controller() { return *cameraObject().getComponent<Controller>(); }
    Block& block(std::size_t i) { return *art().child(i).getComponent<Block>(); }
    engine::SceneObject& at(std::string_view path) {
        engine::SceneObject* o = scene().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Where a world point is on the screen.
    engine::Vec2 screenOf(engine::Vec3 world) { return camera().worldToScreen(world).xy(); }
    engine::Vec2 screenOfBlock(std::size_t i) { return screenOf(art().child(i).transform().position()); }
    // The centre of a UI object on the screen.
    engine::Vec2 centreOf(std::string_view path) { return at(path).getComponent<engine::Rect>()->pixelRect().center(); }
    // A press and a release one frame later, then a frame to settle.
    void tap(engine::Vec2 p) {
        input().pressPointer(p);
        frames();
        input().releasePointer();
        frames(2);
    }
    // Paints block i as the brush would.
    void paint(std::size_t i) {
        block(i).fill = true;
        block(i).SetColor();
    }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::HeadlessApp> h_;
};

}  // namespace level_test
