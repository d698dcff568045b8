/*
 * Shows a panel when today's number differs from the stored one, then stores today's, so later
 * calls that day return early.
 */
#include "Scripts/Payment/PaymentEveryDay.h"

#include "Components/DailyTask/GetDate.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"

void PaymentEveryDay::EveryPayment() {
    const int day = GetDate::Today();
    auto& prefs = engine::App::get().services().prefs();
    if (day == prefs.getInt(kKey)) return;
    if (everyPayment) everyPayment->setActive(true);
    prefs.setInt(kKey, day);
}
