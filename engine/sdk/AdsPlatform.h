// The ads platform: full-screen interstitial and rewarded adverts.
//
// What it must do: load an advert for an ad unit and answer with the advert or
// an error; say whether a loaded advert can still be shown; show it; tell the
// game when the player closed it or when it could not be shown; release it.
// Assumes: one main thread. Nothing is ever called back from inside a request:
// every answer and notification waits for the next `update()`, which the App
// calls once per frame, so a callback may safely call back into the platform
// (a close handler that destroys its advert and loads a new one).
// How it works: adverts are named by plain ids (`AdHandle`), never by
// pointers; a destroyed or unknown id is simply ignored by every operation.
// `LocalAds` is the desktop game's implementation, `ScriptedAds` the one tests
// and headless scripts drive by hand.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One advert handed out by the platform. A value: copy it freely.
struct AdHandle {
    std::uint64_t id = 0;
    friend bool operator==(AdHandle, AdHandle) = default;
};

enum class AdKind { Interstitial, Rewarded };

enum class AdErrorCode {
    NoFill,            // the ad unit had no advert to give
    AlreadyOnScreen,   // another advert is being shown
    ShowFailed,        // the advert could not be put on screen
    LoadFailed,        // the load failed for another reason
};

struct AdError {
    AdErrorCode code = AdErrorCode::LoadFailed;
    std::string message;
};

// Answer to a load: an advert and no error, or no advert and an error.
using AdLoadCallback = std::function<void(std::optional<AdHandle>, std::optional<AdError>)>;
using AdClosedHandler = std::function<void()>;
using AdFailedHandler = std::function<void(const AdError&)>;
// Names one attached handler so it can be detached again; 0 is never used.
using AdHandlerId = std::uint64_t;

class AdsPlatform {
public:
    virtual ~AdsPlatform() = default;

    // Starts the platform; `done` runs at the next update.
    virtual void initialise(std::function<void()> done) = 0;
    // Requests an interstitial advert for `unitId`; `done` gets the answer at a later update.
    virtual void loadInterstitial(std::string_view unitId, AdLoadCallback done) = 0;
    // Requests a rewarded advert for `unitId`; `done` gets the answer at a later update.
    virtual void loadRewarded(std::string_view unitId, AdLoadCallback done) = 0;
    // True while `ad` is loaded and has not been shown yet.
    virtual bool canShow(AdHandle ad) const = 0;
    // Shows a loaded interstitial. False, and nothing happens at all, when `ad` is not
    // ready to show; true when the show was taken up: how it ends (closed, or failed to
    // show) comes as a notification to the advert's handlers attached by the next update.
    virtual bool showInterstitial(AdHandle ad) = 0;
    // Shows a loaded rewarded advert, as showInterstitial; `earned` runs once the player has watched enough.
    virtual bool showRewarded(AdHandle ad, std::function<void()> earned) = 0;
    // Adds a handler run when the player closes `ad`; returns its id (0 if `ad` is unknown).
    virtual AdHandlerId onClosed(AdHandle ad, AdClosedHandler handler) = 0;
    // Adds a handler run when `ad` could not be shown; returns its id (0 if `ad` is unknown).
    virtual AdHandlerId onFailedToShow(AdHandle ad, AdFailedHandler handler) = 0;
    // Removes one handler of `ad`.
    virtual void detach(AdHandle ad, AdHandlerId handler) = 0;
    // Removes every handler of `ad`.
    virtual void detachAll(AdHandle ad) = 0;
    // Releases `ad`; it is never used again and gets no more notifications.
    virtual void destroy(AdHandle ad) = 0;
    // Advances the platform by `seconds` of real time and delivers due answers and notifications.
    virtual void update(double seconds) = 0;
};

}  // namespace engine
