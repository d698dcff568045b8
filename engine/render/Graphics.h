// The drawing state shared by every scene: the font, the screen size, each scene's RenderWorld.
//
// The App owns exactly one Graphics for the life of the program (tests make
// their own). While it exists it is reachable as Graphics::current(), which is
// how sprites, texts and cameras find their scene's RenderWorld when they are
// enabled, and how a camera knows the screen size for screen/world
// conversions before anything was drawn. Without a Graphics, render
// components still hold their settings and bounds; they are just not drawn.
//
// Worlds are made on first use and dropped once nothing is registered in them
// any more, so a scene that is unloaded leaves nothing behind. Components keep
// a weak reference, so a world or the Graphics may go first.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/CameraPass.h"
#include "engine/render/Font.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class Scene;

class Graphics {
public:
    // Becomes current (the previous one, if any, is current again when this one ends).
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The Graphics in use, or null.
    static Graphics* current();

    // Opens the TrueType font all text uses; false (and a message) when it cannot be read.
    bool loadFont(const std::string& path, std::string* error = nullptr);
    Font* font() const { return font_.get(); }

    // Screen size in pixels, used by cameras that draw to the screen. Defaults to 1080 x 1920.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    // The scene's world, made now if it has none.
    std::shared_ptr<RenderWorld> worldFor(const Scene& scene);
    // The scene's world, or null.
    RenderWorld* findWorld(const Scene& scene) const;
    // Drops the scene's world when nothing is registered in it.
    void releaseIfEmpty(const Scene& scene);

    // The reusable drawing pass every camera draws with.
    CameraPass& cameraPass() { return pass_; }

private:
    Graphics* previous_;
    std::unique_ptr<Font> font_;
    Vec2 screenSize_{1080, 1920};
    std::unordered_map<const Scene*, std::shared_ptr<RenderWorld>> worlds_;
    CameraPass pass_;
};

}  // namespace engine
