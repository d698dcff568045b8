// RewardedAdMob: keeps one rewarded advert loaded and shows it on request.
//
// The reward is paid when the player closes the advert (OnReward), whether or
// not the platform reported it as earned. After every close or failed show a
// new advert is requested; a failed load is not retried until the scene
// starts again.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/sdk/AdsPlatform.h"

class RewardedAdMob : public engine::Component {
public:
    engine::Event OnReward;

    void start() override;
    void onDisable() override;
    // Replaces the held advert by a new load.
    void LoadRewardedAd();
    // Shows the held advert if it can be shown; otherwise does nothing.
    void Show();
    // Whether an advert is held and can be shown now.
    bool CanShow() const;

private:
    void Reward();

    const std::string _adUnitId = TESSERA_AD_UNIT_REWARDED;
    std::optional<engine::AdHandle> rewardedAd;
    std::uint64_t loadGeneration_ = 0;
};
