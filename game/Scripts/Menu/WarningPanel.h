// WarningPanel: closes the gallery's warning panel ("too many pictures in progress").
//
// What it does: Close hides the panel its button passes.
// What it assumes: nothing. How it works: one call.
#pragma once
#include "engine/core/Component.h"

class WarningPanel : public engine::Component {
public:
    // Hides `panel`.
    void Close(engine::SceneObject& panel);
};
