// OpenRate: decides, once per day of the month, whether the rating canvas opens.
//
// What it does: at its first frame, unless the prompting has ended (the
// player progress record's `rate` is 1), it counts today's day of the month
// once ("saveDateRate" remembers the day counted last) in
// "countDateOpenApp"; at the third counted day the count starts again at 0
// and the rating canvas opens. A count outside 0..2 in the store counts as 2,
// so the next counted day opens the canvas and starts the count afresh.
// What it assumes: the scene sets `canvas` (hidden at start).
// How it works: only the day of the month is compared: a start on the same
// day of the next month, with no start in between, is not counted.
#pragma once
#include <optional>

#include "Scripts/Save/DataProgress.h"
#include "engine/core/Component.h"

class OpenRate : public engine::Component {
public:
    static constexpr const char* kDayKey = "saveDateRate";
    static constexpr const char* kCountKey = "countDateOpenApp";
    static constexpr int kDaysBetween = 2;  // the canvas opens when the count passes this

    std::optional<DataProgress> progress;
    engine::SceneObject* canvas = nullptr;

    // Reads the player progress record and counts the day.
    void start() override;

private:
    // Counts today once and opens the canvas every third counted day.
    void CallRate();
};
