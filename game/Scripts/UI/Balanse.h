// Balanse: the coin label, showing the player's coins.
//
// What it does: 0.2 s after its first frame it reads the player progress
// record and shows the coins as a decimal number.
// What it assumes: `countMoney` is the label's text, set by the scene.
// How it works: one delayed call; UpdateBalanse can also be called again by
// anything that changed the coins.
#pragma once
#include <optional>

#include "Scripts/Save/DataProgress.h"
#include "engine/core/Component.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Text.h"

class Balanse : public engine::Component {
public:
    static constexpr double kDelay = 0.2;

    engine::ComponentRef<engine::Text> countMoney;

    // Shows the coins 0.2 s later.
    void start() override;
    // Reads the coins and shows them.
    void UpdateBalanse();

private:
    std::optional<DataProgress> progress;
};
