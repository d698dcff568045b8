// AdaptiveArt: fits the art to the screen width.
//
// At its first frame it scales the art object to the screen already, so the
// blocks the loader creates afterwards are filed by the physics and the
// drawing at their final size and nothing has to be re-filed when loading
// ends. When DataManager.OnLoad is raised (every block exists) it fits the
// art again from the camera as it is then, which changes the scale only when
// the screen or the view changed meanwhile; then OnLoad tells the booster
// sizing, the camera goes back to (0, 0, -10) and this component removes
// itself: the fitting happens once per visit.
// The fitted scale: on a portrait screen the visible width (twice the world x
// of the screen's right edge, the camera being centred on x = 0), on a
// landscape or square screen 6.
// It must start after DataManager, which drops OnLoad's subscribers when it
// begins loading.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Camera;
}
class DataManager;

class AdaptiveArt : public engine::Component {
public:
    // Raised once the art has been fitted.
    engine::Event OnLoad;

    int executionOrder() const override { return 10; }
    // Fits the art at once and waits for the last block.
    void start() override;
    // Fits the art to the screen, tells the booster sizing and re-centres the camera.
    void Adaptive();

private:
    // The main camera, when the scene has one.
    engine::Camera* mainCamera() const;
    // The art's scale that fills the screen's width as the camera sees it now.
    static float FittedScale(const engine::Camera& camera);
    // Scales the art object to the fitted scale; touches nothing when it already has it.
    void Fit(const engine::Camera& camera);

    DataManager* dataManager = nullptr;
    engine::Event::Id subscription_ = 0;
};
