// Loading: the screen that covers the level while its blocks are created,
// and again, in its saving look, on the way back to the menu.
//
// What it does: at each fixed step it shows the share of blocks counted so
// far as a percentage (rounded to the nearest whole number, halves to the
// even one); the first time it reaches 100 % it shows exactly 100 % and goes
// away 0.3 s later (or, when the art is still being shaded then, at the first
// step after loading ends), followed by an interstitial advert when one is
// ready. While the record is still read it shows 0 %. An art without blocks,
// or one refused, counts as fully loaded at once. Save switches to the
// saving look (child 0 of its first child hidden, child 1 shown, child 2
// hidden) and stops the percentage.
// While it is shown it switches off what it hides (`covered`: the art's camera
// and the level's interface canvas): the screen is opaque and covers the whole
// window, so drawing the growing art and the interface behind it would be
// wasted work in every loading frame; they come back on when the screen goes.
// What it assumes: it sits on the loading screen's root object, an opaque
// panel filling the window.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Text;
}
class Ads;
class DataManager;

class Loading : public engine::Component {
public:
    DataManager* dataManager = nullptr;
    engine::Text* procentLoad = nullptr;
    Ads* ads = nullptr;
    // What the screen hides while it is shown: switched off then, on again when it goes.
    std::vector<engine::ComponentRef<engine::Component>> covered;

    // Switches what it covers off, once they have had their first frame.
    void start() override;
    // Switches what it covers off when shown again.
    void onEnable() override;
    // Switches what it covers back on.
    void onDisable() override;
    void fixedUpdate() override;
    // Switches to the saving look.
    void Save();

    // The percentage shown for `loaded` of `all` blocks, rounded half to even; 100 when there are none.
    static int Percent(int loaded, int all);

private:
    // Switches every covered component that still exists on or off.
    void enableCovered(bool on);
    // Hides the screen once loading has ended, else waits for that.
    void Disable();
    // Hides the screen and shows an interstitial when one is ready.
    void Hide();

    bool active = false;
    bool offUpdate = false;
    bool waitingForLoad_ = false;
};
