// Panels: the top panel's restart and back-to-menu buttons.
//
// Restart forgets the art's stored state and loads the level again at normal
// speed. InMenu shows the loading screen in its saving look and, 0.1 s later
// (so that look is drawn first), saves the level and loads "Menu".
#pragma once
#include "engine/core/Component.h"

class Ads;
class DataManager;
class Loading;

class Panels : public engine::Component {
public:
    DataManager* dataManager = nullptr;
    Loading* loading = nullptr;
    Ads* ads = nullptr;

    // The art starts over.
    void Restart();
    // Saves the level and goes back to the gallery.
    void InMenu();

private:
    void InMenuInvoke();
};
