/*
 * Keeps delayed calls in one unsorted list. run() repeatedly picks the earliest due entry, cancels
 * or reschedules it, then calls it. Entries cancelled meanwhile are only marked, and are erased
 * when the phase ends.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void Scheduler::add(const Component* owner, std::function<void()> fn, double due, double interval) {
    Call call{owner, owner ? owner->aliveToken() : std::weak_ptr<const void>{}, std::move(fn), due, interval,
              nextOrder_++};
    calls_.push_back(std::move(call));
}

void Scheduler::cancel(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
    if (!running_) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

void Scheduler::run(double now) {
    constexpr double kEpsilon = 1e-9;
    running_ = true;
    // Rescheduled repeats also take a new order, so they fall outside this limit like newly added
    // calls.
    const std::uint64_t madeBefore = nextOrder_;
    for (;;) {
        // The earliest due call that existed when the phase began.
        Call* next = nullptr;
        for (auto& c : calls_) {
            if (c.cancelled || c.order >= madeBefore || c.due > now + kEpsilon) continue;
            // A call without an owner has an empty token, which counts as expired, so the owner is
            // tested first.
            if (c.owner && c.alive.expired()) {
                c.cancelled = true;
                continue;
            }
            if (!next || c.due < next->due || (c.due == next->due && c.order < next->order)) next = &c;
        }
        if (!next) break;
        // Copied because the function may add calls and so move the entries; next is not used
        // after the call.
        auto fn = next->fn;
        if (next->interval < 0) {
            next->cancelled = true;
        } else {
            next->due += std::max(next->interval, 1e-6);
            // A repeating call runs at most once per frame.
            if (next->due <= now + kEpsilon) next->due = now + std::max(next->interval, 1e-6);
            next->order = nextOrder_++;
        }
        fn();
    }
    running_ = false;
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
