// SceneKit: small builders the scene builders use to lay out their UI.
//
// Each function adds one object with its components and returns it, so a
// scene builder reads as a list of what is on screen. Canvas units: the
// canvas is 1080 wide (it matches the screen width).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Scenes/Theme.h"
#include "Scripts/Translate/Translate.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace engine {
class Texture;
class Rect;
}  // namespace engine

// Where a UI object sits inside its parent.
struct Layout {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position{};  // anchored position
    engine::Vec2 size{};      // size (or size delta when stretched)

    // A box of `size` whose pivot sits at `anchor` of the parent, moved by `position`.
    static Layout at(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});
    // Fills the parent, inset by `inset` on every side.
    static Layout fill(float inset = 0);
    // A band along the top (or bottom) of the parent, `height` tall.
    static Layout top(float height, float inset = 0);
    static Layout bottom(float height, float inset = 0);
    // A row of text in a card: `height` tall, `fromTop` below the card's top edge, `sides` in from each side.
    static Layout row(float height, float fromTop, float sides = 40);
};

namespace SceneKit {

// The scene's event system (one per scene, a root object).
engine::SceneObject& eventSystem(engine::Scene& scene);
// The orthographic main camera at z = -10 with the theme's background.
engine::SceneObject& mainCamera(engine::Scene& scene, float size = 5);
// A screen-space canvas (root object) drawn after the world; higher sort orders draw on top.
engine::SceneObject& canvas(engine::Scene& scene, std::string name, int sortOrder = 0);
// An empty UI object with a rectangle.
engine::SceneObject& node(engine::SceneObject& parent, std::string name, const Layout& layout);
// A rounded coloured rectangle, with a soft shadow when `shadow` is set.
engine::SceneObject& panel(engine::SceneObject& parent, std::string name, const Layout& layout, engine::Color color,
                           float radius = Theme::radius, bool shadow = true);
// A translated label: its text in seven languages (English until the language is known); like every
// text below, it wraps and shrinks to fit its box (down to Theme::textShrinkLimit of its size).
engine::SceneObject& label(engine::SceneObject& parent, std::string name, const Texts& texts, const Layout& layout,
                           float size = Theme::textMedium, engine::Color color = Theme::ink,
                           engine::TextAnchor align = engine::TextAnchor::Center);
// A label whose text the game writes (numbers, percentages): not translated.
engine::SceneObject& text(engine::SceneObject& parent, std::string name, std::string value, const Layout& layout,
                          float size = Theme::textMedium, engine::Color color = Theme::ink,
                          engine::TextAnchor align = engine::TextAnchor::Center);
// A rounded button; `onClick` runs (owned by `owner`, may be null) when it is clicked.
engine::SceneObject& button(engine::SceneObject& parent, std::string name, const Layout& layout, engine::Color color,
                            std::function<void()> onClick = {}, const engine::Component* owner = nullptr,
                            float radius = Theme::radiusSmall);
// An image of a packaged picture ("ui/bomb" is resources/ui/bomb.png); a plain tinted box when it is missing.
engine::SceneObject& icon(engine::SceneObject& parent, std::string name, std::string_view picture, const Layout& layout,
                          engine::Color tint = {1, 1, 1, 1});
// A packaged picture as a texture ("ui/coin"), or null when it cannot be read.
std::shared_ptr<engine::Texture> picture(std::string_view path);
// Adds a click handler to an object's button.
void onClick(engine::SceneObject& buttonObject, const engine::Component* owner, std::function<void()> handler);
// The same text in every language (names, numbers, symbols).
Texts same(std::string_view text);

}  // namespace SceneKit
