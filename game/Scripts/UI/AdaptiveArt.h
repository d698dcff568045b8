// AdaptiveArt: fits the art to the screen width once its blocks exist.
//
// When DataManager.OnLoad is raised: on a portrait screen the art object is
// scaled to the visible width (twice the world x of the screen's right edge,
// the camera being centred on x = 0), on a landscape or square screen by 6;
// then OnLoad tells the booster sizing, the camera goes back to (0, 0, -10)
// and this component removes itself: the fitting happens once per visit.
// It must start after DataManager, which drops OnLoad's subscribers when it
// begins loading.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class DataManager;

class AdaptiveArt : public engine::Component {
public:
    // Raised once the art has been fitted.
    engine::Event OnLoad;

    int executionOrder() const override { return 10; }
    void start() override;
    // Scales the art to the screen and re-centres the camera.
    void Adaptive();

private:
    DataManager* dataManager = nullptr;
    engine::Event::Id subscription_ = 0;
};
