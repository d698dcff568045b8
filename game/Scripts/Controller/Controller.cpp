/*
 * Pans and zooms the camera on its own object, and at start adds the control component for the
 * platform. DirectionScreen works from the world point taken at the press, frame by frame until
 * the release. A set `canClick` keeps the gesture from panning; a press on the interface sets it
 * here, and Brush sets it on contact.
 */
#include "Scripts/Controller/Controller.h"

#include <algorithm>

#include "Scripts/Controller/ControllerMobile.h"
#include "Scripts/Controller/ControllerPC.h"
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

void Controller::start() {
    cam = object().getComponent<engine::Camera>();
    PlatformDefination();
}

void Controller::PlatformDefination() {
    if (engine::App::get().input().mobile())
        object().addComponent<ControllerMobile>();
    else
        object().addComponent<ControllerPC>();
}

bool Controller::IsMouseOverUI() const {
    const engine::Input& input = engine::App::get().input();
    const engine::EventSystem* events = engine::EventSystem::find(scene());
    if (!events) return false;
    if (!input.mobile()) return events->isPointerOverUI(input.pointerPosition());
    // touch(0) may be read only while there is a touch.
    if (input.touchCount() == 0) return false;
    return events->isPointerOverUI(input.touch(0).position);
}

engine::Vec3 Controller::pointerWorld() const {
    const engine::Vec2 p = engine::App::get().input().pointerPosition();
    return cam->screenToWorld({p.x, p.y, 0});
}

void Controller::DirectionScreen() {
    if (!cam) return;
    const engine::Input& input = engine::App::get().input();
    engine::Transform& t = object().transform();
    const float x = t.position().x;
    const float y = t.position().y;
    if (input.pointerPressed()) {
        startTouch = pointerWorld();
        if (IsMouseOverUI()) canClick = true;
    }
    // Judged on the position before this frame's move, so a drag can step past a bound; panning
    // then stops until the release brings the camera back.
    const bool inside = -maxDirection.x < x && x < maxDirection.x && -maxDirection.y < y && y < maxDirection.y;
    // Puts the pressed world point back under the pointer: pressed at x = 2 with the pointer now
    // over x = 3, the camera moves by -1.
    if (!canClick && inside) t.setPosition(t.position() + (startTouch - pointerWorld()));
    if (!input.pointerReleased() || inside) return;
    // The bounds test is strict, so a camera set exactly on a bound would still count as outside
    // and could not pan. With a y bound of 5, a release at 5.3 lands at 4.95.
    const float margin = 0.05f;
    engine::Vec3 p = t.position();
    if (y > maxDirection.y)
        p = {p.x, maxDirection.y - margin, -6};
    else if (y < -maxDirection.y)
        p = {p.x, -maxDirection.y + margin, -6};
    else if (x > maxDirection.x)
        p = {maxDirection.x - margin, p.y, -6};
    else if (x < -maxDirection.x)
        p = {-maxDirection.x + margin, p.y, -6};
    else
        return;
    t.setPosition(p);
}

void Controller::Zoom(float value) {
    if (!cam) return;
    const float s = cam->orthographicSize();
    float target = s - zoomSpeed * value;
    if (target < minZoom)
        target = minZoom;
    else if (target > maxZoom)
        target = maxZoom;
    // The share of the way to cover in this frame: from size 5 towards 4, a share of 0.1 gives
    // 4.9. Clamping it to 1 keeps a long frame from shooting past the target.
    const float t = std::clamp(scene().time().deltaTime() * zoomSmoothness, 0.0f, 1.0f);
    cam->setOrthographicSize(s + (target - s) * t);
}
