// Ads platform driven by hand, for tests and headless scripts.
//
// What it must do: behave like the real platform, but nothing happens on its
// own: loads stay pending, and adverts stay on screen, until the test says
// `completeLoads()`, `failLoads()`, `closeShown()`, `earnReward()` or
// `failShow()`. Like every ads platform the answers and notifications these
// cause arrive at the next `update()`.
// How it works: the adverts live in an `AdBook`; this class only counts the
// requests and resolves them when told.
#pragma once
#include <cstddef>
#include <optional>

#include "engine/sdk/AdBook.h"
#include "engine/sdk/AdsPlatform.h"

namespace engine {

class ScriptedAds final : public AdsPlatform {
public:
    void initialise(std::function<void()> done) override;
    void loadInterstitial(std::string_view unitId, AdLoadCallback done) override;
    void loadRewarded(std::string_view unitId, AdLoadCallback done) override;
    bool canShow(AdHandle ad) const override { return book_.canShow(ad); }
    bool showInterstitial(AdHandle ad) override;
    bool showRewarded(AdHandle ad, std::function<void()> earned) override;
    AdHandlerId onClosed(AdHandle ad, AdClosedHandler h) override { return book_.onClosed(ad, std::move(h)); }
    AdHandlerId onFailedToShow(AdHandle ad, AdFailedHandler h) override { return book_.onFailedToShow(ad, std::move(h)); }
    void detach(AdHandle ad, AdHandlerId h) override { book_.detach(ad, h); }
    void detachAll(AdHandle ad) override { book_.detachAll(ad); }
    void destroy(AdHandle ad) override { book_.destroy(ad); }
    // Delivers what the test's last commands caused; time plays no part here.
    void update(double seconds) override;

    // Every pending load (of `kind`, or of both kinds) succeeds; returns how many.
    std::size_t completeLoads(std::optional<AdKind> kind = std::nullopt);
    // Every pending load (of `kind`, or of both kinds) fails with no fill; returns how many.
    std::size_t failLoads(std::optional<AdKind> kind = std::nullopt);
    // The player closes the advert on screen; false if none is shown.
    bool closeShown();
    // The player has watched the rewarded advert on screen long enough to earn its reward.
    bool earnReward();
    // The advert on screen fails to show; false if none is shown.
    bool failShow();

    // Loads requested so far (of `kind`, or of both kinds).
    std::size_t loadsRequested(std::optional<AdKind> kind = std::nullopt) const;
    // Loads still waiting for the test.
    std::size_t pendingLoads() const { return book_.loading().size(); }
    // The advert on screen, if any.
    std::optional<AdInfo> showing() const { return book_.onScreen(); }
    // What the platform knows of `ad`; empty once it is destroyed (or after a failed load).
    std::optional<AdInfo> find(AdHandle ad) const { return book_.find(ad); }
    // Times initialise was called.
    std::size_t initialiseCalls() const { return initialiseCalls_; }

private:
    template <class Resolve>
    std::size_t resolveLoads(std::optional<AdKind> kind, Resolve resolve);

    AdBook book_;
    std::size_t interstitialLoads_ = 0;
    std::size_t rewardedLoads_ = 0;
    std::size_t initialiseCalls_ = 0;
};

}  // namespace engine
