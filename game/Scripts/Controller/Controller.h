// Controller: the level camera's pan and zoom.
//
// What it does: the pan step moves the camera so the world point under the
// pointer at the press stays under the pointer (the art follows the finger),
// only while the camera is strictly inside the bounds (17.5, 10) around the
// origin; a release with the camera on or past a bound pulls it 0.05 back
// inside (y first, x at the next release) and sets its z to -6. The zoom step
// moves the orthographic size toward size - 5 x input, clamped to 0.4..6, by
// frame time x 15 of the way (a smooth approach, no smoothing after the input
// stops). The pan lock `canClick` keeps a gesture from panning once it
// paints, pinches or starts over the user interface.
// What it assumes: it sits on "Main Camera" with the camera. At its first
// frame it adds the input class of the platform: ControllerMobile (touch) or
// ControllerPC (mouse); exactly one per visit.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class Controller : public engine::Component {
public:
    bool canClick = false;
    float zoomSpeed = 5;
    float minZoom = 0.4f;
    float maxZoom = 6;
    float zoomSmoothness = 15;

    void start() override;
    // Adds the touch or the mouse input class.
    void PlatformDefination();
    // Whether the pointer (desktop) or the first touch (phone) is over the user interface.
    bool IsMouseOverUI() const;
    // One pan step of the pointer that is down.
    void DirectionScreen();
    // One zoom step; a positive value zooms in.
    void Zoom(float value);

    engine::Camera* camera() const { return cam; }
    engine::Vec2 bounds() const { return maxDirection; }

private:
    // The world point under the pointer, in the camera's plane.
    engine::Vec3 pointerWorld() const;

    engine::Camera* cam = nullptr;
    const engine::Vec2 maxDirection{17.5f, 10};
    engine::Vec3 startTouch{};
};
