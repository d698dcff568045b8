/*
 * Hides a panel by deactivating the object the caller passes.
 */
#include "Scripts/Menu/WarningPanel.h"

#include "engine/core/SceneObject.h"

void WarningPanel::Close(engine::SceneObject& panel) { panel.setActive(false); }
