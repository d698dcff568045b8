// GetImage: turns a texture into a sprite for a card or a panel.
//
// What it does: Get(texture) gives a sprite of the whole texture, the region
// (0, 0) to (width, height), with its pivot at the centre.
// What it assumes: the caller passes the texture of a thumbnail or a packaged
// image; a missing texture gives no sprite, so the caller can tell.
// How it works: one call to the render module's sprite factory.
#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class GetImage : public engine::Component {
public:
    // A sprite of the whole texture, pivot (0.5, 0.5); nothing for a null texture.
    static std::optional<engine::Sprite> Get(std::shared_ptr<const engine::Texture> texture);
};
