// Image: a sprite or a rounded rectangle filling its rect on a canvas.
//
// Without a sprite the engine draws a plain rounded rectangle in the image's
// colour (corner radius in canvas units), optionally over a soft shadow, which
// gives panels and buttons their calm, flat look. With a sprite the sprite is
// stretched over the rect and tinted by the colour. The fill share (0..1)
// shows only part of the image: from the left edge (horizontal), or swept
// clockwise from the top (radial), for bars and gauges. Images take pointer
// input by default.
#pragma once
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// How much of the image shows.
enum class FillMethod { None, Horizontal, Radial };

// A soft shadow under an image: colour, blur distance and offset in canvas units.
struct Shadow {
    Color color{0, 0, 0, 0.18f};
    float blur = 18;
    Vec2 offset{0, -6};
};

class Image : public Graphic {
public:
    Image() : Graphic(true) {}
    explicit Image(Color color) : Graphic(true) { setColor(color); }

    const std::optional<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
    float cornerRadius() const { return radius_; }
    void setCornerRadius(float canvasUnits) { radius_ = canvasUnits; }
    const std::optional<Shadow>& shadow() const { return shadow_; }
    void setShadow(std::optional<Shadow> shadow) { shadow_ = shadow; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    // The share of the image shown, 0..1 (values outside are clamped).
    float fillAmount() const { return fill_; }
    void setFillAmount(float share);

    void draw(UiPainter& painter, UiMesh& mesh, const Rect2& pixels, float scale) const override;

private:
    std::optional<Sprite> sprite_;
    std::optional<Shadow> shadow_;
    float radius_ = 0;
    float fill_ = 1;
    FillMethod fillMethod_ = FillMethod::None;
};

}  // namespace engine
