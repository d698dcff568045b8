// Ads: the advert service the rest of the game talks to.
//
// Sits on the same object as RewardedAdMob and InterstitialAdMob. The shop and
// the gallery's ads panel subscribe to OnReward before they play a rewarded
// advert; interstitials are shown only in the level scene.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class RewardedAdMob;
class InterstitialAdMob;

class Ads : public engine::Component {
public:
    engine::Event OnReward;

    void start() override;
    void onDisable() override;
    // True when a rewarded advert is loaded and can be shown now. Starts no load.
    bool ReadyRewarded() const;
    // Shows the rewarded advert if one can be shown; otherwise nothing happens.
    void PlayRewarded();
    // The interstitial's readiness (asking starts a load when none is ready).
    bool ReadyInterstitial();
    // Shows the loaded interstitial, only in the scene "Level".
    void Interstitial();

    RewardedAdMob* rewarded() const { return rewardedAdMob; }
    InterstitialAdMob* interstitial() const { return interstitialAdMob; }

private:
    void VideoReward();
    RewardedAdMob* rewardedAdMob = nullptr;
    InterstitialAdMob* interstitialAdMob = nullptr;
};
