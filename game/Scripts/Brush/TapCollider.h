// TapCollider: a brush's circle collider that a tap cannot miss.
//
// What it does: switches a brush's trigger collider on for a press and off at
// its release, but keeps it on until at least one physics step has seen it,
// so a tap shorter than a physics step still paints the block under it.
// What it assumes: the owning component calls countStep() from its fixed
// step and settle() from its frame update; the collider may be missing (a
// tool without one does nothing).
// How it works: it counts the physics steps since the collider went on; a
// release with no step counted yet only marks the switch-off, which settle()
// carries out once a step has come.
#pragma once

namespace engine {
class CircleCollider;
}

class TapCollider {
public:
    // Uses `collider` (may be null).
    void attach(engine::CircleCollider* collider) { cc_ = collider; }
    // Counts one physics step with the collider on.
    void countStep();
    // Switches the collider on for a new press.
    void switchOn();
    // Switches the collider off at once.
    void switchOff();
    // The press ended: off now, or after the first physics step if none has seen the collider yet.
    void release();
    // Carries out a release that waited for its physics step.
    void settle();

private:
    engine::CircleCollider* cc_ = nullptr;
    int stepsOn_ = 0;          // physics steps since the collider was switched on
    bool offPending_ = false;  // released before any step saw the collider
};
