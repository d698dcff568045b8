/*
 * Holds at most one interstitial and requests the next one from start, from the advert's close and
 * failure handlers, and from Ready when the held one cannot be shown. Load answers arrive through
 * a callback, so each is matched to the latest request before its advert is kept.
 */
#include "Scripts/Ads/InterstitialAdMob.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"

namespace {
engine::AdsPlatform& platform() { return engine::App::get().services().ads(); }
}  // namespace

void InterstitialAdMob::start() { LoadInterstitialAd(); }

void InterstitialAdMob::LoadInterstitialAd() {
    if (_interstitialAd) {
        platform().detachAll(*_interstitialAd);
        platform().destroy(*_interstitialAd);
        _interstitialAd.reset();
    }
    // With generation 2 requested before 1 answers, the first advert no longer matches and is
    // destroyed instead of replacing the newer one.
    const std::uint64_t generation = ++loadGeneration_;
    auto alive = aliveToken();
    platform().loadInterstitial(_adUnitId, [this, alive, generation](std::optional<engine::AdHandle> ad,
                                                                     std::optional<engine::AdError> error) {
        if (!ad) return;
        if (alive.expired() || generation != loadGeneration_ || error) {
            platform().destroy(*ad);
            return;
        }
        _interstitialAd = ad;
        platform().onClosed(*ad, [this, alive] {
            if (!alive.expired()) LoadInterstitialAd();
        });
        platform().onFailedToShow(*ad, [this, alive](const engine::AdError&) {
            if (!alive.expired()) LoadInterstitialAd();
        });
    });
}

bool InterstitialAdMob::Ready() {
    if (_interstitialAd && platform().canShow(*_interstitialAd)) return true;
    LoadInterstitialAd();
    return false;
}

void InterstitialAdMob::Show() {
    if (_interstitialAd) platform().showInterstitial(*_interstitialAd);
}
