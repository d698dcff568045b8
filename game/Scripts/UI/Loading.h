// Loading: the screen that covers the level while its blocks are created,
// and again, in its saving look, on the way back to the menu.
//
// What it does: at each fixed step it shows the share of blocks counted so
// far as a percentage (rounded to the nearest whole number, halves to the
// even one); the first time it reaches 100 % it shows exactly 100 % and goes
// away 0.3 s later, followed by an interstitial advert when one is ready. An
// art without blocks counts as fully loaded at once. Save switches to the
// saving look (child 0 of its first child hidden, child 1 shown, child 2
// hidden) and stops the percentage.
// What it assumes: it sits on the loading screen's root object.
#pragma once
#include "engine/core/Component.h"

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

    void fixedUpdate() override;
    // Switches to the saving look.
    void Save();

    // The percentage shown for `loaded` of `all` blocks, rounded half to even; 100 when there are none.
    static int Percent(int loaded, int all);

private:
    // Hides the screen and shows an interstitial when one is ready.
    void Disable();

    bool active = false;
    bool offUpdate = false;
};
