/*
 * Builds the services in a fixed order, from saved data to drawing, and keeps the first error for
 * the App to report. Unusable preferences or a missing font only print a warning, while a bad date
 * or a missing display sets the error. After a display failure the device and renderer stay null,
 * though the services made earlier exist. Each frame then advances adverts and analytics, and
 * preferences are saved once more at destruction.
 */
#include "engine/app/AppServices.h"

#include <cstdlib>
#include <iostream>

#include "engine/app/CommandLine.h"
#include "engine/sdk/LocalAds.h"
#include "engine/sdk/ScriptedAds.h"

namespace engine {

namespace {
// Whether a window can be shown: an X or Wayland display, or a video driver chosen by hand.
bool displayAvailable() {
    // A variable that is set but empty counts as absent.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}
}  // namespace

AppServices::AppServices(const AppOptions& options) {
    // Saved data first: nothing else matters if it cannot be kept.
    dataFolder_ = std::make_unique<DataFolder>(options.dataDir);
    if (options.inMemoryPrefs) {
        prefs_.emplace(Prefs::openInMemory());
    } else {
        std::string why;
        prefs_ = Prefs::open(options.dataDir, &why);
        if (!prefs_) {
            std::cerr << "tessera: the saved data in " << options.dataDir << " cannot be opened (" << why
                      << "); this run keeps nothing\n";
            // Falling back to memory keeps prefs_ filled, so prefs() can be dereferenced for the
            // rest of the run.
            prefs_.emplace(Prefs::openInMemory());
        }
    }

    resources_ = std::make_unique<Resources>(options.resourcesDir.empty()
                                                 ? Resources::defaultRoot(Resources::executableDir())
                                                 : std::filesystem::path(options.resourcesDir));
    system_ = std::make_unique<SystemServices>(TESSERA_PACKAGE_ID, options.headless);
    if (!options.date.empty()) {
        auto date = Date::parse(options.date);
        // Construction carries on after a bad date; the later checks for an empty error keep this
        // message from being replaced.
        if (!date) error_ = "--date needs a real date such as 2026-12-23, not '" + options.date + "'";
        system_->setDateOverride(date);
    }
    if (!options.language.empty()) system_->setLanguageOverride(options.language);

    if (options.scriptedAds) {
        ads_ = std::make_unique<ScriptedAds>();
    } else {
        auto local = std::make_unique<LocalAds>();
        // A plain pointer to the object ads_ owns, taken before the move. It stays null with
        // scripted adverts, which is how callers know there is no card to draw.
        localAds_ = local.get();
        ads_ = std::move(local);
    }
    analytics_ = std::make_unique<AnalyticsPlatform>(options.dataDir);
    audio_ = std::make_unique<Audio>(options.headless ? AudioOutput::Silent : AudioOutput::Device);

    graphics_ = std::make_unique<Graphics>();
    std::string fontError;
    if (!graphics_->loadFont((resources_->root() / "fonts" / "DejaVuSans.ttf").string(), &fontError))
        std::cerr << "tessera: " << fontError << " (texts will not be drawn)\n";
    // Tested before trying to create a window, so the user gets advice on how to run without one.
    if (!options.headless && !displayAvailable()) {
        if (error_.empty()) error_ = "no display to open a window on; run with --headless, or under xvfb-run";
        return;
    }
    RenderDevice::Created created = options.headless
                                        ? RenderDevice::createHeadless(options.screenWidth, options.screenHeight)
                                        : RenderDevice::createWindow("Tessera", options.screenWidth, options.screenHeight);
    if (!created.device) {
        if (error_.empty())
            error_ = options.headless ? "cannot draw: " + created.error
                                      : "no display to open a window on (" + created.error +
                                            "); run with --headless, or under xvfb-run";
        return;
    }
    device_ = std::move(created.device);
    graphics_->setScreenSize(device_->size());
    // The renderer is given the graphics and the device, so both must exist first; being declared
    // after them, it is also destroyed before them.
    renderer_ = std::make_unique<SceneRenderer>(*graphics_, *device_);
}

void AppServices::applyPrefOptions(const AppOptions& options) {
    for (auto& [key, text] : options.prefStrings) prefs_->setString(key, text);
    for (auto& [key, number] : options.prefInts) prefs_->setInt(key, static_cast<int>(number));
    // One save covers all the values, and none happens when no option was given.
    if (!options.prefStrings.empty() || !options.prefInts.empty()) prefs_->save();
}

AppServices::~AppServices() {
    if (prefs_) prefs_->save();
}

void AppServices::update(double seconds) {
    ads_->update(seconds);
    analytics_->update();
}

}  // namespace engine
