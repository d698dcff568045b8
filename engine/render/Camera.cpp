/*
 * Converts between screen pixels and world points, draws a single camera on demand, and keeps the
 * camera registered with its scene's RenderWorld while enabled. Both conversions build on
 * viewRect, whose shape comes from pixelSize by way of aspect, so they undo each other while
 * camera and target stay unchanged.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"

namespace engine {

Vec2 Camera::pixelSize() const {
    if (target_) return {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
    const Graphics* graphics = Graphics::current();
    return graphics ? graphics->screenSize() : Vec2{1080, 1920};
}

float Camera::aspect() const {
    const Vec2 px = pixelSize();
    return px.y > 0 ? px.x / px.y : 1.0f;
}

// At size 5 on 1080 by 1920 pixels the aspect is 0.5625, so the view is 5.625 units wide and 10
// high.
Rect2 Camera::viewRect() const {
    const Vec3 c = transform().position();
    const float halfH = size_, halfW = size_ * aspect();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vec3 Camera::screenToWorld(Vec3 p) const {
    const Vec2 px = pixelSize();
    const Rect2 view = viewRect();
    const Vec3 c = transform().position();
    return {view.x + p.x / px.x * view.w, view.y + p.y / px.y * view.h, c.z + p.z};
}

Vec3 Camera::worldToScreen(Vec3 p) const {
    const Vec2 px = pixelSize();
    const Rect2 view = viewRect();
    const Vec3 c = transform().position();
    return {(p.x - view.x) / view.w * px.x, (p.y - view.y) / view.h * px.y, p.z - c.z};
}

bool Camera::renderOnce(RenderTarget& target, std::string* error) const {
    Graphics* graphics = Graphics::current();
    if (!graphics) {
        if (error) *error = "nothing to draw with: no Graphics exists";
        return false;
    }
    graphics->cameraPass().draw(*this, graphics->findWorld(scene()), graphics->font(), target.context());
    target.context().endFrame();
    return true;
}

void Camera::onEnable() {
    if (link_.world()) return;
    if (RenderWorld* world = link_.join(scene())) world->addCamera(*this);
}

void Camera::onDisable() {
    if (RenderWorld* world = link_.world()) world->removeCamera(*this);
    link_.leave();
}

// Repeats the steps of onDisable for a camera destroyed while still linked; removal comes before
// leave(), while link_ still gives the world.
Camera::~Camera() {
    if (RenderWorld* world = link_.world()) world->removeCamera(*this);
    link_.leave();
}

}  // namespace engine
