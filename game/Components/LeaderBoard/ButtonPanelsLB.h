// ButtonPanelsLB: opens and closes the leaderboard panel.
//
// What it does: Open shows the panel that carries it, Close hides it.
// What it assumes: it sits on the leaderboard panel; its controls call it.
// How it works: it only shows and hides; the panel holds whatever the scene
// put there (this build fills it with nothing).
#pragma once
#include "engine/core/Component.h"

class ButtonPanelsLB : public engine::Component {
public:
    // Shows the leaderboard panel.
    void Open();
    // Hides the leaderboard panel.
    void Close();
};
