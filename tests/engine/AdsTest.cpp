// The ads platforms: the scripted one tests drive, and the desktop's local cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/LocalAds.h"
#include "engine/sdk/ScriptedAds.h"

using engine::AdError;
using engine::AdErrorCode;
using engine::AdHandle;
using engine::AdKind;

namespace {

// What a load callback was given.
struct LoadAnswer {
    // On success the handle is set, on failure the error; the outer optional around LoadAnswer
    // tells whether any answer came at all.
    std::optional<AdHandle> ad;
    std::optional<AdError> error;
};

// A load callback that writes its answer into `into`.
engine::AdLoadCallback keepAnswer(std::optional<LoadAnswer>& into) {
    // Holds a reference, so the caller's optional must outlive the pending load. A second answer
    // overwrites the first.
    return [&into](std::optional<AdHandle> ad, std::optional<AdError> error) { into = LoadAnswer{ad, error}; };
}

// Loads one rewarded advert on a scripted platform and returns it.
AdHandle loadedRewarded(engine::ScriptedAds& ads) {
    // completeLoads() only queues the answer and update(0) delivers it, so both calls are needed
    // before the dereference. The handle is taken without a check, so the load has to succeed.
    std::optional<LoadAnswer> answer;
    ads.loadRewarded("unit-r", keepAnswer(answer));
    ads.completeLoads();
    ads.update(0);
    return *answer->ad;
}

AdHandle loadedInterstitial(engine::ScriptedAds& ads) {
    std::optional<LoadAnswer> answer;
    ads.loadInterstitial("unit-i", keepAnswer(answer));
    ads.completeLoads();
    ads.update(0);
    return *answer->ad;
}

}  // namespace

// Plays a whole loop: load, show, close, and load the next advert from inside the close handler.
// That handler destroys the advert whose notification is being delivered, yet the handler attached
// after it must still run.
TEST(ScriptedAds, RewardedCycleLoadsAgainFromTheCloseHandlerAndStillRunsLaterHandlers) {
    engine::ScriptedAds ads;
    std::optional<AdHandle> held;
    std::vector<std::string> log;
    std::function<void()> load = [&] {
        // held is emptied before the new request, so between the request and its answer there is
        // no stale handle to show.
        if (held) ads.destroy(*held);
        held.reset();
        ads.loadRewarded("unit-r", [&](std::optional<AdHandle> ad, std::optional<AdError> error) {
            if (ad && !error) held = ad;
        });
    };

    load();
    EXPECT_EQ(ads.pendingLoads(), 1u);
    ads.completeLoads();
    EXPECT_FALSE(held) << "answers wait for the next update";
    ads.update(0);
    ASSERT_TRUE(held);
    ASSERT_TRUE(ads.canShow(*held));

    const AdHandle shown = *held;
    ASSERT_TRUE(ads.showRewarded(shown, [&] { log.push_back("earned"); }));
    EXPECT_FALSE(ads.canShow(shown)) << "a shown advert cannot be shown again";
    ASSERT_TRUE(ads.showing());
    EXPECT_EQ(ads.showing()->handle, shown);
    ads.onClosed(shown, [&] { log.push_back("reload"); load(); });
    // Attached to prove it stays silent: a normal close must not reach the failure handlers.
    ads.onFailedToShow(shown, [&](const AdError&) { log.push_back("reload after failure"); load(); });
    ads.onClosed(shown, [&] { log.push_back("reward"); });

    ASSERT_TRUE(ads.closeShown());
    EXPECT_TRUE(log.empty());
    ads.update(0);

    EXPECT_EQ(log, (std::vector<std::string>{"reload", "reward"}));
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(held) << "the new advert is still loading";
    // One request comes from the first load() and one from the close handler; the second is not
    // completed, so it stays pending.
    EXPECT_EQ(ads.loadsRequested(AdKind::Rewarded), 2u);
    EXPECT_EQ(ads.pendingLoads(), 1u);
    EXPECT_FALSE(ads.find(shown)) << "the closed advert was destroyed";
}

// failLoads() returns how many loads it failed, and the error arrives on the next update like a
// normal answer. The load is then used up.
TEST(ScriptedAds, FailedLoadAnswersWithAnErrorAndLeavesNoAdvert) {
    engine::ScriptedAds ads;
    std::optional<LoadAnswer> answer;
    ads.loadInterstitial("unit-i", keepAnswer(answer));
    EXPECT_EQ(ads.failLoads(), 1u);
    ads.update(0);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ad);
    ASSERT_TRUE(answer->error);
    EXPECT_EQ(answer->error->code, AdErrorCode::NoFill);
    EXPECT_EQ(ads.pendingLoads(), 0u);
    EXPECT_EQ(ads.completeLoads(), 0u) << "a failed load cannot complete later";
}

TEST(ScriptedAds, LoadsCanBeResolvedByKind) {
    engine::ScriptedAds ads;
    std::optional<LoadAnswer> interstitial, rewarded;
    ads.loadInterstitial("unit-i", keepAnswer(interstitial));
    ads.loadRewarded("unit-r", keepAnswer(rewarded));
    // Naming a kind resolves that kind alone: of the two pending loads one is answered and the
    // interstitial stays pending.
    EXPECT_EQ(ads.completeLoads(AdKind::Rewarded), 1u);
    ads.update(0);
    EXPECT_FALSE(interstitial);
    ASSERT_TRUE(rewarded);
    EXPECT_TRUE(ads.canShow(*rewarded->ad));
    EXPECT_EQ(ads.pendingLoads(), 1u);
}

// A show that starts and then fails is told through onFailedToShow alone. The advert is spent even
// so, and the screen is free again.
TEST(ScriptedAds, FailedShowRunsFailureHandlersOnlyAndSpendsTheAdvert) {
    engine::ScriptedAds ads;
    const AdHandle ad = loadedInterstitial(ads);
    std::optional<AdError> failure;
    bool closed = false;
    ads.onClosed(ad, [&] { closed = true; });
    ads.onFailedToShow(ad, [&](const AdError& e) { failure = e; });
    ASSERT_TRUE(ads.showInterstitial(ad));
    ASSERT_TRUE(ads.failShow());
    ads.update(0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, AdErrorCode::ShowFailed);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(ads.canShow(ad));
    EXPECT_FALSE(ads.closeShown()) << "nothing is on screen any more";
}

// Each case makes a handle that must not show. The show returns false at once and queues nothing,
// so neither close, failure nor reward handlers run.
TEST(ScriptedAds, ShowingAnAdvertThatIsNotLoadedDoesNothing) {
    struct Case {
        const char* name;
        std::function<AdHandle(engine::ScriptedAds&)> prepare;
        bool rewarded;
    };
    const Case cases[] = {
        {"never handed out", [](engine::ScriptedAds&) { return AdHandle{999}; }, false},
        {"the empty handle", [](engine::ScriptedAds&) { return AdHandle{}; }, true},
        {"destroyed", [](engine::ScriptedAds& a) { AdHandle h = loadedInterstitial(a); a.destroy(h); return h; }, false},
        {"already shown and closed",
         [](engine::ScriptedAds& a) {
             AdHandle h = loadedInterstitial(a);
             a.showInterstitial(h);
             a.closeShown();
             a.update(0);
             return h;
         },
         false},
        {"a rewarded advert shown as an interstitial", [](engine::ScriptedAds& a) { return loadedRewarded(a); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScriptedAds ads;
        const AdHandle ad = c.prepare(ads);
        int notifications = 0;
        ads.onClosed(ad, [&] { ++notifications; });
        ads.onFailedToShow(ad, [&](const AdError&) { ++notifications; });
        const bool shown = c.rewarded ? ads.showRewarded(ad, [&] { ++notifications; }) : ads.showInterstitial(ad);
        ads.update(0);
        EXPECT_FALSE(shown);
        EXPECT_FALSE(ads.showing());
        EXPECT_EQ(notifications, 0);
    }
}

// The second show is accepted and fails later, unlike that of an advert that is not loaded, which
// returns false at once. The advert on screen is untouched, but the refused one is spent.
TEST(ScriptedAds, SecondAdvertWhileOneIsOnScreenFailsToShow) {
    engine::ScriptedAds ads;
    const AdHandle first = loadedInterstitial(ads);
    const AdHandle second = loadedRewarded(ads);
    std::optional<AdError> failure;
    ads.onFailedToShow(second, [&](const AdError& e) { failure = e; });
    ASSERT_TRUE(ads.showInterstitial(first));
    EXPECT_TRUE(ads.showRewarded(second, {})) << "taken up; the failure comes as a notification";
    // Relies on handlers running in the order they were attached: the first sets failure, then
    // this one adds to it. Run the other way round, it would dereference an empty optional.
    ads.onFailedToShow(second, [&](const AdError&) { failure->message += " (late handler)"; });
    ads.update(0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, AdErrorCode::AlreadyOnScreen);
    EXPECT_NE(failure->message.find("(late handler)"), std::string::npos)
        << "handlers attached right after the show still hear of the failure";
    EXPECT_EQ(ads.showing()->handle, first);
    EXPECT_FALSE(ads.canShow(second));
}

TEST(ScriptedAds, DetachedHandlersAndDestroyedAdvertsGetNoNotifications) {
    engine::ScriptedAds ads;
    const AdHandle ad = loadedInterstitial(ads);
    std::vector<std::string> log;
    // onClosed() returns a token that detach() takes to remove this one handler and leave the
    // second in place.
    const auto one = ads.onClosed(ad, [&] { log.push_back("one"); });
    ads.onClosed(ad, [&] { log.push_back("two"); });
    ads.detach(ad, one);
    ads.showInterstitial(ad);
    ads.closeShown();
    ads.update(0);
    EXPECT_EQ(log, (std::vector<std::string>{"two"}));

    // The close is already queued when destroy() runs, so destroying must also cancel
    // notifications on their way; the log keeps its single entry.
    const AdHandle next = loadedInterstitial(ads);
    ads.onClosed(next, [&] { log.push_back("next"); });
    ads.showInterstitial(next);
    ads.closeShown();
    ads.destroy(next);  // released before the close was delivered
    ads.update(0);
    EXPECT_EQ(log, (std::vector<std::string>{"two"}));

    const AdHandle third = loadedInterstitial(ads);
    ads.onClosed(third, [&] { log.push_back("third"); });
    ads.onFailedToShow(third, [&](const AdError&) { log.push_back("third failed"); });
    ads.detachAll(third);
    ads.showInterstitial(third);
    ads.failShow();
    ads.update(0);
    EXPECT_EQ(log, (std::vector<std::string>{"two"}));
}

TEST(ScriptedAds, AnswersPostedDuringAnUpdateWaitForTheNextOne) {
    engine::ScriptedAds ads;
    int initialised = 0;
    // The inner call is made while the update is delivering the outer answer. Holding it back
    // until the next update keeps a callback that posts again from looping for ever inside one
    // update.
    ads.initialise([&] {
        ++initialised;
        ads.initialise([&] { ++initialised; });
    });
    ads.update(0);
    EXPECT_EQ(initialised, 1);
    ads.update(0);
    EXPECT_EQ(initialised, 2);
    EXPECT_EQ(ads.initialiseCalls(), 2u);
}

TEST(ScriptedAds, EarnedRewardIsDeliveredOnceForTheRewardedAdvertOnScreen) {
    engine::ScriptedAds ads;
    const AdHandle ad = loadedRewarded(ads);
    int earned = 0;
    ads.showRewarded(ad, [&] { ++earned; });
    // Both calls report true because the rewarded advert is on screen, but the reward is paid
    // once.
    EXPECT_TRUE(ads.earnReward());
    EXPECT_TRUE(ads.earnReward());
    ads.update(0);
    EXPECT_EQ(earned, 1);
}

// --- LocalAds ---------------------------------------------------------------

TEST(LocalAds, LoadAnswersAfterAboutASecond) {
    engine::LocalAds ads;
    std::optional<LoadAnswer> answer;
    ads.loadInterstitial("unit-i", keepAnswer(answer));
    // 0.5 + 0.49 = 0.99 s is just short of the second; 0.02 more makes 1.01 and the answer comes.
    ads.update(0.5);
    ads.update(0.49);
    EXPECT_FALSE(answer);
    ads.update(0.02);
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->ad);
    EXPECT_FALSE(answer->error);
    EXPECT_TRUE(ads.canShow(*answer->ad));
}

TEST(LocalAds, BadFrameTimesDoNotAdvanceLoads) {
    engine::LocalAds ads;
    std::optional<LoadAnswer> answer;
    ads.loadRewarded("unit-r", keepAnswer(answer));
    // A negative step must not lengthen the wait and a NaN must not spoil the running total: a
    // plain 1.0 s afterwards is still enough. Counting the -5 would leave the total at -4.
    ads.update(-5);
    ads.update(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(answer);
    ads.update(1.0);
    EXPECT_TRUE(answer);
}

namespace {

// Which of `count` loads got an advert, on a platform with `rate` and `seed`.
std::vector<bool> fills(double rate, std::uint64_t seed, int count) {
    // All loads are started before the single update, so update(1.0) answers the lot and out gets
    // one entry per load.
    engine::LocalAds ads({.loadSeconds = 1.0, .closeDelaySeconds = 3.0, .fillRate = rate, .seed = seed});
    std::vector<bool> out;
    for (int i = 0; i < count; ++i)
        ads.loadInterstitial("unit-i", [&](std::optional<AdHandle> ad, std::optional<AdError>) { out.push_back(ad.has_value()); });
    ads.update(1.0);
    return out;
}

}  // namespace

TEST(LocalAds, FillRateDecidesTheShareOfLoadsThatGetAnAdvertRepeatablyForASeed) {
    struct Case { double rate; int least; int most; };
    // Rates outside 0 to 1 act like the nearest end: -3 fills none and 7 fills all. The middle
    // ranges leave room for chance: 0.5 of 400 is 200, allowed 160 to 240; 0.1 gives 40, allowed
    // 20 to 65.
    const Case cases[] = {{0.0, 0, 0}, {1.0, 400, 400}, {0.5, 160, 240}, {0.1, 20, 65}, {-3.0, 0, 0}, {7.0, 400, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const auto got = fills(c.rate, 42, 400);
        ASSERT_EQ(got.size(), 400u);
        const auto filled = std::count(got.begin(), got.end(), true);
        EXPECT_GE(filled, c.least);
        EXPECT_LE(filled, c.most);
    }
    EXPECT_EQ(fills(0.5, 7, 64), fills(0.5, 7, 64));
    EXPECT_NE(fills(0.5, 7, 64), fills(0.5, 8, 64));
}

TEST(LocalAds, CardCountsDownBeforeItsCloseControlWorks) {
    engine::LocalAds ads;
    std::optional<LoadAnswer> answer;
    ads.loadInterstitial("unit-i", keepAnswer(answer));
    ads.update(1.0);
    const AdHandle ad = *answer->ad;
    bool closed = false;
    ads.onClosed(ad, [&] { closed = true; });
    EXPECT_FALSE(ads.showing());
    ASSERT_TRUE(ads.showInterstitial(ad));

    ASSERT_TRUE(ads.showing());
    EXPECT_EQ(ads.showing()->kind, AdKind::Interstitial);
    EXPECT_FALSE(ads.showing()->title.empty());
    EXPECT_EQ(ads.showing()->closeCountdown, 3);
    EXPECT_FALSE(ads.showing()->closeAvailable);
    EXPECT_FALSE(ads.close());

    // The countdown rounds up: 3 - 1.2 leaves 1.8 s, shown as 2. After 1.9 more, 3.1 s have
    // passed, so it reads 0 and close() works.
    ads.update(1.2);
    EXPECT_EQ(ads.showing()->closeCountdown, 2);
    ads.update(1.9);
    EXPECT_TRUE(ads.showing()->closeAvailable);
    EXPECT_EQ(ads.showing()->closeCountdown, 0);
    ASSERT_TRUE(ads.close());
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(closed) << "the close is delivered at the next update";
    ads.update(0.016);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ads.canShow(ad));
}

TEST(LocalAds, RewardedCardEarnsItsRewardWhenTheCountdownEndsBeforeTheClose) {
    engine::LocalAds ads({.loadSeconds = 0.5, .closeDelaySeconds = 2.0, .fillRate = 1.0, .seed = 1});
    std::optional<LoadAnswer> answer;
    ads.loadRewarded("unit-r", keepAnswer(answer));
    ads.update(0.5);
    std::vector<std::string> log;
    ads.onClosed(*answer->ad, [&] { log.push_back("closed"); });
    ads.showRewarded(*answer->ad, [&] { log.push_back("earned"); });
    // 1.0 of 2.0 s has passed, so nothing is earned; the next second ends the countdown and the
    // reward comes in that same update, without waiting for the close.
    ads.update(1.0);
    EXPECT_TRUE(log.empty());
    ads.update(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"earned"}));
    ads.close();
    ads.update(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"earned", "closed"}));
}

TEST(LocalAds, ASecondShowDoesNotRestartTheCardOnScreen) {
    engine::LocalAds ads;
    std::vector<AdHandle> loaded;
    for (int i = 0; i < 2; ++i)
        ads.loadInterstitial("unit-i", [&](std::optional<AdHandle> ad, std::optional<AdError>) { loaded.push_back(*ad); });
    ads.update(1.0);
    ASSERT_EQ(loaded.size(), 2u);
    ads.showInterstitial(loaded[0]);
    // 2.5 + 0.6 = 3.1 s passes the 3 s delay only if the second show leaves the countdown alone.
    // Had it restarted, 2.4 s would remain and the close would be refused.
    ads.update(2.5);
    ads.showInterstitial(loaded[1]);
    ads.update(0.6);
    EXPECT_EQ(ads.showing()->closeCountdown, 0);
    EXPECT_TRUE(ads.close());
}

TEST(LocalAds, DestroyingTheAdvertOnScreenTakesTheCardAway) {
    engine::LocalAds ads;
    std::optional<LoadAnswer> answer;
    ads.loadInterstitial("unit-i", keepAnswer(answer));
    ads.update(1.0);
    ads.showInterstitial(*answer->ad);
    // Destroying needs no close first: the card goes at once, without an update, and a later
    // close() has nothing to act on.
    ads.destroy(*answer->ad);
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(ads.close());
}
