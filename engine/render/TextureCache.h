// The copies of textures uploaded to one SDL renderer.
//
// Keyed by the texture's address and checked against its alive token (a new
// texture at a dead one's address is uploaded afresh) and its version (changed
// pixels are uploaded again). Copies of destroyed textures are dropped by
// dropDead(), which the context calls once per frame.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/SdlHandles.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The renderer's copy of the texture, uploaded now if it is missing or stale; null if SDL refuses it.
    SDL_Texture* get(const Texture& texture);
    // Frees the copies of textures that no longer exist.
    void dropDead();

private:
    struct Entry {
        std::weak_ptr<const void> alive;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        SdlTexture texture;
    };
    bool upload(const Texture& texture, Entry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine
