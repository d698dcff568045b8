// SizeBonus: sizes the four tools to the art's blocks, once per visit.
//
// What it does: when the art has been fitted to the screen it reads the
// block size s (the x of the first block's local scale) and scales the
// ordinary brush to 4s, the big brush to 15s and the bomb to 120s (the bomb's
// full blast); the number fill gets the fixed scale 10. Then it removes
// itself: the sizing happens once.
// What it assumes: the scene sets `dataManager`, `adaptiveArt` and the four
// tool objects; AdaptiveArt raises OnLoad once, after scaling the art.
// How it works: subscribes at its first frame. Should the art already have
// been fitted by then (AdaptiveArt gone), it sizes the tools at once.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/ComponentRef.h"

class AdaptiveArt;
class DataManager;

class SizeBonus : public engine::Component {
public:
    DataManager* dataManager = nullptr;
    engine::ComponentRef<AdaptiveArt> adaptiveArt;  // gone once it has fitted the art
    engine::SceneObject* brush = nullptr;
    engine::SceneObject* bigBrush = nullptr;
    engine::SceneObject* bomb = nullptr;
    engine::SceneObject* fill = nullptr;

    void start() override;
    // Scales the tools to the block size, then removes itself.
    void SetSize();

private:
    // The x of the first block's local scale, or 0 when the art has no blocks.
    float blockScale() const;

    engine::Event::Id subscription_ = 0;
};
