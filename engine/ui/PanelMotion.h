// PanelMotion: a panel that grows and fades in when shown and out when hidden.
//
// What it does: whenever its object is shown (by show() or by any code that
// calls setActive(true)), the panel plays its in-animation: it grows from
// 0.92 of its size to its full size about its centre and fades from clear to
// opaque over 0.18 s, eased out, so it settles softly. hide() plays the same
// motion backwards (eased in) and hides the object at its end; show() during
// a hide turns the motion round from where it is. setActive(false) still
// hides at once, as everywhere in the engine.
// What it assumes: the object sits on a canvas; the canvas reads scale() and
// opacity() while laying the panel out. Runs on the scene's frame time.
// How it works: one progress value from 0 (hidden) to 1 (shown) and a
// direction; the canvas maps the panel's subtree about its rect's centre and
// multiplies every graphic below by the opacity. With Zoom::Contents the
// panel's own graphic only fades and its children grow (a dimmed backdrop
// that fills the screen stays put while the card on it grows).
#pragma once
#include "engine/core/Component.h"

namespace engine {

class PanelMotion : public Component {
public:
    enum class Zoom { Panel, Contents };
    static constexpr float kDuration = 0.18f;  // seconds, either way
    static constexpr float kFromScale = 0.92f;

    explicit PanelMotion(Zoom zoom = Zoom::Panel) : zoom_(zoom) {}

    // Shows the object (when hidden) and plays the in-animation; turns a running hide round.
    void show();
    // Plays the out-animation, then hides the object; nothing when it is hidden already.
    void hide();
    // Whether a hide is under way (the object still shows until it ends).
    bool hiding() const { return direction_ < 0; }
    // Whether the panel is animating either way.
    bool moving() const { return direction_ != 0; }
    // How far the panel is shown, 0..1, before easing.
    float progress() const { return progress_; }
    // The size the panel is drawn at, kFromScale..1.
    float scale() const;
    // The opacity the panel is drawn with, 0..1.
    float opacity() const;
    Zoom zoom() const { return zoom_; }

    // Shown by anyone: the in-animation starts from the beginning.
    void onEnable() override;
    // Hidden by anyone: the motion stops.
    void onDisable() override;
    // Advances the motion; hides the object when a hide ends.
    void update() override;

private:
    // The eased share shown, 0..1.
    float eased() const;

    Zoom zoom_;
    float progress_ = 1;
    int direction_ = 0;  // +1 showing, -1 hiding, 0 at rest
};

}  // namespace engine
