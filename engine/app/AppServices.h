// The platform services the App owns, one of each, made when the App starts.
#pragma once
#include <memory>

#include "engine/platform/Audio.h"
#include "engine/sdk/AdsPlatform.h"
#include "engine/sdk/AnalyticsPlatform.h"

namespace engine {

struct AppOptions;

class AppServices {
public:
    explicit AppServices(const AppOptions& options);
    ~AppServices();

    AdsPlatform& ads() { return *ads_; }
    AnalyticsPlatform& analytics() { return *analytics_; }
    Audio& audio() { return *audio_; }

    // Advances the services by one frame.
    void update(double seconds);

private:
    std::unique_ptr<AdsPlatform> ads_;
    std::unique_ptr<AnalyticsPlatform> analytics_;
    std::unique_ptr<Audio> audio_;
};

}  // namespace engine
