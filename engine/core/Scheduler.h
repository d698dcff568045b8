// Delayed and repeating calls, owned by components.
//
// Calls are due by scaled time and run in the scene's delayed-call phase, in
// order of their due time (ties in the order they were made). A call made
// during the phase runs at the earliest in the next frame. Calls of a
// destroyed component are dropped.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

class Scheduler {
public:
    void add(const Component* owner, std::function<void()> fn, double due, double interval);
    void cancel(const Component* owner);
    // Runs every call due at `now`.
    void run(double now);
    std::size_t pending() const { return calls_.size(); }

private:
    struct Call {
        const Component* owner;
        std::weak_ptr<const void> alive;
        std::function<void()> fn;
        double due;
        double interval;  // < 0: once
        std::uint64_t order;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;
};

}  // namespace engine
