// ScreenPrefab: off-screen captures of the art it sits on.
//
// What it does: AddScreen(false) stores a 150 x 150 PNG of the object's
// hierarchy, as Base64 text, under the object's name + ".png" in the
// preference store (the gallery thumbnail of an unfinished art) and writes the
// store to disk; AddScreen(true) writes the capture as a PNG file into the
// constructor's folders, the colour image (Data::pathImageColorConstruct)
// first and the outline image (Data::pathImageConstruct) second: the two
// alternate call by call.
// What it assumes: the object is named with the art name; Data::init has set
// the constructor's folders before a file capture.
// How it works: a short-lived "RenderCamera" object carries an orthographic
// camera that clears to transparent black. One walk over the art puts it on
// layer 0, measures the world bounds of everything it draws and lists the
// drawing slots of its sprites and texts; the camera is fitted around the
// bounds and renders once into a render target, drawing only the listed
// slots (what a camera seeing only the art's own layer would draw), and the
// pixels are encoded. Afterwards the camera object is gone. It is kept
// inactive, so it never draws to the screen in the frame before its
// destruction takes effect.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {
class Camera;
class RenderTarget;
class RenderWorld;
class SceneObject;
}  // namespace engine

class ScreenPrefab : public engine::Component {
public:

    // Captures the object: to a constructor file (device true) or as the stored thumbnail (false).
    void AddScreen(bool device);
    // As AddScreen; false, with the reason in `error`, when nothing could be written.
    bool Capture(bool device, std::string* error = nullptr);
    // The next file capture writes the colour image again (a save always starts with it).
    void RestartColorFirst() { blackAndColorScreen = false; }
    // Whether the next file capture writes the outline image.
    bool NextIsOutline() const { return blackAndColorScreen; }

    // Puts the object and everything below it on `layer`.
    static void SetLayerRecursively(engine::SceneObject& object, int layer);
    // The smallest box holding the object's position and the world bounds of every shown sprite and text below it.
    static engine::Bounds CalculateBounds(const engine::SceneObject& object);
    // Puts the object and everything below it on `layer` and returns CalculateBounds of it, in one walk of the tree;
    // with a world, also lists in `drawn` the world's entries of the sprites and texts on shown objects below it.
    static engine::Bounds MoveToLayerAndMeasure(engine::SceneObject& object, int layer,
                                                engine::RenderWorld* world = nullptr,
                                                std::vector<std::uint32_t>* drawn = nullptr);
    // Makes the camera see the whole box, centred, from in front of it.
    void AdjustCameraForBounds(engine::Camera& camera, const engine::Bounds& bounds) const;
    // Writes the target's pixels as a PNG file at `path`, creating its folder.
    static bool SaveRenderTextureAsPNG(engine::RenderTarget& target, const std::string& path,
                                       std::string* error = nullptr);
    // Stores the target's pixels as Base64 PNG under `key` + ".png" and writes the store to disk.
    static bool SaveRenderTextureToPreferences(engine::RenderTarget& target, const std::string& key,
                                               std::string* error = nullptr);

private:
    // Where the next file capture goes, flipping the colour/outline alternation.
    std::string NextFilePath();

    int imageWidth = 150;
    int imageHeight = 150;
    bool blackAndColorScreen = false;
};
