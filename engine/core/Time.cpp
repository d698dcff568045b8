#include "engine/core/Time.h"

namespace engine {

int Time::beginFrame(double unscaledSeconds) {
    ++frame_;
    delta_ = unscaledSeconds * scale_;
    time_ += delta_;
    fixedAccumulator_ += delta_;
    int steps = 0;
    // A small tolerance keeps 50 steps a second exact with 1/60 s frames.
    while (fixedAccumulator_ + 1e-9 >= kFixedStep && steps < 8) {
        fixedAccumulator_ -= kFixedStep;
        ++steps;
    }
    if (steps == 8) fixedAccumulator_ = 0;  // a very long frame drops the backlog
    return steps;
}

}  // namespace engine
