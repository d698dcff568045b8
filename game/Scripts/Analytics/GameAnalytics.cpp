/*
 * Reports the first opening in awake and looks up the default application in start. The two steps
 * share no state, so neither waits for the other, and app stays empty until the dependency check
 * succeeds.
 */
#include "Scripts/Analytics/GameAnalytics.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"

void GameAnalytics::awake() {
    auto& services = engine::App::get().services();
    if (services.prefs().getInt(kKey) == 1) return;
    if (services.analytics().logEvent(engine::AnalyticsPlatform::kAppOpen)) services.prefs().setInt(kKey, 1);
}

void GameAnalytics::start() {
    auto& analytics = engine::App::get().services().analytics();
    analytics.checkAndFixDependencies([this, alive = aliveToken(), &analytics](engine::DependencyStatus status) {
        if (alive.expired() || status != engine::DependencyStatus::Available) return;
        app = analytics.defaultApp();
    });
}
