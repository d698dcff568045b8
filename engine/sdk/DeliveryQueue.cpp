#include "engine/sdk/DeliveryQueue.h"

#include <utility>

namespace engine {

void DeliveryQueue::post(std::function<void()> call) {
    if (call) waiting_.push_back(std::move(call));
}

void DeliveryQueue::deliver() {
    // Take the batch first: calls posted by the calls below (or a nested
    // delivery) go to the fresh queue and wait for the next delivery.
    auto batch = std::exchange(waiting_, {});
    for (auto& call : batch) call();
}

}  // namespace engine
