// The desktop game's ads platform: a local full-screen "advert" card.
//
// What it must do: answer a load after about a second, with an advert as
// often as the fill rate says (0 never, 1 always, repeatable for a seed);
// put a shown advert "on screen" as a card with a title and a countdown, offer
// its close control once the countdown has run out, and report the close (and
// the earned reward of a rewarded advert) like a phone's ads platform would.
// Assumes: the App calls `update()` once per frame with the real (unscaled)
// frame time, draws `showing()` over everything with the UI painter while it
// is set, and routes a click on the card's close control to `close()`.
// How it works: the adverts live in an `AdBook`; this class adds the load
// timers, the fill-rate draw and the time the card has been on screen.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/sdk/AdBook.h"
#include "engine/sdk/AdsPlatform.h"

namespace engine {

struct LocalAdsSettings {
    double loadSeconds = 1.0;        // time from a load request to its answer
    double closeDelaySeconds = 3.0;  // time the card stays before it can be closed
    double fillRate = 1.0;           // share of loads that get an advert, 0 to 1
    std::uint64_t seed = 1;          // the fill-rate draws repeat for a seed
};

// What the integrator draws for the advert on screen.
struct AdCard {
    AdKind kind = AdKind::Interstitial;
    std::string_view title;      // "Advertisement" or "Rewarded advertisement"
    std::string_view message;    // one line under the title
    int closeCountdown = 0;      // whole seconds left before the close control appears
    bool closeAvailable = false; // draw the close control and accept clicks on it
};

class LocalAds final : public AdsPlatform {
public:
    explicit LocalAds(LocalAdsSettings settings = {});

    void initialise(std::function<void()> done) override { book_.post(std::move(done)); }
    void loadInterstitial(std::string_view unitId, AdLoadCallback done) override;
    void loadRewarded(std::string_view unitId, AdLoadCallback done) override;
    bool canShow(AdHandle ad) const override { return book_.canShow(ad); }
    bool showInterstitial(AdHandle ad) override;
    bool showRewarded(AdHandle ad, std::function<void()> earned) override;
    AdHandlerId onClosed(AdHandle ad, AdClosedHandler h) override { return book_.onClosed(ad, std::move(h)); }
    AdHandlerId onFailedToShow(AdHandle ad, AdFailedHandler h) override { return book_.onFailedToShow(ad, std::move(h)); }
    void detach(AdHandle ad, AdHandlerId h) override { book_.detach(ad, h); }
    void detachAll(AdHandle ad) override { book_.detachAll(ad); }
    void destroy(AdHandle ad) override;
    // Runs the load timers and the card's countdown, then delivers what is due.
    void update(double seconds) override;

    // The card to draw while an advert is on screen.
    std::optional<AdCard> showing() const;
    // The card's close control; false (nothing happens) before it is offered.
    bool close();

    // Changes the share of later loads that get an advert (clamped to 0..1).
    void setFillRate(double rate);
    double fillRate() const { return settings_.fillRate; }

private:
    struct PendingLoad {
        AdHandle ad;
        double secondsLeft;
    };

    void requestLoad(AdKind kind, std::string_view unitId, AdLoadCallback done);
    bool show(AdHandle ad, AdKind kind, std::function<void()> earned);
    void runLoadTimers(double seconds);
    void runCountdown(double seconds);
    void earnIfRewarded();
    // The next fill-rate draw, uniform in [0, 1).
    double nextDraw();

    LocalAdsSettings settings_;
    AdBook book_;
    std::vector<PendingLoad> pending_;
    double onScreenSeconds_ = 0;
    std::uint64_t rng_;
};

}  // namespace engine
