/*
 * Hands out the renderer's copy of a texture, uploading on demand. get compares the stored token
 * and version with the texture's and calls upload on a mismatch. upload recreates the SDL texture
 * only when it must, then refills its pixels. dropDead removes the entries whose token has
 * expired.
 */
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Whether two weak pointers watch the same object.
bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    // Neither ordered before the other means both share one control block; this works even for
    // expired pointers.
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

SDL_Texture* TextureCache::get(const Texture& texture) {
    auto [it, added] = entries_.try_emplace(&texture);
    Entry& entry = it->second;
    const bool current = !added && !entry.alive.expired() && sameOwner(entry.alive, texture.aliveToken()) &&
                         entry.version == texture.version();
    if (current) return entry.texture.get();
    if (!upload(texture, entry)) return nullptr;
    return entry.texture.get();
}

bool TextureCache::upload(const Texture& texture, Entry& entry) {
    const bool sameTexture = !entry.alive.expired() && sameOwner(entry.alive, texture.aliveToken());
    // New pixels of the same size reuse the SDL texture; another size or another owner needs a new
    // one.
    if (!entry.texture || !sameTexture || entry.width != texture.width() || entry.height != texture.height()) {
        entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                              texture.height()));
        if (!entry.texture) return false;
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(),
                                texture.filter() == Texture::Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        entry.width = texture.width();
        entry.height = texture.height();
    }
    if (SDL_UpdateTexture(entry.texture.get(), nullptr, texture.image().pixels.data(), texture.width() * 4) != 0) return false;
    // Recorded only after the pixels went up, so a failed upload leaves the entry stale and the
    // next get tries again.
    entry.alive = texture.aliveToken();
    entry.version = texture.version();
    return true;
}

void TextureCache::dropDead() {
    std::erase_if(entries_, [](const auto& kv) { return kv.second.alive.expired(); });
}

}  // namespace engine
