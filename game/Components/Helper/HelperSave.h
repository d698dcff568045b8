// HelperSave: the one-time hint panel.
//
// What it does: the hint shows until the player closes it once; Close stores
// "oneHelp" = 1 and removes the panel, and every later start removes it at
// its first frame.
// What it assumes: it sits on the hint panel itself; the close control calls Close.
// How it works: one integer preference that never goes back to 0.
#pragma once
#include "engine/core/Component.h"

class HelperSave : public engine::Component {
public:
    static constexpr const char* kKey = "oneHelp";

    // Removes the panel when it was closed before.
    void start() override;
    // Remembers the hint as seen and removes the panel.
    void Close();
};
