#include "engine/app/AppServices.h"

#include "engine/app/CommandLine.h"
#include "engine/sdk/LocalAds.h"
#include "engine/sdk/ScriptedAds.h"

namespace engine {

AppServices::AppServices(const AppOptions& options) {
    if (options.scriptedAds)
        ads_ = std::make_unique<ScriptedAds>();
    else
        ads_ = std::make_unique<LocalAds>();
    analytics_ = std::make_unique<AnalyticsPlatform>(options.dataDir);
    audio_ = std::make_unique<Audio>(options.headless ? AudioOutput::Silent : AudioOutput::Device);
}

AppServices::~AppServices() = default;

void AppServices::update(double seconds) {
    ads_->update(seconds);
    analytics_->update();
}

}  // namespace engine
