/*
 * Records in the shared state what the routine waits for and which coroutine, perhaps a nested
 * one, the scene must resume.
 */
#include "engine/core/Routine.h"

namespace engine {

void WaitFrame::await_suspend(Routine::Handle h) noexcept {
    RoutineState* state = h.promise().state;
    state->wait = RoutineState::Wait::Frame;
    state->current = h;
}

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    RoutineState* state = h.promise().state;
    state->wait = RoutineState::Wait::Seconds;
    state->seconds = seconds;
    state->current = h;
}

}  // namespace engine
