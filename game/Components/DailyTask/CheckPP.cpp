/*
 * Closes today's offer and advances the daily series the first time this is enabled while
 * "bonusLevel" is not empty.
 */
#include "Components/DailyTask/CheckPP.h"

#include "Components/DailyTask/GetDate.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"

void CheckPP::onEnable() {
    const int day = GetDate::Today();
    auto& prefs = engine::App::get().services().prefs();
    if (prefs.getString("bonusLevel").empty() || recorded_) return;
    recorded_ = true;
    data.emplace();
    prefs.setString(GetDate::kKey, GetDate::DoneMark(day));
    if (progress) progress->rewardActive = false;
    // A count of 3 becomes 4, which GetArt uses as its next index.
    data->LastDailyTask(data->LastDailyTask() + 1);
}
