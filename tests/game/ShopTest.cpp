// The shop: prices against the coins, the rewarded advert, the coin label and closing.
#include <gtest/gtest.h>

#include "Scripts/Bonus/Bonus.h"
#include "Scripts/Save/DataProgress.h"
#include "Scripts/UI/Shop.h"
#include "engine/sdk/ScriptedAds.h"
#include "engine/ui/Text.h"
#include "game/LevelTest.h"

using level_test::LevelRun;

namespace {

// The order must match the values of Bonus::kBomb, kBigBrush and kNumberFill, because the tests
// index this array and Shop::kPrices with the same number.
const char* const kRows[] = {"Canvas/Shop/Card/Bomb", "Canvas/Shop/Card/BigBrush", "Canvas/Shop/Card/NumberFill"};

std::string coinLabel(LevelRun& run) { return run.at("Canvas/Shop/Card/Coins/Amount").getComponent<engine::Text>()->text(); }
// The counter text lies two levels below the i-th button of the bar, and i uses the same booster
// numbering.
std::string barCounter(LevelRun& run, int i) {
    return run.at("Canvas/Bonus Panel").child(static_cast<std::size_t>(i)).child(0).child(0)
        .getComponent<engine::Text>()->text();
}
// Shows the shop directly, without a tap on the bar, and runs one frame before anything is read or
// tapped.
void openShop(LevelRun& run) {
    run.at("Canvas/Shop").setActive(true);
    run.frames();
}

struct BuyCase {
    int booster;
    int coins;
    bool bought;
};
class ShopBuy : public ::testing::TestWithParam<BuyCase> {};

TEST_P(ShopBuy, BuysOnlyWithEnoughCoins) {
    const BuyCase c = GetParam();
    LevelRun run;
    run.untilLoaded();
    // Sets the balance rather than adding to it, and does so before the shop opens, so the label
    // shows the new amount at once.
    DataProgress{}.Money(c.coins);
    openShop(run);
    EXPECT_EQ(coinLabel(run), std::to_string(c.coins));
    run.tap(run.centreOf(kRows[c.booster]));
    const int price = Shop::kPrices[static_cast<std::size_t>(c.booster)];
    const DataProgress after;
    EXPECT_EQ(after.Money(), c.bought ? c.coins - price : c.coins);
    // A new game starts with three of each booster. A purchase raises the chosen one to 4, and the
    // other two must stay at 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bonus::Count(after, i), i == c.booster && c.bought ? 4 : 3) << i;
    EXPECT_EQ(coinLabel(run), std::to_string(after.Money()));
}
// Each price is tried from both sides: one coin short is refused, and the exact amount is accepted
// and leaves 0. For the bomb that means 149 and 150.
INSTANTIATE_TEST_SUITE_P(Prices, ShopBuy,
                         ::testing::Values(BuyCase{Bonus::kBomb, 149, false}, BuyCase{Bonus::kBomb, 150, true},
                                           BuyCase{Bonus::kBigBrush, 99, false}, BuyCase{Bonus::kBigBrush, 100, true},
                                           BuyCase{Bonus::kNumberFill, 129, false},
                                           BuyCase{Bonus::kNumberFill, 130, true}));

TEST(Shop, NoneLeftOpensItAndThePurchaseShowsOnTheBarWhenClosed) {
    LevelRun run;
    run.untilLoaded();
    DataProgress{}.Bomb(0);
    // The count was changed behind the bar's back, so the bar has to be told to read it again
    // before the tap.
    run.at("Canvas/Bonus Panel").getComponent<Bonus>()->UpdateText();
    run.tap(run.centreOf("Canvas/Bonus Panel/Bomb"));
    ASSERT_TRUE(run.at("Canvas/Shop").activeSelf());
    EXPECT_EQ(coinLabel(run), "700");
    run.tap(run.centreOf(kRows[Bonus::kBomb]));
    // 700 coins less the bomb's 150. The shop's own label follows at once, unlike the bar behind
    // it.
    EXPECT_EQ(coinLabel(run), "550");
    EXPECT_EQ(barCounter(run, Bonus::kBomb), "+");  // refreshed when the shop closes
    run.tap(run.centreOf("Canvas/Shop/Card/Close"));
    EXPECT_FALSE(run.at("Canvas/Shop").activeSelf());
    EXPECT_EQ(barCounter(run, Bonus::kBomb), "1");
    // Tapping the empty bomb button opened the shop but must not leave the bomb selected
    // afterwards.
    EXPECT_EQ(run.at("Canvas/Bonus Panel").getComponent<Bonus>()->activeBonus, Bonus::kNone);
}

TEST(Shop, RewardedAdvertGivesOneOfEach) {
    LevelRun run;
    run.untilLoaded();
    // The cast is unchecked and relies on the headless app running with ScriptedAds, which lets
    // the test decide when an advert loads and closes.
    auto& ads = static_cast<engine::ScriptedAds&>(run.h().app().services().ads());
    openShop(run);
    run.tap(run.centreOf("Canvas/Shop/Card/Ad"));  // nothing loaded yet: nothing happens
    EXPECT_FALSE(ads.showing().has_value());
    ads.completeLoads();
    run.frames(2);
    run.tap(run.centreOf("Canvas/Shop/Card/Ad"));
    ASSERT_TRUE(ads.showing().has_value());
    // The counts are read after the advert has closed and two frames have run. Coins stay at 700,
    // because the reward consists of boosters alone.
    ASSERT_TRUE(ads.closeShown());
    run.frames(2);
    const DataProgress after;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bonus::Count(after, i), 4) << i;
    EXPECT_EQ(after.Money(), 700);
    // The save already holds 4, but the bar keeps showing 3 until the shop closes.
    EXPECT_EQ(barCounter(run, Bonus::kBigBrush), "3");
    run.tap(run.centreOf("Canvas/Shop/Card/Close"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(barCounter(run, i), "4") << i;
}

}  // namespace
