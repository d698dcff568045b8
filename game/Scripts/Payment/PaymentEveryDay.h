// PaymentEveryDay: opens the every-day panel on the first start of a new day.
//
// What it does: at its first frame it compares today's day of the month with
// "newDay" (the day the panel last opened, 0 when never); when they differ it
// shows `everyPayment` and stores today's day.
// What it assumes: the scene sets `everyPayment` (hidden at start).
// How it works: only the day of the month counts, so a start on the same day
// of the next month, with no start in between, does not open the panel.
#pragma once
#include "engine/core/Component.h"

class PaymentEveryDay : public engine::Component {
public:
    static constexpr const char* kKey = "newDay";

    engine::SceneObject* everyPayment = nullptr;

    // Runs the day test.
    void start() override { EveryPayment(); }

private:
    // Shows the panel once per new day of the month.
    void EveryPayment();
};
