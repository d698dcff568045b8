// What one scene draws: flat arrays of its sprites, world texts, cameras and overlays.
//
// Components register here when they are enabled and leave when disabled, so
// the arrays hold exactly what is visible to cameras, and drawing a frame walks
// contiguous memory rather than the scene tree. A registration returns a
// stable id (the slot index); freed slots are reused. Sprite slots carry
// everything drawing needs besides the transform (texture, quad, texture
// coordinates, colour, order), kept up to date by SpriteRenderer's setters.
// Overlays are screen-space drawers (the UI canvas) run after the cameras; a
// drawer must not add or remove overlays while it draws.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

class Camera;
class Painter;
class SceneObject;
class TextLabel;
class Texture;
class Transform;

class RenderWorld {
public:
    using Id = std::uint32_t;

    struct SpriteSlot {
        const SceneObject* object = nullptr;  // null: free slot
        const Transform* transform = nullptr;
        const Texture* texture = nullptr;  // null: solid colour
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // local quad, world units
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates (top-left origin)
        SDL_Color color{255, 255, 255, 255};
        int order = 0;
        float pixelInset = 0;  // screen pixels left out on each side of a large enough quad
    };
    struct TextSlot {
        const SceneObject* object = nullptr;  // null: free slot
        const Transform* transform = nullptr;
        TextLabel* label = nullptr;
    };
    struct Overlay {
        Id id = 0;
        int order = 0;
        std::function<void(Painter&)> draw;
    };

    Id addSprite(const SceneObject& object);
    void removeSprite(Id id);
    SpriteSlot& sprite(Id id) { return sprites_[id]; }
    std::span<const SpriteSlot> sprites() const { return sprites_; }

    Id addText(const SceneObject& object, TextLabel& label);
    void removeText(Id id);
    std::span<const TextSlot> texts() const { return texts_; }

    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    // Cameras in drawing order: by depth, then in the order they were enabled.
    std::span<Camera* const> camerasByDepth();

    // Adds a screen-space drawer run after the cameras, lower orders first; returns its id.
    Id addOverlay(int order, std::function<void(Painter&)> draw);
    void removeOverlay(Id id);
    std::span<const Overlay> overlays() const { return overlays_; }

    // Nothing registered at all.
    bool empty() const;

private:
    std::vector<SpriteSlot> sprites_;
    std::vector<Id> freeSprites_;
    std::size_t liveSprites_ = 0;
    std::vector<TextSlot> texts_;
    std::vector<Id> freeTexts_;
    std::size_t liveTexts_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> sortedCameras_;
    std::vector<Overlay> overlays_;
    Id nextOverlay_ = 1;
};

}  // namespace engine
