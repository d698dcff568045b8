#include "Components/Rate/OpenRate.h"

#include "Components/DailyTask/GetDate.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"

void OpenRate::start() {
    progress.emplace();
    CallRate();
}

void OpenRate::CallRate() {
    if (progress->Rate() == 1) return;
    const int day = GetDate::Today();
    auto& prefs = engine::App::get().services().prefs();
    if (prefs.getInt(kDayKey) == day) return;
    prefs.setInt(kDayKey, day);
    // A stored count outside 0..kDaysBetween (damaged or written by another tool) counts as a full one,
    // so it can neither overflow nor put the prompt off for ever.
    const int stored = prefs.getInt(kCountKey);
    const int count = (stored < 0 || stored > kDaysBetween ? kDaysBetween : stored) + 1;
    prefs.setInt(kCountKey, count);
    if (count <= kDaysBetween) return;
    prefs.setInt(kCountKey, 0);
    if (canvas) canvas->setActive(true);
}
