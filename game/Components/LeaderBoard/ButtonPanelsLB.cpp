/*
 * Switches only the object's active flag, so a closed panel can be shown again.
 */
#include "Components/LeaderBoard/ButtonPanelsLB.h"

#include "engine/core/SceneObject.h"

void ButtonPanelsLB::Open() { object().setActive(true); }

void ButtonPanelsLB::Close() { object().setActive(false); }
