// The Escape and back keys: close the panel on top, else leave the level as its menu button does.
#include <gtest/gtest.h>

#include "Scripts/UI/Loading.h"
#include "game/LevelTest.h"
#include "Scripts/UI/Top/BackKey.h"
#include "Scripts/UI/Top/Panels.h"
#include "engine/input/Input.h"
#include "engine/ui/PanelMotion.h"
#include "support/HeadlessApp.h"

using level_test::LevelRun;

namespace {

// Presses a key and runs a frame.
void press(testing_support::HeadlessApp& h, const char* key) {
    h.input().pressKey(key);
    h.frames(1);
}

// A gallery-like scene: three hidden panels, the last with a PanelMotion, and a BackKey over them.
struct PanelsScene {
    testing_support::TempDir dir;
    testing_support::HeadlessApp h{testing_support::headlessOptions(dir.path())};
    engine::SceneObject *settings = nullptr, *warning = nullptr, *ads = nullptr;
    int adsClosedBy = 0;

    PanelsScene() {
        h.load("Menu", [this](engine::Scene& s) {
            auto& key = s.createObject("BackKey").addComponent<BackKey>();
            settings = &s.createObject("SettingsPanel");
            warning = &s.createObject("WarningPanel");
            ads = &s.createObject("AdsPanel");
            warning->addComponent<engine::PanelMotion>();
            for (auto* p : {settings, warning, ads}) p->setActive(false);
            key.closable = {{settings, {}}, {warning, {}}, {ads, [this] { ++adsClosedBy, ads->setActive(false); }}};
        });
        h.frames(1);
    }
};

}  // namespace

TEST(BackKey, ClosesTheShownPanelsFromTheTopDown) {
    PanelsScene ui;
    ui.settings->setActive(true);
    ui.warning->setActive(true);
    ui.ads->setActive(true);
    ui.h.frames(12);  // the warning has finished coming in
    press(ui.h, "Escape");
    EXPECT_FALSE(ui.ads->activeSelf()) << "the panel on top closes first";
    EXPECT_EQ(ui.adsClosedBy, 1) << "through its own close action";
    EXPECT_TRUE(ui.warning->activeSelf());

    press(ui.h, "AC Back");
    EXPECT_TRUE(ui.warning->getComponent<engine::PanelMotion>()->hiding()) << "an animated panel leaves animated";
    press(ui.h, "Escape");  // the warning is on its way out: the next press closes the one below
    EXPECT_FALSE(ui.settings->activeSelf());
    ui.h.frames(12);
    EXPECT_FALSE(ui.warning->activeSelf());

    press(ui.h, "Escape");  // nothing shown: nothing happens, the gallery stays
    EXPECT_EQ(ui.h.scene().name(), "Menu");
    press(ui.h, "Return");  // other keys are not back keys
    ui.settings->setActive(true);
    press(ui.h, "Return");
    EXPECT_TRUE(ui.settings->activeSelf());
}

TEST(BackKey, InTheLevelSavesAndGoesBackToTheGalleryOnceLoaded) {
    LevelRun run({.level = "1"});
    engine::SceneObject& top = run.at("Canvas/Top Panel");
    auto& key = top.addComponent<BackKey>();
    key.panels = top.getComponent<Panels>();
    key.loading = run.loadingScreen().getComponent<Loading>();
    engine::SceneObject& shop = run.scene().createObject("Shop");
    key.closable = {{&shop, {}}};
    shop.setActive(false);

    run.frames(1);
    press(run.h(), "Escape");
    EXPECT_EQ(run.scene().name(), "Level");
    EXPECT_FALSE(key.Back()) << "while the loading screen covers the level the key does nothing";

    run.untilLoaded();
    run.paint(0);  // a painted block, so the save has something to keep
    shop.setActive(true);
    press(run.h(), "Escape");
    EXPECT_FALSE(shop.activeSelf()) << "an open panel closes before the level is left";
    EXPECT_EQ(run.scene().name(), "Level");

    press(run.h(), "AC Back");
    EXPECT_TRUE(run.loadingScreen().activeSelf()) << "the saving look, as after the menu button";
    EXPECT_FALSE(key.Back()) << "a second press does not leave twice";
    run.frames(10);
    EXPECT_EQ(run.scene().name(), "Menu");
    const std::string stored = run.prefs().getString("1");
    EXPECT_FALSE(stored.empty()) << "the art was saved on the way out";
}
