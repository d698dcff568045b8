/*
 * Builds the image as triangles in the caller's mesh and passes them to the painter, the shadow
 * first and the body over it. The mesh is cleared before each of the two, so nothing left in it
 * from before is drawn. Radius, blur and offset are multiplied by `scale` because `pixels` is
 * already in screen pixels.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/UiMesh.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void Image::setFillAmount(float share) { fill_ = std::clamp(share, 0.0f, 1.0f); }

void Image::draw(UiPainter& painter, UiMesh& mesh, const Rect2& pixels, float scale) const {
    const Color c = drawColor();
    const Texture* texture = sprite_ ? sprite_->texture() : nullptr;
    const Rect2 uv = sprite_ ? sprite_->uv() : Rect2{0, 0, 1, 1};
    const float radius = radius_ * scale;
    if (shadow_ && shadow_->color.a > 0 && c.a > 0) {
        mesh.clear();
        const Rect2 s{pixels.x + shadow_->offset.x * scale, pixels.y + shadow_->offset.y * scale, pixels.w, pixels.h};
        // An opaque plain panel overwrites what lies under it, so the shadow need not darken those pixels first.
        const bool opaquePanel = !texture && c.a >= 1 && fillMethod_ == FillMethod::None;
        const std::optional<Rect2> covered = opaquePanel ? UiMesh::coveredCore(pixels, radius) : std::nullopt;
        // The shadow fades with its image: a shadow alpha of 0.18 under an image alpha of 0.5 is
        // drawn at 0.09.
        mesh.addShadow(s, radius, shadow_->blur * scale, {shadow_->color.r, shadow_->color.g, shadow_->color.b, shadow_->color.a * c.a},
                       covered);
        painter.drawTriangles(nullptr, mesh.vertices());
    }
    if (c.a <= 0) return;
    mesh.clear();
    switch (fillMethod_) {
        case FillMethod::None: mesh.addRoundedRect(pixels, radius, c, uv); break;
        case FillMethod::Horizontal: {
            const Rect2 part{pixels.x, pixels.y, pixels.w * fill_, pixels.h};
            // The texture is cut by the same share as the rectangle, so the visible part is not
            // squeezed.
            const Rect2 partUv{uv.x, uv.y, uv.w * fill_, uv.h};
            mesh.addRoundedRect(part, radius, c, partUv);
            break;
        }
        case FillMethod::Radial: mesh.addRadialFill(pixels, fill_, c, uv); break;
    }
    if (!mesh.vertices().empty()) painter.drawTriangles(texture, mesh.vertices());
}

}  // namespace engine
