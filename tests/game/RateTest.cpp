// The rating prompt: counting starts on distinct days, decline, high and low
// ratings, the stars' looks and the store link.
#include <gtest/gtest.h>

#include "Components/Rate/GoogleRate.h"
#include "Components/Rate/Rate.h"
#include "engine/ui/Image.h"
#include "game/DailyTest.h"

using daily_test::Game;

namespace {

bool canvasShown(Game& game) { return game.shown("RateCanvas"); }
Rate& rate(Game& game) { return *game.at("RateCanvas/StarPanel").getComponent<Rate>(); }

// Starts the gallery on each day in turn; returns on which starts the canvas opened.
std::vector<bool> startOn(Game& game, std::initializer_list<const char*> dates) {
    std::vector<bool> opened;
    // The same game is kept across the starts, so the count in its preferences carries from one
    // date to the next. The result has one entry per date, repeats included.
    for (const char* d : dates) {
        game.startMenuOn(d);
        opened.push_back(canvasShown(game));
    }
    return opened;
}

}  // namespace

TEST(RatePrompt, OpensOnTheThirdDistinctDayAndStartsOnOneDayCountOnce) {
    Game game;
    // The second 2026-03-01 adds nothing, and neither does 2026-04-02 straight after 2026-03-02:
    // had it counted, it would have been the third and opened the canvas. So 2026-03-03 is the
    // third.
    EXPECT_EQ(startOn(game, {"2026-03-01", "2026-03-01", "2026-03-02", "2026-04-02", "2026-03-03"}),
              (std::vector<bool>{false, false, false, false, true}));
    // Opening the canvas already resets the count, before the player answers.
    EXPECT_EQ(game.prefs().getInt("countDateOpenApp"), 0);
    EXPECT_EQ(startOn(game, {"2026-03-04", "2026-03-05", "2026-03-06"}), (std::vector<bool>{false, false, true}))
        << "and again every third counted day";
}

TEST(RatePrompt, DecliningStartsTheCountAgain) {
    Game game;
    startOn(game, {"2026-03-01", "2026-03-02", "2026-03-03"});
    ASSERT_TRUE(canvasShown(game));
    game.tap("RateCanvas/StarPanel/Card/No");
    EXPECT_FALSE(canvasShown(game));
    EXPECT_EQ(game.prefs().getInt("countDateOpenApp"), 0);
    // Declining only postpones the prompt: three more counted days open it again, whereas a low
    // rating ends it.
    EXPECT_EQ(startOn(game, {"2026-03-04", "2026-03-05", "2026-03-06"}), (std::vector<bool>{false, false, true}));
}

// One answer and its outcome. The stars value is both the star to tap and the rating expected on
// the panel; rateAfter is 0 while prompting goes on and 1 once it has ended.
struct RatingCase {
    const char* label;
    int stars;  // 0: none pressed
    bool followUp;
    int rateAfter;
    bool asksAgain;
};

class RatingAnswer : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingAnswer, HighRatingsLeadToTheStoreAndLowOnesEndThePrompting) {
    const RatingCase& c = GetParam();
    Game game;
    startOn(game, {"2026-03-01", "2026-03-02", "2026-03-03"});
    ASSERT_TRUE(canvasShown(game));
    // With 0 no star is tapped, so the rating stays 0 and Yes is handled like a low rating.
    if (c.stars > 0) game.tap("RateCanvas/StarPanel/Card/Stars/Star" + std::to_string(c.stars));
    EXPECT_EQ(rate(game).rate, c.stars);
    game.tap("RateCanvas/StarPanel/Card/Yes");
    EXPECT_EQ(game.shown("RateCanvas/androidPanel"), c.followUp);
    EXPECT_EQ(game.shown("RateCanvas/StarPanel"), false);
    // The star panel closes either way; the canvas stays up only to hold the follow-up.
    EXPECT_EQ(canvasShown(game), c.followUp);
    EXPECT_EQ(DataProgress().Rate(), c.rateAfter);
    // Only the third start matters, since the count began again from 0 when the canvas opened.
    EXPECT_EQ(startOn(game, {"2026-03-04", "2026-03-05", "2026-03-06"}).back(), c.asksAgain);
}

// Three and Four sit on either side of the threshold. The labels become test names, so they must
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Stars, RatingAnswer,
                         ::testing::Values(RatingCase{"Five", 5, true, 0, true}, RatingCase{"Four", 4, true, 0, true},
                                           RatingCase{"Three", 3, false, 1, false},
                                           RatingCase{"Two", 2, false, 1, false},
                                           RatingCase{"None", 0, false, 1, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RatePrompt, StarsUpToTheChosenOneAreOpaqueTheRestHalfTransparent) {
    Game game;
    startOn(game, {"2026-03-01", "2026-03-02", "2026-03-03"});
    game.tap("RateCanvas/StarPanel/Card/Stars/Star3");
    std::vector<float> alpha;
    for (auto& star : rate(game).stars) alpha.push_back(star->color().a);
    EXPECT_EQ(alpha, (std::vector<float>{1, 1, 1, 0.5f, 0.5f}));
    // Unchosen stars are dimmed through alpha alone; their red channel stays full.
    for (auto& star : rate(game).stars) EXPECT_EQ(star->color().r, 1.0f);
}

TEST(RatePrompt, StoreControlOpensTheStorePageAndClosesTheFollowUp) {
    Game game;
    startOn(game, {"2026-03-01", "2026-03-02", "2026-03-03"});
    game.tap("RateCanvas/StarPanel/Card/Stars/Star5");
    game.tap("RateCanvas/StarPanel/Card/Yes");
    game.tap("RateCanvas/androidPanel/Store");
    EXPECT_FALSE(game.shown("RateCanvas/androidPanel"));
    // Built from the running game's package id and platform flag, so the expectation holds on
    // phone and desktop builds.
    const std::string expected = GoogleRate::StoreAddress(game.system().packageId(), GoogleRate::kDesktop);
    EXPECT_EQ(game.system().openedUrls(), (std::vector<std::string>{expected}));
}

TEST(RatePrompt, StoreAddressIsTheAndroidStoreOnAPhoneAndTheWebPageOnADesktop) {
    EXPECT_EQ(GoogleRate::StoreAddress("org.tessera.colorbynumber", false),
              "market://details?id=org.tessera.colorbynumber");
    EXPECT_EQ(GoogleRate::StoreAddress("org.tessera.colorbynumber", true), GoogleRate::WebPage());
    EXPECT_TRUE(GoogleRate::WebPage().starts_with("https://"));
}

TEST(RatePrompt, FollowUpCanBeLeftWithoutOpeningAnything) {
    Game game;
    startOn(game, {"2026-03-01", "2026-03-02", "2026-03-03"});
    game.tap("RateCanvas/StarPanel/Card/Stars/Star4");
    game.tap("RateCanvas/StarPanel/Card/Yes");
    game.tap("RateCanvas/androidPanel/Close");
    EXPECT_FALSE(canvasShown(game));
    // Yes on a high rating only shows the follow-up; no address is opened until Store is tapped.
    EXPECT_TRUE(game.system().openedUrls().empty());
}
