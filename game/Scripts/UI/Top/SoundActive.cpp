/*
 * Keeps the stored number, the icon and the volume in step: start() fills in a missing preference
 * and Button() flips it, then both let ActiveSound() read it back and apply it.
 */
#include "Scripts/UI/Top/SoundActive.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace {
engine::Prefs& prefs() { return engine::App::get().services().prefs(); }
}  // namespace

void SoundActive::start() {
    image = object().getComponent<engine::Image>();
    if (!prefs().hasKey("sound")) prefs().setInt("sound", 1);
    ActiveSound();
}

void SoundActive::ActiveSound() {
    const int a = prefs().getInt("sound");
    const SoundIcon& look = sprites[a == 0 ? 0 : 1];
    if (image) {
        image->setSprite(look.sprite);
        image->setColor(look.tint);
    }
    engine::App::get().services().audio().setVolume(static_cast<float>(a));
}

void SoundActive::Button() {
    // Only 1 turns to 0; 0 and an odd 5 both turn to 1.
    prefs().setInt("sound", prefs().getInt("sound") != 1 ? 1 : 0);
    ActiveSound();
}
