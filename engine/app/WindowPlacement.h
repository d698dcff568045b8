// WindowPlacement: the window keeps its size, place and full-screen state between runs.
//
// Kept as a small JSON file, window.json, in the data folder: written when the
// program ends, read when the window opens. A place that no longer lies on any
// display (a monitor was unplugged) is ignored and the window opens centred.
#pragma once
#include <string>

struct SDL_Window;

namespace engine {

class DataFolder;

class WindowPlacement {
public:
    static constexpr const char* kFile = "window.json";

    // Puts the window where it was at the end of the last run.
    static void restore(SDL_Window* window, const DataFolder& folder);
    // Remembers where the window is now.
    static void remember(SDL_Window* window, const DataFolder& folder);
    // Shrinks the window to fit the display it opens on, keeping its shape, and centres it.
    static void fitToDisplay(SDL_Window* window);
    // Switches between a window and full screen (F11).
    static void toggleFullScreen(SDL_Window* window);
};

}  // namespace engine
