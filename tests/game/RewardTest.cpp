// The day-of-month bonus of the picture of the day, shown in the gallery and
// paid in the level; the every-day badge and the one-time hint.
#include <gtest/gtest.h>

#include "Components/DailyTask/GetReward.h"
#include "Components/Helper/HelperSave.h"
#include "Scripts/UI/Top/Panels.h"
#include "engine/ui/Text.h"
#include "game/DailyTest.h"

using daily_test::Game;

namespace {

struct RewardCase {
    int day;
    GetReward::DayBonus bonus;  // coins, bombs, number fills, big brushes
};

// Single digits get a leading zero, so day 5 gives "2026-03-05". March has 31 days, which makes
// every day from 1 to 31 a real date.
std::string dateOf(int day) { return "2026-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day); }

// What the gallery's bonus row shows: 0 for a hidden item.
GetReward::DayBonus shownBonus(Game& game) {
    // A hidden item counts as 0 without its text being read. The coin amount sits on the item's
    // first child, while the boosters keep theirs one level deeper, which is what nested selects.
    // std::stoi throws if the text does not start with a number.
    auto amount = [&](const char* item, bool nested) {
        const std::string path = std::string("Canvas/Gallery/DailyPanel/Card/Bonus/") + item;
        if (!game.shown(path)) return 0;
        engine::SceneObject& o = nested ? game.at(path).child(0).child(0) : game.at(path).child(0);
        return std::stoi(o.getComponent<engine::Text>()->text());
    };
    return {amount("Money", false), amount("Bomb", true), amount("Fill", true), amount("BigBrush", true)};
}

// Builds a new DataProgress on each call, so two calls around a level give a before and an after
// to subtract.
GetReward::DayBonus owned() {
    DataProgress p;
    return {p.Money(), p.Bomb(), p.Fill(), p.BigBrush()};
}

}  // namespace

class DayReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(DayReward, RulesGiveTheDaysBonus) { EXPECT_EQ(GetReward::Bonus(GetParam().day), GetParam().bonus); }

TEST_P(DayReward, GalleryShowsExactlyThePaidItems) {
    const RewardCase& c = GetParam();
    // The date is fixed before the menu starts, since the bonus row depends on the day of the
    // month.
    Game game({.date = dateOf(c.day)});
    game.startMenu();
    EXPECT_EQ(shownBonus(game), c.bonus);
}

TEST_P(DayReward, FinishingTheDailyArtPaysTheBonus) {
    const RewardCase& c = GetParam();
    Game game({.date = dateOf(c.day)});
    // The same id under "level" and "bonusLevel" makes this a daily run. Both must be stored
    // before the scene loads. The gallery test below sets "level" alone and gets the normal
    // payment.
    game.prefs().setString("level", "1001");
    game.prefs().setString("bonusLevel", "1001");
    const GetReward::DayBonus start = owned();
    game.h().app().scenes().loadSceneNow("Level");
    game.finishLevel();
    const GetReward::DayBonus now = owned();
    // Day 2 shows the difference best: its bonus is 200 coins, and adding the art's own 300 would
    // give 500.
    EXPECT_EQ(now.money - start.money, c.bonus.money) << "the art's own 300 coins are not paid in daily mode";
    EXPECT_EQ(now.bomb - start.bomb, c.bonus.bomb);
    EXPECT_EQ(now.fill - start.fill, c.bonus.fill);
    EXPECT_EQ(now.bigBrush - start.bigBrush, c.bonus.bigBrush);
}

// The days cover coins alone, brushes alone, bombs alone and several mixtures. The lambda names
// the cases Day1, Day12 and so on, and these names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Days, DayReward,
                         ::testing::Values(RewardCase{1, {400, 0, 2, 0}}, RewardCase{2, {200, 0, 0, 0}},
                                           RewardCase{3, {0, 0, 0, 2}}, RewardCase{5, {0, 2, 0, 0}},
                                           RewardCase{12, {300, 0, 2, 2}}, RewardCase{20, {500, 1, 1, 0}},
                                           RewardCase{30, {300, 1, 0, 2}}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day); });

// Runs over all 31 days, so a day without a rule of its own would show up as a sum of 0.
TEST(Reward, EveryDayOfTheMonthPaysSomething) {
    for (int d = 1; d <= 31; ++d) {
        const auto b = GetReward::Bonus(d);
        EXPECT_GT(b.money + b.bomb + b.fill + b.bigBrush, 0) << "day " << d;
    }
}

TEST(Reward, FinishingAGalleryArtPaysNoDailyBonus) {
    // Day 12 would add 300 coins, 2 fills and 2 big brushes. If its bonus leaked into a gallery
    // run, the coins would rise by 600 instead of 300 and both counts would change.
    Game game({.date = dateOf(12)});
    game.prefs().setString("level", "1");
    const GetReward::DayBonus start = owned();
    game.h().app().scenes().loadSceneNow("Level");
    game.finishLevel();
    const GetReward::DayBonus now = owned();
    EXPECT_EQ(now.money - start.money, 300);
    EXPECT_EQ(now.fill, start.fill);
    EXPECT_EQ(now.bigBrush, start.bigBrush);
}

// ---------------------------------------------------------------------------------------------
// The every-day badge: once per new day of the month.

TEST(Reward, EveryDayBadgeOpensOnTheFirstStartOfEachNewDayOfTheMonth) {
    // One Game serves all four starts, so what an earlier start stored is still there for the next
    // one.
    Game game;
    const char* badge = "Canvas/Gallery/DailyPanel/Card/NewDay";
    game.startMenuOn("2026-03-12");
    EXPECT_TRUE(game.shown(badge)) << "first start ever";
    EXPECT_EQ(game.prefs().getInt("newDay"), 12);
    game.startMenuOn("2026-03-12");
    EXPECT_FALSE(game.shown(badge)) << "second start on the same day";
    // The stored value is the bare day number 12, so 12 April cannot be told from 12 March. The
    // badge returns on the 13th because 13 differs from 12.
    game.startMenuOn("2026-04-12");
    EXPECT_FALSE(game.shown(badge)) << "same day of the next month, no start in between";
    game.startMenuOn("2026-04-13");
    EXPECT_TRUE(game.shown(badge));
}

// ---------------------------------------------------------------------------------------------
// The hint: shown until it is closed once.

TEST(Reward, ClosingTheHintRemovesItFromEveryLaterStart) {
    Game game;
    game.startMenu();
    ASSERT_TRUE(game.shown("Canvas/HintPanel"));
    // A start alone does not use the hint up. Closing it stores oneHelp = 1, and from then on the
    // panel is absent from the scene, not merely hidden.
    game.startMenu();
    EXPECT_TRUE(game.shown("Canvas/HintPanel")) << "not closed yet";
    game.tap("Canvas/HintPanel/Close");
    EXPECT_EQ(game.scene().findByPath("Canvas/HintPanel"), nullptr);
    EXPECT_EQ(game.prefs().getInt("oneHelp"), 1);
    game.startMenu();
    EXPECT_EQ(game.scene().findByPath("Canvas/HintPanel"), nullptr);
}
