// Answers and notifications waiting for the main thread's next update.
//
// A platform never calls the game back from inside a request: it posts the
// call here and the queue runs it at the next `deliver()`. Calls posted while
// the queue is delivering (a close handler that asks for a new advert) wait
// for the following delivery, so one delivery always ends.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class DeliveryQueue {
public:
    // Queues `call` for the next delivery; empty calls are dropped.
    void post(std::function<void()> call);
    // Runs every call queued before this delivery began, in posting order.
    void deliver();
    // Number of calls waiting.
    std::size_t size() const { return waiting_.size(); }

private:
    std::vector<std::function<void()>> waiting_;
};

}  // namespace engine
