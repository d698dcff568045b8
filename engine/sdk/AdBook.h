// The adverts an ads platform has handed out, and the notifications they owe.
//
// What it must do: keep every live advert's kind, ad unit, state and attached
// handlers; move an advert through loading -> ready -> on screen -> spent;
// queue load answers, close, failed-to-show and earned-reward notifications
// for the next update. Both `LocalAds` and `ScriptedAds` keep their adverts
// here and only decide *when* loads finish and adverts leave the screen.
// Assumes: few adverts live at once (two or three), one main thread.
// How it works: a flat array of records with stable, never reused ids. A
// notification looks its advert up when it is delivered, so a destroyed
// advert gets nothing; the handlers are copied at that moment, so a close
// handler that destroys its advert does not stop the handlers after it.
// At most one advert is on screen; showing another fails to show it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AdsPlatform.h"
#include "engine/sdk/DeliveryQueue.h"

namespace engine {

enum class AdState { Loading, Ready, OnScreen, Spent };

// What the book knows of one advert, for queries.
struct AdInfo {
    AdHandle handle;
    AdKind kind = AdKind::Interstitial;
    std::string_view unitId;
    AdState state = AdState::Loading;
};

class AdBook {
public:
    AdBook() = default;
    // Queued notifications refer to this book, so it stays where it was made.
    AdBook(const AdBook&) = delete;
    AdBook& operator=(const AdBook&) = delete;

    // Records a new load request and returns the advert it will become.
    AdHandle requestLoad(AdKind kind, std::string_view unitId, AdLoadCallback done);
    // Finishes a pending load with its advert; ignored unless `ad` is loading.
    void completeLoad(AdHandle ad);
    // Finishes a pending load with `error`; the advert is forgotten.
    void failLoad(AdHandle ad, AdError error);

    bool canShow(AdHandle ad) const;
    // Puts a ready advert on screen (true); when another one is there it is spent and
    // fails to show (also true). False, with no notification, when `ad` is not ready.
    bool show(AdHandle ad, AdKind kind, std::function<void()> earned);
    // The player closed the advert on screen.
    void closeOnScreen();
    // The advert on screen could not be shown after all.
    void failOnScreen(AdError error);
    // The player has watched enough of the rewarded advert on screen (once per advert).
    void earnOnScreen();

    AdHandlerId onClosed(AdHandle ad, AdClosedHandler handler);
    AdHandlerId onFailedToShow(AdHandle ad, AdFailedHandler handler);
    void detach(AdHandle ad, AdHandlerId handler);
    void detachAll(AdHandle ad);
    void destroy(AdHandle ad);

    // Queues a call for the next delivery (the initialise answer).
    void post(std::function<void()> call) { queue_.post(std::move(call)); }
    // Runs every answer and notification queued before this call.
    void deliver() { queue_.deliver(); }

    // The advert on screen, if any.
    std::optional<AdInfo> onScreen() const;
    // Every advert whose load is pending, oldest first.
    std::vector<AdHandle> loading() const;
    std::optional<AdInfo> find(AdHandle ad) const;

private:
    struct ClosedEntry { AdHandlerId id; AdClosedHandler handler; };
    struct FailedEntry { AdHandlerId id; AdFailedHandler handler; };
    struct Record {
        AdHandle handle;
        AdKind kind = AdKind::Interstitial;
        std::string unitId;
        AdState state = AdState::Loading;
        AdLoadCallback loadDone;
        std::function<void()> earned;
        std::vector<ClosedEntry> closed;
        std::vector<FailedEntry> failed;
    };

    Record* record(AdHandle ad);
    const Record* record(AdHandle ad) const;
    Record* recordOnScreen();
    void postClosed(AdHandle ad);
    void postFailed(AdHandle ad, AdError error);
    static AdInfo infoOf(const Record& r);

    std::vector<Record> records_;
    DeliveryQueue queue_;
    std::uint64_t nextAd_ = 1;
    AdHandlerId nextHandler_ = 1;
};

}  // namespace engine
