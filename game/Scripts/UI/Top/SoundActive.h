// SoundActive: the sound button, which switches all sound on or off.
//
// The choice is kept under "sound" (1 on, 0 off; a missing key is stored as
// 1 at the first start) and sets the global volume; the button shows the
// matching icon, 0 off and 1 on. Any stored value other than 0 shows the "on"
// icon, so an odd stored number can never pick a missing icon.
#pragma once
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

// One look of the sound button: its picture (when the icon exists) and its tint.
struct SoundIcon {
    std::optional<engine::Sprite> sprite;
    engine::Color tint{1, 1, 1, 1};
};

class SoundActive : public engine::Component {
public:
    std::array<SoundIcon, 2> sprites;

    void start() override;
    // Shows the stored choice and sets the volume to it.
    void ActiveSound();
    // Flips the stored choice.
    void Button();

private:
    engine::Image* image = nullptr;
};
