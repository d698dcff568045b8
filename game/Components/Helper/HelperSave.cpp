/*
 * Keeps the hint's seen state in one preference; start reuses Close, so a returning player's panel
 * leaves by the same path.
 */
#include "Components/Helper/HelperSave.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"

void HelperSave::start() {
    if (engine::App::get().services().prefs().getInt(kKey) == 1) Close();
}

void HelperSave::Close() {
    engine::App::get().services().prefs().setInt(kKey, 1);
    object().destroy();
}
