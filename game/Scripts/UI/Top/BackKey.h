// BackKey: the Escape key and the system back key ("AC Back") as a player expects them.
//
// What it does: a press closes the last shown panel of `closable` (the one on
// top), as that panel's own close control would; with nothing to close, in
// the level, it does what the top panel's menu button does (Panels.InMenu:
// save, back to the gallery). While the loading screen covers the level (the
// blocks are still being made, or the level is already being left) it does
// nothing, since the menu button cannot be pressed then either; the level is
// left once, however often the key is pressed.
// What it assumes: the scene builder fills in the panels and, in the level,
// the Panels and Loading components. A panel whose PanelMotion is hiding
// counts as closed.
// How it works: one key check per frame; the panels are a short list.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class Loading;
class Panels;

class BackKey : public engine::Component {
public:
    // A panel the key closes while it is shown, and how (empty: hidden, animated by its PanelMotion if it has one).
    struct Closable {
        engine::SceneObject* panel = nullptr;
        std::function<void()> close;
    };
    static constexpr std::string_view kKeys[] = {"Escape", "AC Back"};

    std::vector<Closable> closable;  // later entries lie on top of earlier ones
    Panels* panels = nullptr;         // the level's: with nothing to close the key leaves the level
    Loading* loading = nullptr;       // the level's loading screen: while it shows the key does nothing

    // Reacts to this frame's key presses.
    void update() override;
    // What one press does; returns whether it did anything.
    bool Back();

private:
    // The shown panel on top that is not already closing, or null.
    Closable* topPanel();
    bool leaving_ = false;
};
