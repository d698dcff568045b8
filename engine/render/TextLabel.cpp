/*
 * Holds a text, its colour and size, and gets its layout from one of two places. While linked, the
 * render world keeps the layout and is told of changes; otherwise the label lays the text out
 * itself on demand and caches the result in own_. Measuring works the same way in both states.
 */
#include "engine/render/TextLabel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"

namespace engine {

TextLabel::TextLabel(std::string text, Color color, float size) : size_(size), text_(std::move(text)), color_(color) {}

TextLabel::~TextLabel() {
    if (RenderWorld* world = link_.world()) world->removeText(id_);
    link_.leave();
}

// The cached layout belongs to the old text, so it is dropped; setting an equal text costs nothing
// more than the comparison.
void TextLabel::setText(std::string text) {
    if (text == text_) return;
    own_.reset();
    text_ = std::move(text);
    if (RenderWorld* world = link_.world()) world->textRenamed(id_);
}

// The cached layout stays valid, because size is multiplied in only when the label is measured.
void TextLabel::setSize(float size) {
    size_ = size;
    if (RenderWorld* world = link_.world()) world->textChanged(id_);
}

const TextLayout& TextLabel::layout(Font& font) const {
    if (RenderWorld* world = link_.world()) return world->textLayout(id_, font);
    GlyphAtlas& atlas = font.worldAtlas();
    // The cache counts only for the atlas it was made with; if the font returns another one, the
    // text is laid out again into the same object.
    if (own_ && own_->atlas == &atlas) return *own_;
    if (!own_) own_ = std::make_unique<TextLayout>();
    font.layout(text_, atlas, *own_, TextAlign::Center);
    return *own_;
}

Bounds TextLabel::worldBounds() const {
    const Graphics* graphics = Graphics::current();
    Font* font = graphics ? graphics->font() : nullptr;
    const Affine2& m = transform().localToWorld();
    // With no font or no text there is nothing to measure, so the box has zero size and sits at
    // the object's position.
    if (!font || text_.empty()) return {m.apply({0, 0, 0}), {0, 0, 0}};
    const TextLayout& l = layout(*font);
    // A layout 3 wide at size 2 reaches from -3 to 3 around the origin.
    const float hw = l.width * size_ * 0.5f, hh = l.height * size_ * 0.5f;
    const Vec3 corners[4] = {m.apply({-hw, -hh, 0}), m.apply({hw, -hh, 0}), m.apply({hw, hh, 0}), m.apply({-hw, hh, 0})};
    Vec3 lo = corners[0], hi = corners[0];
    for (const Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    return Bounds::fromMinMax(lo, hi);
}

void TextLabel::onEnable() {
    if (link_.world()) return;
    if (RenderWorld* world = link_.join(scene())) {
        object().setReportsDrawnTransform(true);
        own_.reset();  // its world holds its layout from now on
        id_ = world->addText(*this);
    }
}

// The world's layout is no longer used after this, and the next layout() call builds one in own_.
void TextLabel::onDisable() {
    if (RenderWorld* world = link_.world()) world->removeText(id_);
    link_.leave();
}

}  // namespace engine
