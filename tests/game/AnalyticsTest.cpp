// The first-open event, the analytics dependency check, the leaderboard panel
// and the per-build object switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "Components/LeaderBoard/ButtonPanelsLB.h"
#include "Scripts/ActivePlatform.h"
#include "Scripts/Analytics/GameAnalytics.h"
#include "engine/sdk/AnalyticsPlatform.h"
#include "game/DailyTest.h"

using daily_test::Game;

namespace {

// Counts over the whole life of the Game, not since the last scene load, so a second report at a
// later start would show as 2.
std::size_t appOpens(Game& game) {
    auto events = game.h().app().services().analytics().events();
    return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [](const auto& e) {
        return e.name == engine::AnalyticsPlatform::kAppOpen;
    }));
}

// Looks the component up in the current scene and expects it to be there. Call it again after a
// scene load instead of keeping the reference, which belongs to the old scene's object.
GameAnalytics& analytics(Game& game) { return *game.at("GameAnalytics").getComponent<GameAnalytics>(); }

}  // namespace

TEST(Analytics, FirstOpenIsReportedOncePerInstallation) {
    Game game;
    game.startMenu();
    EXPECT_EQ(appOpens(game), 1u);
    // This stored flag is what keeps later starts quiet. It lives in the preferences, so it
    // outlasts the scene.
    EXPECT_EQ(game.prefs().getInt("oneOpenApp"), 1);
    game.startMenuOn("2026-03-13");
    game.startMenu();
    EXPECT_EQ(appOpens(game), 1u) << "later starts report nothing";

    Game fresh;  // a new installation: a cleared preference store
    fresh.startMenu();
    EXPECT_EQ(appOpens(fresh), 1u);
}

TEST(Analytics, EventIsLoggedBeforeTheDependencyCheckAnswers) {
    Game game;
    // Loads the scene without running a frame, which leaves a moment where the event is logged but
    // the dependency answer is still to come.
    game.h().app().scenes().loadSceneNow("Menu");
    EXPECT_EQ(appOpens(game), 1u) << "logged when the scene wakes";
    EXPECT_FALSE(analytics(game).app.has_value());
    game.frames(3);
    EXPECT_TRUE(analytics(game).app.has_value()) << "the platform answered available";
}

TEST(Analytics, UnavailablePlatformLeavesNoHandle) {
    Game game;
    // Set before the menu starts, so the check made by its GameAnalytics gets this answer.
    game.h().app().services().analytics().setDependencyAnswer(engine::DependencyStatus::Unavailable);
    game.startMenu();
    EXPECT_FALSE(analytics(game).app.has_value());
    EXPECT_EQ(appOpens(game), 1u);
}

TEST(Analytics, AnEventThatCouldNotBeWrittenIsReportedAgainAtTheNextStart) {
    Game game;
    // A folder where the event file should be: the line cannot be appended.
    std::filesystem::create_directories(game.h().dataDir() / engine::AnalyticsPlatform::kFileName);
    game.startMenu();
    // The flag may be set only once the event is written; setting it earlier would lose the event
    // for good.
    EXPECT_NE(game.prefs().getInt("oneOpenApp"), 1);
    // The folder is empty, so remove() deletes it and the next start can create the file.
    std::filesystem::remove(game.h().dataDir() / engine::AnalyticsPlatform::kFileName);
    game.startMenu();
    EXPECT_EQ(game.prefs().getInt("oneOpenApp"), 1);
    game.startMenu();
    EXPECT_EQ(game.prefs().getInt("oneOpenApp"), 1);
}

TEST(Analytics, AnswerAfterTheSceneIsGoneIsDropped) {
    Game game;
    game.h().app().scenes().loadSceneNow("Menu");
    game.h().app().scenes().loadSceneNow("Menu");  // the first GameAnalytics is gone before its answer
    game.frames(3);
    // The handle belongs to the second GameAnalytics, which gets its own answer; the one meant for
    // the first must do no harm during these frames.
    EXPECT_TRUE(analytics(game).app.has_value());
}

// ---------------------------------------------------------------------------------------------
// Leaderboard and platform switch.

TEST(Analytics, LeaderboardOpensAndClosesAndItsWebButtonIsRemoved) {
    Game game;
    game.startMenu();
    EXPECT_EQ(game.scene().findByPath("Canvas/TopBar/LeaderBoard"), nullptr) << "the open control is the web build's";
    ButtonPanelsLB& panel = *game.at("Popups/LeaderBoard").getComponent<ButtonPanelsLB>();
    EXPECT_FALSE(game.shown("Popups/LeaderBoard"));
    panel.Open();
    EXPECT_TRUE(game.shown("Popups/LeaderBoard"));
    EXPECT_EQ(game.at("Popups/LeaderBoard/Card").childCount(), 2u) << "a title and the close control, no entries";
    game.frames(2);
    game.tap("Popups/LeaderBoard/Card/Close");
    EXPECT_FALSE(game.shown("Popups/LeaderBoard"));
}

// One row of the platform test: shownAtStart says whether the object is active when its component
// is added, kept whether it survives being enabled.
struct PlatformCase {
    const char* label;
    ActivePlatform::Platform platform;
    bool shownAtStart;
    bool kept;
};

class PlatformSwitch : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformSwitch, WebObjectsGoTheMomentTheyAreEnabled) {
    const PlatformCase& c = GetParam();
    Game game;
    game.h().app().scenes().registerScene("Bare", [&c](engine::Scene& scene) {
        engine::SceneObject& o = scene.createObject("Marked");
        // Must come before addComponent: on an object already inactive, the component is not
        // enabled while the scene is built.
        o.setActive(c.shownAtStart);
        o.addComponent<ActivePlatform>(c.platform);
    });
    engine::Scene& scene = game.h().app().scenes().loadSceneNow("Bare");
    engine::SceneObject& o = *scene.roots().front();
    if (!c.shownAtStart) {
        game.frames(2);
        EXPECT_FALSE(o.destroyRequested()) << "hidden: never enabled, so still there";
        o.setActive(true);
    }
    // Enabling only requests the destruction, so the reference is still valid here. The object
    // leaves the roots during the next frame, hence the count is checked after it.
    EXPECT_EQ(o.destroyRequested(), !c.kept);
    game.frames(1);
    EXPECT_EQ(scene.roots().size(), c.kept ? 1u : 0u);
}

// Both platforms, each shown at once and shown later. The labels become test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Builds, PlatformSwitch,
                         ::testing::Values(PlatformCase{"WebAtStart", ActivePlatform::Platform::WebGL, true, false},
                                           PlatformCase{"WebShownLater", ActivePlatform::Platform::WebGL, false, false},
                                           PlatformCase{"Android", ActivePlatform::Platform::Android, true, true},
                                           PlatformCase{"AndroidShownLater", ActivePlatform::Platform::Android, false,
                                                        true}),
                         [](const auto& info) { return std::string(info.param.label); });
