/*
 * Forwards canvas drawing to the frame's painter, converting vertices and text boxes on the way.
 * One adapter lives for one drawScene() call, and its destructor removes a clip that is still set.
 */
#include "engine/ui/RenderUiPainter.h"

#include <numeric>

#include "engine/ui/EventSystem.h"

namespace engine {

RenderUiPainter::~RenderUiPainter() { setClip(nullptr); }

void RenderUiPainter::drawScene(const Scene& scene, Painter& painter) {
    EventSystem* events = EventSystem::find(scene);
    if (!events || !events->isActiveAndEnabled()) return;
    RenderUiPainter adapter(painter);
    events->draw(adapter);
}

void RenderUiPainter::drawTriangles(const Texture* texture, std::span<const UiVertex> vertices) {
    vertices_.clear();
    for (const UiVertex& v : vertices) vertices_.push_back({v.position, v.color, v.uv});
    // Indices simply count 0, 1, 2 and so on, so the list only ever grows and the call below
    // passes just the first part of it.
    if (indices_.size() < vertices_.size()) {
        indices_.resize(vertices_.size());
        std::iota(indices_.begin(), indices_.end(), 0);
    }
    painter_.drawTriangles(texture, vertices_, std::span<const int>(indices_.data(), vertices_.size()));
}

void RenderUiPainter::drawText(std::string_view utf8, Vec2 topLeft, float sizePixels, Color color) {
    const float h = lineHeight(sizePixels);
    TextStyle style;
    style.size = sizePixels;
    style.color = color;
    style.align = TextAlign::Left;
    style.valign = VerticalAlign::Top;
    // The y axis points up, so the box starts one line height below the given top; the extra pixel
    // leaves room for rounding.
    painter_.drawText(utf8, {topLeft.x, topLeft.y - h, measureText(utf8, sizePixels) + 1, h}, style);
}

float RenderUiPainter::measureText(std::string_view utf8, float sizePixels) { return painter_.measureText(utf8, sizePixels).x; }

float RenderUiPainter::lineHeight(float sizePixels) {
    const float h = painter_.measureText("Ag", sizePixels).y;
    return h > 0 ? h : sizePixels * 1.2f;
}

void RenderUiPainter::setClip(const Rect2* clip) {
    // The old clip goes first, so clips replace each other instead of nesting and at most one is
    // pushed.
    if (clipped_) painter_.popClip();
    clipped_ = clip != nullptr;
    if (clip) painter_.pushClip(*clip);
}

}  // namespace engine
