// PPinTexture: reads an art's stored thumbnail back into a texture.
//
// What it does: LoadTextureFromPreferences(key) gives the texture of the PNG
// stored as Base64 text under `key` (the art name followed by ".png") in the
// preference store, or nothing.
// What it assumes: nothing about the stored text: it may be absent, damaged,
// or written by something else.
// How it works: the text is decoded strictly (Base64, then PNG); anything that
// does not decode gives nothing, so the gallery never shows half a picture and
// never crashes on a damaged store. The stored text is left as it is.
#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Prefs;
class Texture;
}  // namespace engine

class PPinTexture : public engine::Component {
public:
    // The thumbnail under `key` in the App's preference store, or null when absent or unreadable.
    std::shared_ptr<engine::Texture> LoadTextureFromPreferences(std::string_view key) const;
    // The same, from a given store.
    static std::shared_ptr<engine::Texture> LoadTextureFromPreferences(const engine::Prefs& prefs,
                                                                       std::string_view key);
};
