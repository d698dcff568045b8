/*
 * Moves one progress value by frame time and derives both scale and opacity from it through the
 * same cubic ease. Activating the object restarts the motion, and a finished hide deactivates it.
 */
#include "engine/ui/PanelMotion.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void PanelMotion::show() {
    if (!object().activeSelf()) {
        object().setActive(true);  // onEnable starts the in-animation
        return;
    }
    // Keeps the current progress, so a reversed hide does not jump.
    if (direction_ < 0) direction_ = 1;
}

void PanelMotion::hide() {
    if (!object().activeInHierarchy()) return;
    direction_ = -1;
}

float PanelMotion::eased() const {
    const float rest = 1 - progress_;
    // At progress 0.5 rest is 0.5, giving 1 - 0.125 = 0.875 and a scale of 0.99.
    return 1 - rest * rest * rest;
}

float PanelMotion::scale() const { return kFromScale + (1 - kFromScale) * eased(); }

float PanelMotion::opacity() const { return eased(); }

void PanelMotion::onEnable() {
    progress_ = 0;
    direction_ = 1;
}

void PanelMotion::onDisable() {
    progress_ = 1;
    direction_ = 0;
}

void PanelMotion::update() {
    if (direction_ == 0) return;
    progress_ = std::clamp(progress_ + static_cast<float>(direction_) * scene().time().deltaTime() / kDuration, 0.0f, 1.0f);
    if (progress_ >= 1 && direction_ > 0) direction_ = 0;
    if (progress_ <= 0 && direction_ < 0) object().setActive(false);  // onDisable puts the motion at rest
}

}  // namespace engine
