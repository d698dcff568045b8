// Canvas: a screen-space layer of user interface drawn over the world.
//
// Everything below a canvas object is laid out in canvas units: the canvas is
// 1080 units wide whatever the screen, and as tall as the screen's shape makes
// it (1920 on a 9:16 phone); one unit is screen width / 1080 pixels. Each
// frame the canvas walks its tree once in tree order: it places every shown
// Rect inside its parent's, lets grids arrange their children and scroll views
// size their content first, and records every shown graphic, scroll viewport
// and focused caret in one flat list in drawing order (children over their
// parents, later siblings over earlier ones). Drawing runs forward over that
// list, hit testing backward, so neither walks the tree or allocates.
// Entries hold their component's alive token: an object destroyed since the
// last layout is skipped, never touched. A panel with a PanelMotion that is
// animating is drawn (and hit) scaled about its centre and faded: layout in
// canvas units is unchanged, only the mapping to pixels of its subtree.
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class UiPainter;
class UiMesh;

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

    // One entry of the drawing list.
    struct Element {
        enum class Kind { Graphic, ScrollArea, Caret };
        Kind kind;
        Component* component;
        std::weak_ptr<const void> alive;
        Rect2 pixels;  // the object's rect on screen
        Rect2 clip;    // what a scroll viewport above lets show
        bool clipped;
        float zoom;  // size factor of an animating panel above (1 at rest)
        float fade;  // opacity of an animating panel above (1 at rest)
    };

    // Screen size in pixels: as set, else the App's window, else the reference size.
    Vec2 screenSize() const;
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    // Pixels per canvas unit (screen width / 1080).
    float scale() const;
    // The canvas' size in canvas units.
    Vec2 size() const;
    // Canvases with a higher order draw over (and take the pointer before) lower ones.
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // Places every shown rect and rebuilds the drawing list.
    void layout();
    // Draws the list built by the last layout.
    void draw(UiPainter& painter, UiMesh& mesh) const;
    // The topmost entry under a screen point that takes pointer input, or null.
    const Element* hitTest(Vec2 screen) const;
    std::span<const Element> elements() const { return elements_; }

    void onEnable() override;
    void lateUpdate() override { layout(); }

private:
    // How canvas units map to pixels below an object: pixel = offset + unit * pixelsPerUnit; and the fade there.
    struct Mapping {
        Vec2 offset;
        float pixelsPerUnit;
        float fade;
        Rect2 toPixels(const Rect2& r) const;
        // The mapping below a panel drawn at `zoom` about the canvas point `centre`.
        Mapping zoomedAbout(Vec2 centre, float zoom) const;
    };
    void visit(SceneObject& o, const Rect2& parent, Vec2 parentPivot, const Rect2& clip, bool clipped, float scale,
               Mapping map);
    void drawCaret(UiPainter& painter, UiMesh& mesh, const Element& e) const;

    std::vector<Element> elements_;
    std::optional<Vec2> screen_;
    int sortOrder_ = 0;
};

}  // namespace engine
