// SearchNumber: the free number search, on the search button.
//
// What it does: Search picks the first unpainted block of the colour number
// chosen in the palette, in the level's block order; the camera then travels
// to it, 0.5 world units a frame in a straight line (whatever the frame
// time), and once within 0.1 of it on both axes zooms in to a size of 1.5.
// Pressing again while travelling picks the target again. With no such block
// nothing happens.
// What it assumes: the art object is tagged "art" and carries LoadPrefab;
// "Main Camera" carries the orthographic camera.
// How it works: one travel step at the end of every frame, after the
// player's own pan and zoom, so the travel corrects its course each frame. It
// ignores the pan bounds and zoom limits.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Camera;
}
class LoadPrefab;

class SearchNumber : public engine::Component {
public:
    static constexpr float kStep = 0.5f;
    static constexpr float kArrival = 0.1f;
    static constexpr float kCloseSize = 1.5f;

    // Takes the art's LoadPrefab and the main camera.
    void start() override;
    void lateUpdate() override;

    // Picks the first unpainted block of the current number and starts the travel.
    void Search();
    // One travel step towards the target, or the zoom-in on arrival.
    void MoveCamera();

    bool travelling() const { return active; }
    engine::SceneObject* target() const { return block; }

private:
    LoadPrefab* loadPrefab = nullptr;
    engine::Camera* cam = nullptr;
    bool active = false;
    engine::SceneObject* block = nullptr;
};
