/*
 * Recolours the sprites in place, so the original colours are lost: (0.8, 0.2, 0.1, 0.5) becomes
 * (0.8, 0.8, 0.8, 1).
 */
#include "Scripts/UI/Black.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

void Black::BlackArt() {
    for (const auto& child : object().children()) {
        auto* sprite = child->getComponent<engine::SpriteRenderer>();
        if (!sprite) continue;
        const float r = sprite->color().r;
        sprite->setColor({r, r, r, 1});
    }
}
