// CheckPP: records the completion of the picture of the day.
//
// What it does: when the level's win panel (its object) is shown in daily
// mode ("bonusLevel" holds the daily art), it writes today's day of the month
// followed by "+" under "DayliTask" (the offer closes for the rest of the
// day), clears the level's own coin reward (the daily art pays the day's bonus
// instead) and moves the series on by one. An ordinary art changes nothing.
// What it assumes: it sits on the win panel, which Progress shows before it
// looks at its reward flag, so this runs first; `progress` is set by the scene.
// How it works: one enabled call; a panel shown again in the same level run
// does not count the same completion twice.
#pragma once
#include <optional>

#include "Scripts/Save/DataProgress.h"
#include "Scripts/UI/Progress.h"
#include "engine/core/Component.h"
#include "engine/ui/ComponentRef.h"

class CheckPP : public engine::Component {
public:
    std::optional<DataProgress> data;
    engine::ComponentRef<Progress> progress;

    // Records a finished daily art.
    void onEnable() override;

private:
    bool recorded_ = false;
};
