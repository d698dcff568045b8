/*
 * Helpers that assemble a scene's UI tree from code: the Layout functions turn a few numbers into
 * anchors, pivot, position and size, and the SceneKit functions create objects and attach
 * components. Nearly every visible element passes through node(), which creates the child and
 * gives it a Rect before the caller adds an image, text or button. Each builder returns the new
 * object, so calls can be nested by using the result as the next parent. The event system and
 * pictures are reached through the App instance, so that must exist first.
 */
#include "Scenes/SceneKit.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// Both anchors are the same point, so size is the element's own size rather than a difference from
// the parent's.
Layout Layout::at(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    return Layout{anchor, anchor, pivot, position, size};
}

// The anchors span the whole parent, so size is added to the parent's: an inset of 10 gives -20 on
// each axis, leaving 10 free on every side.
Layout Layout::fill(float inset) { return Layout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }

// The pivot sits on the top edge, so a negative y moves the strip down. With height 80 and inset
// 10 it starts 10 below the top and is 20 narrower than the parent.
Layout Layout::top(float height, float inset) {
    return Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -inset}, {-2 * inset, height}};
}

// Like top(), but with separate vertical offset and side margins, so rows can be stacked by
// raising fromTop.
Layout Layout::row(float height, float fromTop, float sides) {
    return Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -fromTop}, {-2 * sides, height}};
}

Layout Layout::bottom(float height, float inset) {
    return Layout{{0, 0}, {1, 0}, {0.5f, 0}, {0, inset}, {-2 * inset, height}};
}

namespace SceneKit {

namespace {
// Adds a new Rect, so call it once per object.
engine::Rect& placeRect(SceneObject& o, const Layout& l) {
    auto& r = o.addComponent<engine::Rect>();
    r.setAnchors(l.anchorMin, l.anchorMax);
    r.setPivot(l.pivot);
    r.setAnchoredPosition(l.position);
    r.setSizeDelta(l.size);
    return r;
}
}  // namespace

SceneObject& eventSystem(engine::Scene& scene) {
    SceneObject& o = scene.createObject("EventSystem");
    o.addComponent<engine::EventSystem>(engine::App::get().input());
    return o;
}

SceneObject& mainCamera(engine::Scene& scene, float size) {
    SceneObject& o = scene.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setLocalPosition({0, 0, -10});
    auto& cam = o.addComponent<engine::Camera>();
    cam.setOrthographicSize(size);
    cam.setBackgroundColor(Theme::ground);
    cam.setCullingMask(~(1u << 8));  // layer 8 is for captures only
    return o;
}

SceneObject& canvas(engine::Scene& scene, std::string name, int sortOrder) {
    SceneObject& o = scene.createObject(std::move(name));
    o.addComponent<engine::Rect>();
    o.addComponent<engine::Canvas>().setSortOrder(sortOrder);
    return o;
}

SceneObject& node(SceneObject& parent, std::string name, const Layout& layout) {
    SceneObject& o = parent.createChild(std::move(name));
    placeRect(o, layout);
    return o;
}

SceneObject& panel(SceneObject& parent, std::string name, const Layout& layout, Color color, float radius, bool shadow) {
    SceneObject& o = node(parent, std::move(name), layout);
    auto& image = o.addComponent<engine::Image>(color);
    image.setCornerRadius(radius);
    if (shadow) image.setShadow(engine::Shadow{});
    return o;
}

SceneObject& label(SceneObject& parent, std::string name, const Texts& texts, const Layout& layout, float size, Color color,
                   engine::TextAnchor align) {
    SceneObject& o = text(parent, std::move(name), texts.english, layout, size, color, align);
    o.addComponent<Translate>(texts);
    return o;
}

SceneObject& text(SceneObject& parent, std::string name, std::string value, const Layout& layout, float size, Color color,
                  engine::TextAnchor align) {
    SceneObject& o = node(parent, std::move(name), layout);
    auto& t = o.addComponent<engine::Text>(std::move(value), size);
    t.setColor(color);
    t.setAlignment(align);
    t.setWrap(true);
    t.setBestFit(true, size * Theme::textShrinkLimit);  // long translations shrink to fit their box
    return o;
}

SceneObject& button(SceneObject& parent, std::string name, const Layout& layout, Color color, std::function<void()> click,
                    const engine::Component* owner, float radius) {
    SceneObject& o = node(parent, std::move(name), layout);
    auto& image = o.addComponent<engine::Image>(color);
    image.setCornerRadius(radius);
    image.setShadow(engine::Shadow{{0, 0, 0, 0.14f}, 12, {0, -4}});
    auto& b = o.addComponent<engine::Button>();
    // An empty click is not registered; a handler can be attached later through onClick().
    if (click) b.addListener(owner, std::move(click));
    return o;
}

// Does nothing if the object has no Button.
void onClick(SceneObject& buttonObject, const engine::Component* owner, std::function<void()> handler) {
    if (auto* b = buttonObject.getComponent<engine::Button>()) b->addListener(owner, std::move(handler));
}

std::shared_ptr<engine::Texture> picture(std::string_view path) {
    auto bytes = engine::App::get().services().resources().loadPngBytes(path);
    if (!bytes) return nullptr;
    return engine::Texture::fromPng(*bytes);
}

SceneObject& icon(SceneObject& parent, std::string name, std::string_view path, const Layout& layout, Color tint) {
    SceneObject& o = node(parent, std::move(name), layout);
    auto& image = o.addComponent<engine::Image>(tint);
    if (auto texture = picture(path))
        image.setSprite(engine::Sprite::fromTexture(texture));
    else
        image.setCornerRadius(layout.size.x * 0.3f);
    // Keeps an icon placed over a button from taking its clicks.
    image.setRaycastTarget(false);
    return o;
}

// Lets text that needs no translation go through label(), which takes Texts.
Texts same(std::string_view t) {
    const std::string s(t);
    return Texts{s, s, s, s, s, s, s};
}

}  // namespace SceneKit
