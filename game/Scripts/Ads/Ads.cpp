/*
 * Forwards advert requests to the two components found on its own object in start, and re-raises
 * the rewarded one's event as its own OnReward. When a component was not found, its readiness
 * query answers false and its show call does nothing.
 */
#include "Scripts/Ads/Ads.h"

#include "Scripts/Ads/InterstitialAdMob.h"
#include "Scripts/Ads/RewardedAdMob.h"
#include "engine/core/Scene.h"

void Ads::start() {
    rewardedAdMob = object().getComponent<RewardedAdMob>();
    interstitialAdMob = object().getComponent<InterstitialAdMob>();
    if (rewardedAdMob) rewardedAdMob->OnReward.subscribe(this, [this] { VideoReward(); });
}

void Ads::onDisable() { OnReward.clear(); }

bool Ads::ReadyRewarded() const { return rewardedAdMob && rewardedAdMob->CanShow(); }

void Ads::PlayRewarded() {
    if (rewardedAdMob) rewardedAdMob->Show();
}

bool Ads::ReadyInterstitial() { return interstitialAdMob && interstitialAdMob->Ready(); }

void Ads::Interstitial() {
    if (interstitialAdMob && scene().name() == "Level") interstitialAdMob->Show();
}

void Ads::VideoReward() {
    if (OnReward.hasSubscribers()) OnReward.raise();
}
