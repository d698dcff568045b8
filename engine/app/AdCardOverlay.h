// AdCardOverlay: draws the desktop advert card over everything and handles its close control.
//
// While LocalAds shows an advert, the whole screen is covered by a card with
// its title, a line of text and a countdown; once the countdown ends a close
// control appears in the top-right corner. Presses anywhere else do nothing.
#pragma once
#include "engine/core/Math.h"

namespace engine {

class LocalAds;
class Painter;

class AdCardOverlay {
public:
    // Draws the card of the advert on screen, if any.
    static void draw(LocalAds& ads, Painter& painter);
    // A press at `point` (pixels): closes the advert when it lands on the close control.
    static void press(LocalAds& ads, Vec2 point, Vec2 screen);
    // Where the close control sits on a screen of this size.
    static Rect2 closeControl(Vec2 screen);
};

}  // namespace engine
