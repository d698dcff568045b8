// Multicast events without arguments.
//
// Handlers run in subscription order. A handler may unsubscribe itself (or
// others) while the event is being raised; a handler subscribed during a raise
// first runs at the next raise. A handler whose owning component has been
// destroyed is never called: the event holds only a weak token of the owner.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

class Event {
public:
    using Handler = std::function<void()>;
    using Id = std::uint64_t;

    // Adds a handler owned by `owner` (may be null: then it lives as long as the event).
    Id subscribe(const Component* owner, Handler handler);
    // Removes one handler by the id subscribe returned; unknown ids are ignored.
    void unsubscribe(Id id);
    // Removes every handler owned by `owner`.
    void unsubscribeOwner(const Component* owner);
    // Removes every handler.
    void clear();
    // Whether at least one live handler is subscribed.
    bool hasSubscribers() const;
    // Calls every live handler in subscription order.
    void raise();

private:
    struct Entry {
        Id id;
        const Component* owner;
        std::weak_ptr<const void> ownerAlive;
        Handler handler;
        bool removed = false;
    };
    void compact();

    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int raising_ = 0;
};

}  // namespace engine
