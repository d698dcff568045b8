/*
 * Keeps the pointer flags and turns them into one tint on the target graphic, reapplied whenever a
 * flag changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) hovered_ = pressed_ = false;
    applyLook();
}

Graphic* Selectable::targetGraphic() const {
    // Looked up on first use and again while none is found.
    if (!target_) target_.reset(object().getComponent<Graphic>());
    return target_.get();
}

void Selectable::setHovered(bool on) {
    if (hovered_ == on) return;
    hovered_ = on;
    applyLook();
}

void Selectable::setPressed(bool on) {
    if (pressed_ == on) return;
    pressed_ = on;
    applyLook();
}

void Selectable::onDisable() {
    // Cleared so that the control does not come back still hovered or pressed.
    hovered_ = pressed_ = false;
    applyLook();
}

void Selectable::applyLook() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled outranks pressed, and pressed outranks hovered.
    g->setTint(!interactable_ ? looks_.disabled : pressed_ ? looks_.pressed : hovered_ ? looks_.hovered : looks_.normal);
}

}  // namespace engine
