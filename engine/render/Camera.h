// An orthographic camera: a component on an object, looking down the z axis.
//
// The view is centred on the object's world position; orthographicSize is
// half the visible height in world units, and the visible width follows from
// the target's aspect ratio. Screen points are in pixels with the origin at the
// bottom-left corner of the target (the screen, or the camera's RenderTarget).
// Every enabled camera of a scene draws each frame, lower depth first; it
// clears to its background colour (or draws over what is there) and shows only
// objects whose layer is in its culling mask. renderOnce() draws one camera at
// once into a render target, for captures.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/WorldLink.h"

namespace engine {

class RenderTarget;

class Camera : public Component {
public:
    enum class Clear { SolidColor, Nothing };

    float orthographicSize() const { return size_; }
    void setOrthographicSize(float size) { size_ = size; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color color) { background_ = color; }
    Clear clearFlags() const { return clear_; }
    void setClearFlags(Clear clear) { clear_ = clear; }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask() const { return mask_; }
    void setCullingMask(std::uint32_t mask) { mask_ = mask; }
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    // Where the camera draws each frame: null is the screen.
    const std::shared_ptr<RenderTarget>& target() const { return target_; }
    void setTarget(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }

    // Size of what the camera draws into, in pixels.
    Vec2 pixelSize() const;
    // Visible width over height.
    float aspect() const;
    // The world rectangle the camera sees.
    Rect2 viewRect() const;
    // A screen point (pixels, bottom-left origin) as a world point at the camera's z plus p.z.
    Vec3 screenToWorld(Vec3 p) const;
    // A world point as a screen point; z is the distance in front of the camera.
    Vec3 worldToScreen(Vec3 p) const;

    // Draws this camera's view into the target now, whatever its own target; false (and a message) when it cannot.
    bool renderOnce(RenderTarget& target, std::string* error = nullptr) const;

    void describe(ComponentInfo& info) const override { info.cameraSize = size_; }
    void onEnable() override;
    void onDisable() override;
    ~Camera() override;

private:
    float size_ = 5;
    Color background_{0.19f, 0.3f, 0.47f, 1};
    Clear clear_ = Clear::SolidColor;
    std::uint32_t mask_ = 0xFFFFFFFFu;
    float depth_ = 0;
    std::shared_ptr<RenderTarget> target_;
    WorldLink link_;
};

}  // namespace engine
