// GameAnalytics: starts the analytics platform and reports the first opening.
//
// What it does: when it wakes, it logs the platform's app-open event once per
// installation ("oneOpenApp" = 1 afterwards). At its first frame it asks the
// platform to check its dependencies and, when the answer says the platform
// is available, holds the platform's default application in `app`.
// What it assumes: the App's analytics platform answers on the main thread.
// How it works: the flag is stored only once the platform has taken the
// event, so an event it could not record is reported again at the next start
// instead of being lost; an answer arriving after this component is gone is
// dropped.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/sdk/AnalyticsPlatform.h"

class GameAnalytics : public engine::Component {
public:
    static constexpr const char* kKey = "oneOpenApp";

    std::optional<engine::AnalyticsApp> app;

    // Logs the first opening once per installation.
    void awake() override;
    // Asks for the platform's dependency check.
    void start() override;
};
