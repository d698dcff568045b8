#include "engine/sdk/LocalAds.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame times from the App: never negative, never NaN.
double sanitisedSeconds(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

double clampedRate(double rate) {
    if (std::isnan(rate)) return 1;
    return std::clamp(rate, 0.0, 1.0);
}

}  // namespace

LocalAds::LocalAds(LocalAdsSettings settings) : settings_(settings), rng_(settings.seed) {
    settings_.fillRate = clampedRate(settings_.fillRate);
    settings_.loadSeconds = sanitisedSeconds(settings_.loadSeconds);
    settings_.closeDelaySeconds = sanitisedSeconds(settings_.closeDelaySeconds);
}

void LocalAds::loadInterstitial(std::string_view unitId, AdLoadCallback done) {
    requestLoad(AdKind::Interstitial, unitId, std::move(done));
}

void LocalAds::loadRewarded(std::string_view unitId, AdLoadCallback done) {
    requestLoad(AdKind::Rewarded, unitId, std::move(done));
}

bool LocalAds::showInterstitial(AdHandle ad) {
    return show(ad, AdKind::Interstitial, {});
}

bool LocalAds::showRewarded(AdHandle ad, std::function<void()> earned) {
    return show(ad, AdKind::Rewarded, std::move(earned));
}

void LocalAds::destroy(AdHandle ad) {
    std::erase_if(pending_, [ad](const PendingLoad& p) { return p.ad == ad; });
    book_.destroy(ad);
}

void LocalAds::update(double seconds) {
    seconds = sanitisedSeconds(seconds);
    runLoadTimers(seconds);
    runCountdown(seconds);
    book_.deliver();
}

std::optional<AdCard> LocalAds::showing() const {
    auto shown = book_.onScreen();
    if (!shown) return std::nullopt;
    AdCard card;
    card.kind = shown->kind;
    const bool rewarded = shown->kind == AdKind::Rewarded;
    card.title = rewarded ? "Rewarded advertisement" : "Advertisement";
    card.message = rewarded ? "Watch to the end to get your reward" : "The game goes on when you close this";
    const double left = settings_.closeDelaySeconds - onScreenSeconds_;
    card.closeAvailable = left <= 0;
    card.closeCountdown = card.closeAvailable ? 0 : static_cast<int>(std::ceil(left));
    return card;
}

bool LocalAds::close() {
    auto card = showing();
    if (!card || !card->closeAvailable) return false;
    earnIfRewarded();  // the reward comes before the close, as on a phone
    book_.closeOnScreen();
    return true;
}

void LocalAds::setFillRate(double rate) {
    settings_.fillRate = clampedRate(rate);
}

void LocalAds::requestLoad(AdKind kind, std::string_view unitId, AdLoadCallback done) {
    AdHandle ad = book_.requestLoad(kind, unitId, std::move(done));
    pending_.push_back({ad, settings_.loadSeconds});
}

bool LocalAds::show(AdHandle ad, AdKind kind, std::function<void()> earned) {
    if (!book_.show(ad, kind, std::move(earned))) return false;
    // A show refused because another card is up leaves that card's countdown alone.
    auto shown = book_.onScreen();
    if (shown && shown->handle == ad) onScreenSeconds_ = 0;
    return true;
}

// Answers every load whose time has come, in request order; the fill rate decides the answer.
void LocalAds::runLoadTimers(double seconds) {
    for (auto& p : pending_) p.secondsLeft -= seconds;
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [](const PendingLoad& p) { return p.secondsLeft > 0; });
    for (auto it = due; it != pending_.end(); ++it) {
        if (nextDraw() < settings_.fillRate)
            book_.completeLoad(it->ad);
        else
            book_.failLoad(it->ad, {AdErrorCode::NoFill, "no advert to show right now"});
    }
    pending_.erase(due, pending_.end());
}

// Counts the card's time; a rewarded advert earns its reward once the close control appears.
void LocalAds::runCountdown(double seconds) {
    if (!book_.onScreen()) return;
    onScreenSeconds_ += seconds;
    if (onScreenSeconds_ >= settings_.closeDelaySeconds) earnIfRewarded();
}

// The book pays the earned reward at most once per advert, so calling this again is harmless.
void LocalAds::earnIfRewarded() {
    auto shown = book_.onScreen();
    if (shown && shown->kind == AdKind::Rewarded) book_.earnOnScreen();
}

// splitmix64: small, fast, and the same sequence on every platform for a seed.
double LocalAds::nextDraw() {
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace engine
