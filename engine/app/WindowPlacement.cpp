/*
 * Saves the window's geometry as JSON and applies it to a new window. Size, position and
 * full-screen state are checked and applied separately, so an unusable position does not discard a
 * good size. With no saved file the window is fitted to its display instead.
 */
#include "engine/app/WindowPlacement.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"

namespace engine {

namespace {
// Whether a window rectangle overlaps some display enough to be grabbed.
bool onSomeDisplay(int x, int y, int w, int h) {
    // At least 64 by 64 units must overlap one single display; parts on several displays are not
    // added up. A display whose bounds cannot be read is skipped.
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const SDL_Rect window{x, y, w, h};
        SDL_Rect overlap;
        if (SDL_IntersectRect(&bounds, &window, &overlap) && overlap.w >= 64 && overlap.h >= 64) return true;
    }
    return false;
}
}  // namespace

void WindowPlacement::fitToDisplay(SDL_Window* window) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return;
    // The smallest factor wins and 1.0 caps it, so a window is never enlarged. For 1080x2340 on a
    // usable area of 1920x1040 the height decides: 936 / 2340 = 0.4, giving about 432x936.
    const float shrink = std::min({1.0f, usable.w * 0.95f / static_cast<float>(w), usable.h * 0.9f / static_cast<float>(h)});
    if (shrink < 1.0f) SDL_SetWindowSize(window, static_cast<int>(w * shrink), static_cast<int>(h * shrink));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void WindowPlacement::restore(SDL_Window* window, const DataFolder& folder) {
    if (!window) return;
    auto text = folder.readText(kFile);
    if (!text) {
        fitToDisplay(window);
        return;
    }
    auto doc = JsonDocument::parse(*text);
    // A file that is not valid JSON leaves the window as it was opened, without fitting it.
    if (!doc) return;
    const JsonValue root = doc->root();
    // Missing numbers read as 0. A size of 0 fails both checks below, so neither size nor position
    // is applied.
    const int x = static_cast<int>(root["x"].asInt(0)), y = static_cast<int>(root["y"].asInt(0));
    const int w = static_cast<int>(root["w"].asInt(0)), h = static_cast<int>(root["h"].asInt(0));
    if (w >= 200 && h >= 200 && w <= 16384 && h <= 16384) SDL_SetWindowSize(window, w, h);
    if (onSomeDisplay(x, y, w, h)) SDL_SetWindowPosition(window, x, y);
    // Comes last, so the saved size and position are set while it is still an ordinary window.
    if (root["fullscreen"].asBool(false)) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowPlacement::remember(SDL_Window* window, const DataFolder& folder) {
    if (!window) return;
    // SDL's desktop flag includes the plain full-screen bit, so a nonzero result covers both kinds
    // of full screen.
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    JsonWriter out;
    out.beginObject();
    out.key("x").value(static_cast<std::int32_t>(x)).key("y").value(static_cast<std::int32_t>(y));
    out.key("w").value(static_cast<std::int32_t>(w)).key("h").value(static_cast<std::int32_t>(h));
    out.key("fullscreen").value(fullscreen);
    out.endObject();
    folder.writeFile(kFile, out.str());
}

void WindowPlacement::toggleFullScreen(SDL_Window* window) {
    if (!window) return;
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine
