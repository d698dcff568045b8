/*
 * Turns presses and releases into collider states, with `stepsOn_` and `offPending_` carrying a
 * short tap over to its first physics step.
 */
#include "Scripts/Brush/TapCollider.h"

#include "engine/physics/CircleCollider.h"

void TapCollider::countStep() {
    if (cc_ && cc_->enabled()) ++stepsOn_;
}

void TapCollider::switchOn() {
    if (!cc_) return;
    cc_->setEnabled(true);
    stepsOn_ = 0;
    // A new press drops a release still waiting from the last one, which would otherwise cut it
    // short.
    offPending_ = false;
}

void TapCollider::switchOff() {
    if (cc_) cc_->setEnabled(false);
    offPending_ = false;
}

void TapCollider::release() {
    if (cc_ && cc_->enabled() && stepsOn_ == 0)
        offPending_ = true;
    else
        switchOff();
}

void TapCollider::settle() {
    if (offPending_ && stepsOn_ > 0) switchOff();
}
