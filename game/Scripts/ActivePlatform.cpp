/*
 * Removes its object on enable when the platform is WebGL.
 */
#include "Scripts/ActivePlatform.h"

#include "engine/core/SceneObject.h"

void ActivePlatform::onEnable() {
    if (platform == Platform::WebGL) object().destroy();
}
