// MySettings: the actions of the gallery's settings panel.
//
// What it does: opens and closes a panel, quits the game, and opens the
// privacy-policy page in the system's browser.
// What it assumes: the buttons pass the panel they act on; the address is the
// build setting TESSERA_PRIVACY_URL.
// How it works: it keeps no state, so one MySettings serves several panels.
#pragma once
#include <string_view>

#include "engine/core/Component.h"

class MySettings : public engine::Component {
public:
    static constexpr std::string_view kPrivacyUrl = TESSERA_PRIVACY_URL;

    // Shows `panel` (already shown: nothing changes).
    void Open(engine::SceneObject& panel);
    // Hides `panel` (already hidden: nothing changes).
    void Close(engine::SceneObject& panel);
    // Asks the application to quit after this frame.
    void Exit();
    // Opens the privacy-policy page.
    void Privacy();
};
