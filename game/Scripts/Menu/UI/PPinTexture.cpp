/*
 * Looks up a picture by key and turns its text into bytes and the bytes into a texture; a missing
 * key or undecodable text ends in null before the PNG step.
 */
#include "Scripts/Menu/UI/PPinTexture.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture.h"

std::shared_ptr<engine::Texture> PPinTexture::LoadTextureFromPreferences(std::string_view key) const {
    // Only supplies the App's store; the static overload does the work.
    return LoadTextureFromPreferences(engine::App::get().services().prefs(), key);
}

std::shared_ptr<engine::Texture> PPinTexture::LoadTextureFromPreferences(const engine::Prefs& prefs,
                                                                         std::string_view key) {
    if (!prefs.hasKey(key)) return nullptr;
    const auto bytes = engine::Base64::decode(prefs.getString(key));
    if (!bytes) return nullptr;
    return engine::Texture::fromPng(*bytes);
}
