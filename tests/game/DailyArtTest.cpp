// The picture of the day: the offer in the gallery across days and months,
// the info panel before the first one, daily mode in the level, and the
// completion that moves the series on.
#include <gtest/gtest.h>

#include "Components/DailyTask/CheckPP.h"
#include "Components/DailyTask/GetArt.h"
#include "Components/DailyTask/GetDate.h"
#include "Components/DailyTask/GetReward.h"
#include "Scripts/UI/Top/Panels.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/DailyTest.h"

using daily_test::Game;

namespace {

// Looks the panel up on each call, so after startMenu has loaded the gallery again the component
// comes from the scene now active.
GetArt& getArt(Game& game) { return *game.at("Canvas/Gallery/DailyPanel").getComponent<GetArt>(); }
// shown() is false both for a missing object and for an inactive one, so a false result here does
// not prove that the card exists.
bool offerShown(Game& game) { return game.shown("Canvas/Gallery/DailyPanel/Card"); }
bool logoShown(Game& game) { return game.shown("Canvas/Gallery/DailyPanel/Logo"); }
// Width of the outline image the panel shows: 10 + n for the n-th art of the series.
int pictureWidth(Game& game) {
    auto* image = game.at("Canvas/Gallery/DailyPanel/Card/Picture/Image").getComponent<engine::Image>();
    // 0 stands for a panel image without a sprite. It cannot be mistaken for an art of the series,
    // whose widths start at 11.
    return image->sprite() ? image->sprite()->texture()->width() : 0;
}

// Plays the offered picture of the day from the gallery to its win panel, then back to the gallery.
void playAndFinish(Game& game) {
    game.tap("Canvas/Gallery/DailyPanel/Card/Play");
    // The info panel opens only before the first completion, so the confirm is tapped only if it
    // is there. Later arts go straight to the level.
    if (game.shown("Popups/InfoPanel")) game.tap("Popups/InfoPanel/Card/Yes");
    game.until("Level");
    // The completion is counted when the win panel opens, so the level has to be finished before
    // InMenu leaves it.
    game.finishLevel();
    game.scene().find("Top Panel")->getComponent<Panels>()->InMenu();
    game.until("Menu");
    // The same ten frames as in startMenu: the daily panel needs 0.1 s in the new gallery before
    // its offer can be read.
    game.frames(10);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The offer across days: (day of the last completion, today, series position) -> what the gallery shows.

struct OfferCase {
    const char* label;
    // The day of the month followed by "+", without month or year: a completion on 12 March is
    // stored as "12+".
    const char* doneMark;  // "DayliTask"; "" when none
    const char* today;
    // How many arts of the series are done, which is also the zero-based index of the next one: 1
    // leads to the second art, 1002, whose outline is 12 wide.
    int lastDailyTask;
    bool offered;
    // Compared only when offered is true; the cases without an offer carry 0 as a filler.
    int picture;  // outline width of the offered art
};

class DailyOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(DailyOffer, ShowsTheNextArtUnlessOneWasFinishedTodayOrTheSeriesIsUsedUp) {
    const OfferCase& c = GetParam();
    Game game({.date = c.today});
    // Mark and position are stored before startMenu, because the panel makes its decision during
    // the frames that startMenu runs.
    game.prefs().setString("DayliTask", c.doneMark);
    DataProgress().LastDailyTask(c.lastDailyTask);
    game.startMenu();
    EXPECT_EQ(offerShown(game), c.offered);
    // Card and logo exclude each other: exactly one of them is visible once the panel has decided.
    EXPECT_EQ(logoShown(game), !c.offered);
    EXPECT_EQ(getArt(game).offered(), c.offered);
    if (c.offered) {
        EXPECT_EQ(pictureWidth(game), c.picture);
    }
}

// Only the day number is compared, so "5+" blocks 5 April even if it was stored in March, and 6
// April opens again. The number counts as a whole: "1+" does not block the 11th, and position 2
// then offers the third art, width 13. Position 3 lies past the last of the three arts and -1
// before the first, so neither yields an offer.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyOffer,
    ::testing::Values(OfferCase{"NewPlayer", "", "2026-03-12", 0, true, 11},
                      OfferCase{"DoneToday", "12+", "2026-03-12", 1, false, 0},
                      OfferCase{"DoneYesterday", "11+", "2026-03-12", 1, true, 12},
                      OfferCase{"DoneOnTheFifthClosedOnTheFifthOfNextMonth", "5+", "2026-04-05", 1, false, 0},
                      OfferCase{"DoneOnTheFifthOpenOnTheSixth", "5+", "2026-04-06", 1, true, 12},
                      OfferCase{"DoneOnTheFirstNotTheEleventh", "1+", "2026-03-11", 2, true, 13},
                      OfferCase{"SeriesUsedUp", "", "2026-03-12", 3, false, 0},
                      OfferCase{"DamagedCountOffersNothing", "", "2026-03-12", -1, false, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DailyArt, ComingBackToTheGalleryEndsDailyModeAndKeepsTheSameOffer) {
    Game game;
    // Stands for a return from a daily level that left its mode switched on; loading the gallery
    // has to clear it.
    game.prefs().setString("bonusLevel", "1001");
    DataProgress().LastDailyTask(1);
    game.startMenu();
    EXPECT_EQ(game.prefs().getString("bonusLevel"), "");
    EXPECT_EQ(pictureWidth(game), 12);
    // The position is still 1 and no day mark was stored, so the new date alone changes nothing.
    game.startMenuOn("2026-03-13");
    EXPECT_EQ(pictureWidth(game), 12) << "an unfinished daily art stays on offer day after day";
}

TEST(DailyArt, FirstPlayShowsTheInfoPanelWhoseConfirmOpensTheArtInDailyMode) {
    Game game;
    game.startMenu();
    game.tap("Canvas/Gallery/DailyPanel/Card/Play");
    EXPECT_TRUE(game.shown("Popups/InfoPanel"));
    // Gives a scene change time to happen, in case the tap had asked for one; checking at once
    // could miss it.
    game.frames(3);
    EXPECT_EQ(game.scene().name(), "Menu") << "the play control alone does not open the first daily art";
    game.tap("Popups/InfoPanel/Card/Later");
    EXPECT_FALSE(game.shown("Popups/InfoPanel"));

    game.tap("Canvas/Gallery/DailyPanel/Card/Play");
    game.tap("Popups/InfoPanel/Card/Yes");
    game.until("Level");
    // Both keys are needed: "level" selects the art to load and "bonusLevel" turns on daily mode.
    // For a gallery art the second one is empty.
    EXPECT_EQ(game.prefs().getString("bonusLevel"), "1001");
    EXPECT_EQ(game.prefs().getString("level"), "1001");
}

TEST(DailyArt, LaterDailyArtsOpenAtOnce) {
    Game game;
    // One completed art is enough to skip the info panel, and it makes 1002 the next in the
    // series.
    DataProgress().LastDailyTask(1);
    game.startMenu();
    game.tap("Canvas/Gallery/DailyPanel/Card/Play");
    EXPECT_FALSE(game.shown("Popups/InfoPanel"));
    game.until("Level");
    EXPECT_EQ(game.prefs().getString("bonusLevel"), "1002");
}

TEST(DailyArt, SeriesFollowsArtNumbersAndSkipsNamesThatAreNotNumbers) {
    Game game;
    // Written before startMenu so that the file is in the folder when the series is listed. Its
    // content is a valid art, which leaves the name as the only reason to skip it.
    daily_test::writeFile(game.h().app().services().resources().root() / "DailyTask/Json/extra.json",
                          daily_test::smallArt());
    game.startMenu();
    std::vector<std::string> names;
    for (const auto& a : getArt(game).arts) names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"1001", "1002", "1003"}));
}

TEST(DailyArt, MissingOutlineImageStillOffersTheArt) {
    Game game;
    // Only the outline goes; the art's JSON record stays, and the offer depends on that record.
    std::filesystem::remove(game.h().app().services().resources().root() / "DailyTask/ImageBlack/1001.png");
    game.startMenu();
    EXPECT_TRUE(offerShown(game));
    EXPECT_EQ(pictureWidth(game), 0);
}

// ---------------------------------------------------------------------------------------------
// Daily mode in the level.

TEST(DailyArt, FinishingRecordsTheDayMovesTheSeriesOnAndSavesNothing) {
    Game game;
    game.startMenu();
    const DataProgress before;
    // The amounts are taken as plain numbers before play, so the checks below measure exactly what
    // one completion adds.
    const int coins = before.Money(), fills = before.Fill();
    playAndFinish(game);

    EXPECT_EQ(game.prefs().getString("DayliTask"), "12+");
    EXPECT_EQ(DataProgress().LastDailyTask(), 1);
    // Bonus takes the day of the month, 12 for the default date 2026-03-12. The art's record
    // carries a coin reward too, so paying both would show up as 300 coins too many.
    EXPECT_EQ(DataProgress().Money(), coins + GetReward::Bonus(12).money) << "the day's bonus, not the art's 300";
    EXPECT_EQ(DataProgress().Fill(), fills + GetReward::Bonus(12).fill);
    EXPECT_FALSE(game.prefs().hasKey("1001")) << "a daily art keeps no state";
    EXPECT_FALSE(game.prefs().hasKey("1001.png"));
    EXPECT_TRUE(DataProgress().ObjNoFillArts().empty());
    EXPECT_TRUE(logoShown(game)) << "nothing more on offer on the 12th";

    // On the 13th the mark "12+" no longer matches, and position 1 selects the second art.
    game.startMenuOn("2026-03-13");
    EXPECT_TRUE(offerShown(game));
    EXPECT_EQ(pictureWidth(game), 12);
    game.tap("Canvas/Gallery/DailyPanel/Card/Play");
    EXPECT_FALSE(game.shown("Popups/InfoPanel")) << "after the first completion the art opens at once";
    game.until("Level");
}

TEST(DailyArt, LeavingUnfinishedSavesNothingAndKeepsTheOffer) {
    Game game;
    DataProgress().LastDailyTask(1);
    game.startMenu();
    game.tap("Canvas/Gallery/DailyPanel/Card/Play");
    game.until("Level");
    // Waits a second of frames so that the art has blocks before child(0) is used.
    game.frames(60);
    engine::SceneObject& art = *game.scene().findWithTag("art");
    // One painted block out of four: there is progress that could be saved, yet the art is not
    // finished.
    art.child(0).getComponent<Block>()->fill = true;
    // More than a second passes with the change in place, so a save made during play would be
    // noticed as well as one made on leaving.
    game.frames(70);
    game.scene().find("Top Panel")->getComponent<Panels>()->InMenu();
    game.until("Menu");
    game.frames(10);
    EXPECT_FALSE(game.prefs().hasKey("1002"));
    EXPECT_FALSE(game.prefs().hasKey("1002.png"));
    EXPECT_EQ(game.prefs().getString("bonusLevel"), "");
    EXPECT_EQ(game.prefs().getString("DayliTask"), "");
    EXPECT_EQ(DataProgress().LastDailyTask(), 1);
    EXPECT_EQ(pictureWidth(game), 12);
}

TEST(DailyArt, FinishingAGalleryArtLeavesTheSeriesAlone) {
    Game game;
    const int coins = DataProgress().Money();
    // The level is loaded without passing through the gallery, so the test itself sets both keys
    // that the gallery would otherwise have written.
    game.prefs().setString("level", "1");
    game.prefs().setString("bonusLevel", "");
    game.h().app().scenes().loadSceneNow("Level");
    game.finishLevel();
    EXPECT_EQ(game.prefs().getString("DayliTask"), "");
    EXPECT_EQ(DataProgress().LastDailyTask(), 0);
    EXPECT_EQ(DataProgress().Money(), coins + 300) << "the art's own reward, and no daily bonus";
}

TEST(DailyArt, TheWinPanelCarriesTheCompletionCheckAndTheBonus) {
    Game game;
    game.prefs().setString("level", "1");
    engine::Scene& level = game.h().app().scenes().loadSceneNow("Level");
    engine::SceneObject& win = *level.findByPath("Canvas/panelGameWin")->children().front();
    // An assertion rather than an expectation, because the pointer is dereferenced below.
    ASSERT_NE(win.getComponent<CheckPP>(), nullptr);
    EXPECT_NE(win.getComponent<GetReward>(), nullptr);
    EXPECT_TRUE(win.getComponent<CheckPP>()->progress);
}

TEST(DailyArt, ShowingTheWinPanelAgainCountsTheCompletionOnce) {
    Game game;
    game.prefs().setString("level", "1001");
    game.prefs().setString("bonusLevel", "1001");
    engine::Scene& level = game.h().app().scenes().loadSceneNow("Level");
    engine::SceneObject& win = *level.findByPath("Canvas/panelGameWin")->children().front();
    // Activating the panel is what counts the completion; no block is painted here. Hiding it in
    // between makes the second setActive(true) a real change of state. Counting twice would leave
    // the position at 2.
    win.setActive(true);
    win.setActive(false);
    win.setActive(true);
    EXPECT_EQ(DataProgress().LastDailyTask(), 1);
    EXPECT_EQ(game.prefs().getString("DayliTask"), "12+");
}
