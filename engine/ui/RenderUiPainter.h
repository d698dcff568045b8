// RenderUiPainter: draws the user interface with the render module's Painter.
//
// The canvas speaks UiPainter (triangles, single lines of text, clipping);
// this adapter forwards each call to the screen-space Painter of the frame,
// so the UI batches with the rest of the frame's overlay drawing. Vertex and
// index storage is reused between calls: drawing allocates nothing once warm.
// drawScene() is the one call the App's overlay step needs.
#pragma once
#include <vector>

#include "engine/render/Painter.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Scene;

class RenderUiPainter : public UiPainter {
public:
    explicit RenderUiPainter(Painter& painter) : painter_(painter) {}
    ~RenderUiPainter() override;

    // Draws every shown canvas of the scene (over whatever was drawn before); does nothing without an event system.
    static void drawScene(const Scene& scene, Painter& painter);

    void drawTriangles(const Texture* texture, std::span<const UiVertex> vertices) override;
    void drawText(std::string_view utf8, Vec2 topLeft, float sizePixels, Color color) override;
    float measureText(std::string_view utf8, float sizePixels) override;
    float lineHeight(float sizePixels) override;
    void setClip(const Rect2* clip) override;

private:
    Painter& painter_;
    std::vector<PainterVertex> vertices_;
    std::vector<int> indices_;
    bool clipped_ = false;
};

}  // namespace engine
