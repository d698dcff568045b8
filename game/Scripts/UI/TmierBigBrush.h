// TmierBigBrush: the big brush's gauge, the share of its paint budget left.
//
// What it does: shown only while the big brush is armed; it starts full each
// time it is shown and the big brush lowers it as it paints.
// What it assumes: its own object carries the Image whose fill share is the
// gauge (taken when the gauge is first shown).
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
}

class TmierBigBrush : public engine::Component {
public:
    // Takes the gauge's image.
    void awake() override;
    // A full gauge each time it is shown.
    void onEnable() override;
    // Shows `time` of `startTime` as the fill share.
    void Upgrade(float startTime, float time);

    // The fill share shown now (1 before the gauge was ever shown).
    float share() const;

private:
    engine::Image* image = nullptr;
};
