// InterstitialAdMob: keeps one interstitial advert loaded.
//
// Ready() answers whether the held advert can be shown and, when it cannot,
// starts a new load. A closed or failed advert is replaced by a new load.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/sdk/AdsPlatform.h"

class InterstitialAdMob : public engine::Component {
public:
    void start() override;
    // Replaces the held advert by a new load.
    void LoadInterstitialAd();
    // True when an advert is held and can be shown; otherwise starts a load and answers false.
    bool Ready();
    // Shows the held advert (no scene test).
    void Show();

private:
    const std::string _adUnitId = TESSERA_AD_UNIT_INTERSTITIAL;
    std::optional<engine::AdHandle> _interstitialAd;
    std::uint64_t loadGeneration_ = 0;
};
