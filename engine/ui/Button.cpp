/*
 * Ignores clicks while the button is not interactable, inactive or disabled.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    if (interactable() && isActiveAndEnabled()) onClick_.raise();
}

}  // namespace engine
