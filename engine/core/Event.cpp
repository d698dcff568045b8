/*
 * Keeps handlers in subscription order and calls them in turn, while letting those handlers change
 * the list. Removal only marks an entry; compact erases the marked ones once no raise is in
 * progress, so the indexes a running raise uses stay good. Raises are counted because a handler
 * may raise the same event again.
 */
#include "engine/core/Event.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

Event::Id Event::subscribe(const Component* owner, Handler handler) {
    Entry entry{nextId_++, owner, {}, std::move(handler)};
    // Without an owner the token stays empty, which also reads as expired, so the liveness tests
    // look at the owner first.
    if (owner) entry.ownerAlive = owner->aliveToken();
    entries_.push_back(std::move(entry));
    return entries_.back().id;
}

void Event::unsubscribe(Id id) {
    for (auto& e : entries_)
        if (e.id == id) e.removed = true;
    compact();
}

void Event::unsubscribeOwner(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.removed = true;
    compact();
}

void Event::clear() {
    for (auto& e : entries_) e.removed = true;
    compact();
}

bool Event::hasSubscribers() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.removed && (!e.owner || !e.ownerAlive.expired());
    });
}

void Event::raise() {
    ++raising_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        if (entries_[i].owner && entries_[i].ownerAlive.expired()) {
            entries_[i].removed = true;
            continue;
        }
        Handler handler = entries_[i].handler;  // the entry may move while it runs
        handler();
    }
    --raising_;
    compact();
}

void Event::compact() {
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace engine
