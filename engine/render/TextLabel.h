// Text drawn in the world at its object's place: a component.
//
// The UTF-8 string is centred on the object's position, in both directions;
// `size` is the font size in world units (a digit is about 0.73 of it tall).
// The text is laid out once per change of string (and font), not per frame;
// labels in a RenderWorld share the layout of equal strings through the world's
// TextLayoutCache (an art's numbers are a dozen strings over thousands of labels),
// held by the label's slot there, so a label keeps no pointer of its own for it.
// While enabled on an active object it sits in its scene's RenderWorld.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Renderable.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WorldLink.h"

namespace engine {

class Font;

class TextLabel : public Renderable {
public:
    explicit TextLabel(std::string text = {}, Color color = {0, 0, 0, 1}, float size = 0.5f);
    ~TextLabel() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float size() const { return size_; }
    void setSize(float size);
    int sortingOrder() const override { return order_; }
    void setSortingOrder(int order) { order_ = order; }

    // The laid-out text for this font, redone only when the string or font changed.
    const TextLayout& layout(Font& font) const;
    // The world box around the text (just the position when no font is loaded).
    Bounds worldBounds() const override;
    void describe(ComponentInfo& info) const override { info.text = text_; }

    void onEnable() override;
    void onDisable() override;

    // The slot this text holds in `world`, if it is registered there.
    std::optional<RenderWorld::Id> slotIn(const RenderWorld& world) const {
        return link_.world() == &world ? std::optional<RenderWorld::Id>(id_) : std::nullopt;
    }

private:
    // The size first: four bytes that fit in the room the component base leaves at its end.
    float size_;
    std::string text_;
    Color color_;
    int order_ = 0;
    RenderWorld::Id id_ = 0;  // beside the order: together they fill eight bytes
    // The layout of a label in no world, laid out for own_->atlas; a label in a world has its
    // layout held by its slot there (shared in the world's cache).
    mutable std::unique_ptr<TextLayout> own_;
    WorldLink link_;
};

}  // namespace engine
