/*
 * Turns test commands into calls on an advert book, which holds the adverts' state, while this
 * class adds only the request counters. A load is counted, then handed to the book, where it waits
 * until completeLoads or failLoads resolves it. Shows wait in the same way for closeShown,
 * earnReward or failShow.
 */
#include "engine/sdk/ScriptedAds.h"

namespace engine {

void ScriptedAds::initialise(std::function<void()> done) {
    ++initialiseCalls_;
    book_.post(std::move(done));
}

void ScriptedAds::loadInterstitial(std::string_view unitId, AdLoadCallback done) {
    ++interstitialLoads_;
    book_.requestLoad(AdKind::Interstitial, unitId, std::move(done));
}

void ScriptedAds::loadRewarded(std::string_view unitId, AdLoadCallback done) {
    ++rewardedLoads_;
    book_.requestLoad(AdKind::Rewarded, unitId, std::move(done));
}

bool ScriptedAds::showInterstitial(AdHandle ad) {
    return book_.show(ad, AdKind::Interstitial, {});
}

bool ScriptedAds::showRewarded(AdHandle ad, std::function<void()> earned) {
    return book_.show(ad, AdKind::Rewarded, std::move(earned));
}

void ScriptedAds::update(double) {
    book_.deliver();
}

// Applies `resolve` to every pending load of the wanted kind.
template <class Resolve>
std::size_t ScriptedAds::resolveLoads(std::optional<AdKind> kind, Resolve resolve) {
    std::size_t count = 0;
    for (AdHandle ad : book_.loading()) {
        // No kind means both. With one interstitial and two rewarded loads pending, asking for
        // Rewarded skips the first and returns 2.
        if (kind && book_.find(ad)->kind != *kind) continue;
        resolve(ad);
        ++count;
    }
    return count;
}

std::size_t ScriptedAds::completeLoads(std::optional<AdKind> kind) {
    return resolveLoads(kind, [this](AdHandle ad) { book_.completeLoad(ad); });
}

std::size_t ScriptedAds::failLoads(std::optional<AdKind> kind) {
    return resolveLoads(kind, [this](AdHandle ad) {
        book_.failLoad(ad, {AdErrorCode::NoFill, "scripted load failure"});
    });
}

bool ScriptedAds::closeShown() {
    if (!book_.onScreen()) return false;
    book_.closeOnScreen();
    return true;
}

bool ScriptedAds::earnReward() {
    auto shown = book_.onScreen();
    // True means that a rewarded advert is up, not that a new reward was paid.
    if (!shown || shown->kind != AdKind::Rewarded) return false;
    book_.earnOnScreen();
    return true;
}

bool ScriptedAds::failShow() {
    if (!book_.onScreen()) return false;
    book_.failOnScreen({AdErrorCode::ShowFailed, "scripted show failure"});
    return true;
}

std::size_t ScriptedAds::loadsRequested(std::optional<AdKind> kind) const {
    // The counters only rise, so loads already answered or failed still count.
    if (!kind) return interstitialLoads_ + rewardedLoads_;
    return *kind == AdKind::Interstitial ? interstitialLoads_ : rewardedLoads_;
}

}  // namespace engine
