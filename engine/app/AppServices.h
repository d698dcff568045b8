// The platform services the App owns, one of each, made when the App starts.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Audio.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SystemServices.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdk/AdsPlatform.h"
#include "engine/sdk/AnalyticsPlatform.h"

namespace engine {

struct AppOptions;
class LocalAds;

class AppServices {
public:
    // Makes every service; `error()` says what could not be made (no display, a bad date ...).
    explicit AppServices(const AppOptions& options);
    ~AppServices();

    const std::string& error() const { return error_; }

    Prefs& prefs() { return *prefs_; }
    Resources& resources() { return *resources_; }
    DataFolder& dataFolder() { return *dataFolder_; }
    SystemServices& system() { return *system_; }
    AdsPlatform& ads() { return *ads_; }
    AnalyticsPlatform& analytics() { return *analytics_; }
    Audio& audio() { return *audio_; }
    Graphics& graphics() { return *graphics_; }
    RenderDevice* device() { return device_.get(); }
    SceneRenderer* renderer() { return renderer_.get(); }
    // The desktop adverts, when they are in use (to draw the advert card).
    LocalAds* localAds() { return localAds_; }

    // Stores the --pref and --pref-int values (before the first scene loads).
    void applyPrefOptions(const AppOptions& options);
    // Advances the services by one frame.
    void update(double seconds);

private:
    std::string error_;
    std::optional<Prefs> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<DataFolder> dataFolder_;
    std::unique_ptr<SystemServices> system_;
    std::unique_ptr<AdsPlatform> ads_;
    LocalAds* localAds_ = nullptr;
    std::unique_ptr<AnalyticsPlatform> analytics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<SceneRenderer> renderer_;
};

}  // namespace engine
