// The loading screen, the menu button's saving look and the sound switch.
#include <gtest/gtest.h>

#include "Scripts/UI/Loading.h"
#include "Scripts/UI/Top/Panels.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

// A half goes to the even neighbour: 12.5 becomes 12 and 37.5 becomes 38. Plain half-up rounding
// would still pass for 3/8 and 7/8, but would give 13 and 63 for 1/8 and 5/8, so both kinds of
// half are needed here.
TEST(LevelScreens, LoadingPercentRoundsHalvesToEvenAndCountsAnEmptyArtAsLoaded) {
    EXPECT_EQ(Loading::Percent(30, 100), 30);
    EXPECT_EQ(Loading::Percent(1, 8), 12);  // 12.5
    EXPECT_EQ(Loading::Percent(3, 8), 38);  // 37.5
    EXPECT_EQ(Loading::Percent(5, 8), 62);  // 62.5
    EXPECT_EQ(Loading::Percent(7, 8), 88);  // 87.5
    // The result is not capped: a count above the total gives more than 100.
    EXPECT_EQ(Loading::Percent(120, 100), 120);
    // Zero blocks out of zero has a fixed answer, so a level without blocks counts as complete.
    EXPECT_EQ(Loading::Percent(0, 0), 100);
}

TEST(LevelScreens, LoadingShowsMultiplesOfThirtyThenHundredAndLeavesAfterThreeTenths) {
    LevelRun run({.level = "5", .mobile = true});  // 100 blocks, 30 a frame
    engine::Text& label = *run.at("Loading Canvas/Loading/Looks/Percent").getComponent<engine::Text>();
    std::vector<std::string> shown;
    double hundredAt = -1, hiddenAt = -1;
    // The limit of 60 frames ends the loop even if the screen stays; hiddenAt is then still -1 and
    // the check of the delay fails.
    for (int i = 0; i < 60 && hiddenAt < 0; ++i) {
        run.frames();
        // Only changes are recorded, so frames that repeat a text collapse into one entry, while a
        // skipped or an extra value would alter the list.
        if (shown.empty() || shown.back() != label.text()) shown.push_back(label.text());
        if (hundredAt < 0 && label.text() == "100%") hundredAt = run.scene().time().time();
        if (!run.loadingScreen().activeSelf()) hiddenAt = run.scene().time().time();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0%", "30%", "60%", "90%", "100%"}));
    ASSERT_GE(hundredAt, 0);
    // Both times are read once a frame, so their difference moves in whole frames; 0.04 s allows a
    // little over two frames of 1/60 s.
    EXPECT_NEAR(hiddenAt - hundredAt, 0.3, 0.04);
}

TEST(LevelScreens, BadArtLoadsAtOnceBehindTheMessage) {
    LevelRun run({.level = "99"});
    // Half a second, longer than the 0.3 s for which the screen stays after reaching 100%.
    run.frames(30);
    EXPECT_EQ(run.at("Loading Canvas/Loading/Looks/Percent").getComponent<engine::Text>()->text(), "100%");
    EXPECT_FALSE(run.loadingScreen().activeSelf());
}

TEST(LevelScreens, MenuButtonShowsTheSavingLookThenLoadsTheMenu) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    run.input().pressPointer(run.centreOf("Canvas/Top Panel/Menu"));
    run.frames();
    // The release comes a frame after the press, so the button sees two separate pointer states.
    // Only one frame follows it, to catch the saving look before the menu replaces the level.
    run.input().releasePointer();
    run.frames();
    engine::SceneObject& looks = run.at("Loading Canvas/Loading/Looks");
    EXPECT_TRUE(run.loadingScreen().activeSelf());
    EXPECT_FALSE(looks.child(0).activeSelf());
    EXPECT_TRUE(looks.child(1).activeSelf());
    EXPECT_FALSE(looks.child(2).activeSelf());
    // The looks belong to the level scene, so they must not be used after these frames, in which
    // the menu replaces it.
    run.frames(8);
    EXPECT_EQ(run.scene().name(), "Menu");
}

// Whether the art's camera and the interface canvas take part in drawing.
std::pair<bool, bool> artAndInterfaceDrawn(LevelRun& run) {
    return {run.camera().isActiveAndEnabled(), run.at("Canvas").getComponent<engine::Canvas>()->isActiveAndEnabled()};
}

TEST(LevelScreens, LoadingScreenSwitchesTheArtAndTheInterfaceOffWhileItCoversThem) {
    LevelRun run({.level = "2", .mobile = true});  // 95 blocks, 30 a frame: several loading frames
    // At 30 blocks a frame, two frames make at most 60 of the 95, so loading is still under way.
    run.frames(2);
    ASSERT_TRUE(run.loadingScreen().activeSelf());
    EXPECT_EQ(artAndInterfaceDrawn(run), std::make_pair(false, false));
    run.untilLoaded();
    EXPECT_EQ(artAndInterfaceDrawn(run), std::make_pair(true, true));

    // The interface is laid out in the frame the screen goes: the next press reaches it.
    EXPECT_EQ(run.prefs().getInt("sound"), 1);
    run.tap(run.centreOf("Canvas/Top Panel/Sound"));
    EXPECT_EQ(run.prefs().getInt("sound"), 0);

    // The saving look on the way out covers them again.
    run.at("Canvas/Top Panel").getComponent<Panels>()->InMenu();
    // No frame runs after InMenu, so both must be switched off within the call itself.
    EXPECT_EQ(artAndInterfaceDrawn(run), std::make_pair(false, false));
}

TEST(LevelScreens, FrameAfterLoadingShowsTheArtAgain) {
    LevelRun run({.level = "1", .width = 270, .height = 585});
    run.untilLoaded();
    // untilLoaded returns as soon as the screen is inactive; one more frame makes sure the pixels
    // read come from a picture drawn without it.
    run.frames();
    engine::RenderDevice* device = run.h().app().services().device();
    ASSERT_NE(device, nullptr);
    const std::optional<engine::RgbaImage> frame = device->readPixels();
    ASSERT_TRUE(frame);
    // The centre of the screen is on the art's middle block, painted in its colour, not on the loading screen.
    const auto centre = frame->at(frame->width / 2, frame->height / 2);
    const engine::Color painted = run.block(4).originalColor;
    // Colour channels run from 0 to 1 and pixels from 0 to 255; the tolerance of 3 steps absorbs
    // rounding on the way.
    EXPECT_NEAR(centre[0], painted.r * 255, 3);
    EXPECT_NEAR(centre[1], painted.g * 255, 3);
    EXPECT_NEAR(centre[2], painted.b * 255, 3);
}

TEST(LevelScreens, MenuButtonDuringThePictureOfTheDayLeavesNoLoadingScreen) {
    // The bonusLevel preference names the same number as the opened level, which makes this visit
    // one to the picture of the day.
    LevelRun run({.level = "5", .strings = {{"bonusLevel", "5"}}});
    run.untilLoaded();
    run.at("Canvas/Top Panel").getComponent<Panels>()->InMenu();
    EXPECT_FALSE(run.loadingScreen().activeSelf());
}

TEST(LevelScreens, SoundButtonSwitchesTheStoredChoiceAndTheVolume) {
    LevelRun run({.level = "1"});
    run.frames();
    auto& audio = run.h().app().services().audio();
    EXPECT_EQ(run.prefs().getInt("sound"), 1);  // a missing key counts as on
    EXPECT_FLOAT_EQ(audio.volume(), 1);
    const engine::Color on = run.at("Canvas/Top Panel/Sound").getComponent<engine::Image>()->color();
    auto press = [&] {
        run.input().pressPointer(run.centreOf("Canvas/Top Panel/Sound"));
        run.frames();
        run.input().releasePointer();
        run.frames();
    };
    // The presses must wait for this: the interface is switched off while the loading screen
    // covers it, so an earlier press would not reach the button.
    run.untilLoaded();
    press();
    EXPECT_EQ(run.prefs().getInt("sound"), 0);
    EXPECT_FLOAT_EQ(audio.volume(), 0);
    // Only a difference from the first colour is required, so the exact tint of the off state may
    // change freely.
    EXPECT_NE(run.at("Canvas/Top Panel/Sound").getComponent<engine::Image>()->color(), on);
    press();
    EXPECT_EQ(run.prefs().getInt("sound"), 1);
    EXPECT_FLOAT_EQ(audio.volume(), 1);
}

TEST(LevelScreens, StoredSoundOffStartsSilent) {
    // The stored 0 is in place before the scene loads, so it must be told apart from a missing
    // key, which counts as on.
    LevelRun run({.level = "1", .ints = {{"sound", 0}}});
    run.frames();
    EXPECT_FLOAT_EQ(run.h().app().services().audio().volume(), 0);
    EXPECT_EQ(run.prefs().getInt("sound"), 0);
}

}  // namespace
