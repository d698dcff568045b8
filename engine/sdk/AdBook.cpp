/*
 * Tracks adverts as records found by handle and moves each through its states, ignoring calls that
 * do not fit the current one. Callbacks do not run inside the call that causes them: they are
 * posted to queue_ and run from deliver. Load answers and rewards are moved out of the record into
 * the queue, while close and failure notices look the record up again on delivery. The on-screen
 * advert is found by its state, so there is no separate pointer to keep in step.
 */
#include "engine/sdk/AdBook.h"

#include <algorithm>
#include <utility>

namespace engine {

AdHandle AdBook::requestLoad(AdKind kind, std::string_view unitId, AdLoadCallback done) {
    Record r;
    r.handle = AdHandle{nextAd_++};
    r.kind = kind;
    r.unitId = std::string(unitId);
    r.loadDone = std::move(done);
    records_.push_back(std::move(r));
    return records_.back().handle;
}

void AdBook::completeLoad(AdHandle ad) {
    Record* r = record(ad);
    if (!r || r->state != AdState::Loading) return;
    r->state = AdState::Ready;
    // The queued call owns the callback and the handle, so this answer needs no record when it is
    // delivered.
    if (auto done = std::exchange(r->loadDone, {}))
        queue_.post([done = std::move(done), ad] { done(ad, std::nullopt); });
}

void AdBook::failLoad(AdHandle ad, AdError error) {
    Record* r = record(ad);
    if (!r || r->state != AdState::Loading) return;
    // Taken out first, because destroy erases the record that r points to.
    auto done = std::move(r->loadDone);
    destroy(ad);  // a failed load leaves no advert behind
    if (done)
        queue_.post([done = std::move(done), error = std::move(error)] { done(std::nullopt, error); });
}

bool AdBook::canShow(AdHandle ad) const {
    const Record* r = record(ad);
    return r && r->state == AdState::Ready;
}

bool AdBook::show(AdHandle ad, AdKind kind, std::function<void()> earned) {
    Record* r = record(ad);
    // A mismatched kind is refused without a change of state, so the advert stays ready for a call
    // with the right kind.
    if (!r || r->state != AdState::Ready || r->kind != kind) return false;
    // ad is still Ready here, so the one found must be another advert. earned is not stored on
    // this path, so no reward can follow.
    if (recordOnScreen()) {
        // Only one full-screen advert at a time: this one is spent and says why.
        r->state = AdState::Spent;
        postFailed(ad, {AdErrorCode::AlreadyOnScreen, "another advert is on screen"});
        return true;  // taken up; it ends in the failed-to-show notification
    }
    r->state = AdState::OnScreen;
    r->earned = std::move(earned);
    return true;
}

void AdBook::closeOnScreen() {
    Record* r = recordOnScreen();
    if (!r) return;
    r->state = AdState::Spent;
    // A reward not earned by now is dropped, so earnOnScreen has to come before this call to
    // count.
    r->earned = {};
    postClosed(r->handle);
}

void AdBook::failOnScreen(AdError error) {
    Record* r = recordOnScreen();
    if (!r) return;
    r->state = AdState::Spent;
    r->earned = {};
    postFailed(r->handle, std::move(error));
}

void AdBook::earnOnScreen() {
    Record* r = recordOnScreen();
    if (!r) return;
    // Emptying the stored callback makes a second call for the same advert do nothing.
    if (auto earned = std::exchange(r->earned, {}))
        queue_.post(std::move(earned));
}

// Returns 0 when nothing was attached. Real ids start at 1, and both kinds of handler draw from
// one counter, so detach can search both lists with one id and remove only the right handler.
AdHandlerId AdBook::onClosed(AdHandle ad, AdClosedHandler handler) {
    Record* r = record(ad);
    if (!r || !handler) return 0;
    r->closed.push_back({nextHandler_, std::move(handler)});
    return nextHandler_++;
}

AdHandlerId AdBook::onFailedToShow(AdHandle ad, AdFailedHandler handler) {
    Record* r = record(ad);
    if (!r || !handler) return 0;
    r->failed.push_back({nextHandler_, std::move(handler)});
    return nextHandler_++;
}

void AdBook::detach(AdHandle ad, AdHandlerId handler) {
    Record* r = record(ad);
    if (!r) return;
    std::erase_if(r->closed, [handler](const ClosedEntry& e) { return e.id == handler; });
    std::erase_if(r->failed, [handler](const FailedEntry& e) { return e.id == handler; });
}

void AdBook::detachAll(AdHandle ad) {
    if (Record* r = record(ad)) {
        r->closed.clear();
        r->failed.clear();
    }
}

void AdBook::destroy(AdHandle ad) {
    // Also drops a pending load's callback, so a later completeLoad finds no record and posts no
    // answer. Erasing shifts the records behind it, which makes Record pointers held across this
    // call stale.
    std::erase_if(records_, [ad](const Record& r) { return r.handle == ad; });
}

std::optional<AdInfo> AdBook::onScreen() const {
    for (const Record& r : records_)
        if (r.state == AdState::OnScreen) return infoOf(r);
    return std::nullopt;
}

// The handles are copied out, so a caller can fail loads while walking the result, though each
// failure erases a record.
std::vector<AdHandle> AdBook::loading() const {
    std::vector<AdHandle> out;
    for (const Record& r : records_)
        if (r.state == AdState::Loading) out.push_back(r.handle);
    return out;
}

std::optional<AdInfo> AdBook::find(AdHandle ad) const {
    if (const Record* r = record(ad)) return infoOf(*r);
    return std::nullopt;
}

// The pointer holds only until records_ grows or loses an entry; use it at once and do not store
// it.
AdBook::Record* AdBook::record(AdHandle ad) {
    auto it = std::find_if(records_.begin(), records_.end(), [ad](const Record& r) { return r.handle == ad; });
    return it == records_.end() ? nullptr : &*it;
}

const AdBook::Record* AdBook::record(AdHandle ad) const {
    return const_cast<AdBook*>(this)->record(ad);
}

AdBook::Record* AdBook::recordOnScreen() {
    auto it = std::find_if(records_.begin(), records_.end(),
                           [](const Record& r) { return r.state == AdState::OnScreen; });
    return it == records_.end() ? nullptr : &*it;
}

// Close handlers are read when the notification is delivered, and copied, so
// each one attached at that moment runs even if an earlier one destroys the advert.
void AdBook::postClosed(AdHandle ad) {
    // Captures the handle and not the record, whose address may change before delivery.
    queue_.post([this, ad] {
        const Record* r = record(ad);
        if (!r) return;
        std::vector<ClosedEntry> handlers = r->closed;
        for (auto& e : handlers) e.handler();
    });
}

// Failed-to-show handlers, delivered the same way as close handlers.
void AdBook::postFailed(AdHandle ad, AdError error) {
    queue_.post([this, ad, error = std::move(error)] {
        const Record* r = record(ad);
        if (!r) return;
        std::vector<FailedEntry> handlers = r->failed;
        for (auto& e : handlers) e.handler(error);
    });
}

// unitId becomes a view into the record's own string, so the result must be used before an advert
// is added or destroyed.
AdInfo AdBook::infoOf(const Record& r) {
    return AdInfo{r.handle, r.kind, r.unitId, r.state};
}

}  // namespace engine
