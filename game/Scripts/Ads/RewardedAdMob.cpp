/*
 * Keeps a rewarded advert loaded, shows it on request and raises OnReward when it closes. Each
 * load carries a generation number, so only the answer to the latest request becomes the held
 * advert.
 */
#include "Scripts/Ads/RewardedAdMob.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"

namespace {
engine::AdsPlatform& platform() { return engine::App::get().services().ads(); }
}  // namespace

void RewardedAdMob::start() { LoadRewardedAd(); }

void RewardedAdMob::onDisable() { OnReward.clear(); }

void RewardedAdMob::LoadRewardedAd() {
    if (rewardedAd) {
        platform().destroy(*rewardedAd);
        rewardedAd.reset();
    }
    const std::uint64_t generation = ++loadGeneration_;
    auto alive = aliveToken();
    platform().loadRewarded(_adUnitId, [this, alive, generation](std::optional<engine::AdHandle> ad,
                                                                 std::optional<engine::AdError> error) {
        if (!ad) return;
        // An answer for this component's latest request; anything else is released at once.
        if (alive.expired() || generation != loadGeneration_ || error) {
            platform().destroy(*ad);
            return;
        }
        rewardedAd = ad;
    });
}

bool RewardedAdMob::CanShow() const { return rewardedAd && platform().canShow(*rewardedAd); }

void RewardedAdMob::Show() {
    if (!CanShow()) return;
    // Copies the handle, so the calls below do not depend on rewardedAd, which LoadRewardedAd
    // resets.
    const engine::AdHandle ad = *rewardedAd;
    // Handlers are attached only after the platform accepts the show. A refused attempt therefore
    // adds none, and repeated attempts cannot stack reward handlers on the same advert.
    if (!platform().showRewarded(ad, [] {})) return;
    auto alive = aliveToken();
    platform().onClosed(ad, [this, alive] {
        if (!alive.expired()) LoadRewardedAd();
    });
    platform().onFailedToShow(ad, [this, alive](const engine::AdError&) {
        if (!alive.expired()) LoadRewardedAd();
    });
    platform().onClosed(ad, [this, alive] {
        if (!alive.expired()) Reward();
    });
}

void RewardedAdMob::Reward() { OnReward.raise(); }
