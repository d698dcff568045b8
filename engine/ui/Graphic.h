// Graphic: what an image and a text have in common on a canvas.
//
// A graphic has a colour, a tint that a control (a button) multiplies into it
// for its hover and pressed looks without touching the colour game code set,
// a fade the canvas sets while a panel above it animates (PanelMotion),
// and a raycast flag: whether it takes pointer input, and so whether the
// pointer counts as over the user interface above it. The canvas calls draw()
// in tree order with the object's laid-out rectangle in pixels.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class UiPainter;
class UiMesh;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Whether this graphic takes pointer input (and blocks it from the world below).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool takes) { raycastTarget_ = takes; }
    // The multiplier a control applies for its looks; white leaves the colour as is.
    Color tint() const { return tint_; }
    void setTint(Color t) { tint_ = t; }
    // The opacity the canvas applies from animating panels above (1 when none).
    float fade() const { return fade_; }
    void setFade(float opacity) const { fade_ = opacity; }
    // Colour times tint times fade: what is drawn.
    Color drawColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * fade_};
    }

    // Draws the graphic into its laid-out rectangle `pixels`; `scale` is pixels per canvas unit.
    virtual void draw(UiPainter& painter, UiMesh& mesh, const Rect2& pixels, float scale) const = 0;
    void describe(ComponentInfo& info) const override { info.color = color_; }

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    bool raycastTarget_;
    mutable float fade_ = 1;  // written by the canvas just before drawing
};

}  // namespace engine
