// ScrollLoad: lists more of the catalogue as the player nears the end of the gallery.
//
// What it does: at each fixed step, in the categories that show the whole
// catalogue (all, untouched), it starts a catalogue run while less than
// 3000 canvas units of cards lie ahead of the top of the view, and asks the
// run to stop once 3000 or more lie ahead. When a run has listed the whole
// catalogue it removes itself.
// What it assumes: it sits on the scrolling content that holds the cards,
// hanging from the top of the view: its y is 0 at the top and grows as the
// player scrolls down.
// How it works: `load` is true from the start of a run to its OnLoad; the
// stop request is seen by the run between two cards.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Rect.h"

class Category;
class LoadJson;

class ScrollLoad : public engine::Component {
public:
    // Canvas units of cards kept ready ahead of the top of the view.
    static constexpr float kAhead = 3000;

    engine::ComponentRef<LoadJson> loadJson;
    engine::ComponentRef<Category> category;
    engine::ComponentRef<engine::Rect> rt;
    bool load = false;

    // Takes its own rectangle and follows the ends of the catalogue runs.
    void start() override;
    // Starts or stops listing by the scroll position.
    void fixedUpdate() override;
    // Starts a catalogue run.
    void Play();
    // A run ended: ready for the next; removes itself when the catalogue is listed.
    void CanLoad();
};
