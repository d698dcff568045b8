/*
 * Draws the advert card in screen pixels and turns a press on its close control into closing the
 * advert. Nothing is kept here: drawing and pressing both ask LocalAds for the current card and
 * take the control's rectangle from one shared function, so what is drawn and what responds stay
 * in step.
 */
#include "engine/app/AdCardOverlay.h"

#include <algorithm>
#include <string>

#include "engine/render/Painter.h"
#include "engine/sdk/LocalAds.h"

namespace engine {

Rect2 AdCardOverlay::closeControl(Vec2 screen) {
    // The side is 12% of the width but at least 48 pixels. At 1080 wide it is 129.6, leaving a gap
    // of 0.3 sides, about 39 pixels, to the right and top edges; y grows upwards.
    const float side = std::max(48.0f, screen.x * 0.12f);
    return {screen.x - side * 1.3f, screen.y - side * 1.3f, side, side};
}

void AdCardOverlay::draw(LocalAds& ads, Painter& painter) {
    auto card = ads.showing();
    if (!card) return;
    const Vec2 screen = painter.screenSize();
    // Sizes are given for a 1080-pixel width, so at 540 the unit is 0.5 and the title is 36
    // pixels.
    const float unit = screen.x / 1080.0f;
    painter.fillRect({0, 0, screen.x, screen.y}, {0.10f, 0.12f, 0.18f, 0.96f});
    const Rect2 panel{screen.x * 0.08f, screen.y * 0.3f, screen.x * 0.84f, screen.y * 0.4f};
    painter.drawShadow(panel, 48 * unit, 40 * unit, {0, 0, 0, 0.5f});
    painter.fillRoundedRect(panel, 48 * unit, {0.98f, 0.96f, 0.92f, 1});
    TextStyle title;
    title.size = 72 * unit;
    title.color = {0.20f, 0.22f, 0.30f, 1};
    painter.drawText(card->title, {panel.x, panel.y + panel.h * 0.6f, panel.w, panel.h * 0.3f}, title);
    TextStyle line = title;
    line.size = 44 * unit;
    line.wrap = true;
    painter.drawText(card->message, {panel.x + 40 * unit, panel.y + panel.h * 0.3f, panel.w - 80 * unit, panel.h * 0.3f},
                     line);
    const Rect2 close = closeControl(screen);
    if (card->closeAvailable) {
        painter.fillRoundedRect(close, close.w * 0.5f, {0.98f, 0.96f, 0.92f, 1});
        TextStyle cross = title;
        cross.size = close.h * 0.6f;
        painter.drawText("\u2715", close, cross);
    } else {
        TextStyle count = title;
        count.size = close.h * 0.5f;
        // The countdown has no light disc behind it, so it needs a light colour against the dark
        // cover.
        count.color = {0.98f, 0.96f, 0.92f, 1};
        painter.drawText(std::to_string(card->closeCountdown), close, count);
    }
}

void AdCardOverlay::press(LocalAds& ads, Vec2 point, Vec2 screen) {
    auto card = ads.showing();
    if (card && card->closeAvailable && closeControl(screen).contains(point)) ads.close();
}

}  // namespace engine
