/*
 * Runs the program from command line to exit code, driving input, the active scene, physics,
 * services and drawing one frame at a time. Construction stops at the first failure and leaves its
 * text in the error, which start() checks before it loads a scene. Scene callbacks keep one
 * physics world per loaded scene, and a renderer callback adds the interface and advert on top.
 * Script, window and quit requests meet in the loop, which tests for an end only between frames,
 * so a started frame is completed.
 */
#include "engine/app/App.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/app/AdCardOverlay.h"
#include "engine/app/AppServices.h"
#include "engine/app/SceneDump.h"
#include "engine/app/Script.h"
#include "engine/app/WindowEvents.h"
#include "engine/app/WindowPlacement.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/platform/WholeFile.h"
#include "engine/sdk/LocalAds.h"
#include "engine/ui/RenderUiPainter.h"

namespace engine {

namespace {
App* theApp = nullptr;

// The per-user data folder: $XDG_DATA_HOME/tessera, else ~/.local/share/tessera.
std::filesystem::path defaultDataFolder() { return DataFolder::defaultRoot(); }

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    // Set before the services are built, so App::get() already works while the rest of
    // construction runs.
    theApp = this;
    if (options_.dataDir.empty()) options_.dataDir = defaultDataFolder().string();
    // A zero width means no size was chosen, and the height is then replaced too. The window
    // default is half the headless size in each direction.
    if (options_.screenWidth == 0) {
        options_.screenWidth = options_.headless ? 1080 : 540;
        options_.screenHeight = options_.headless ? 2340 : 1170;
    }
    input_.setMobile(options_.mobile);
    services_ = std::make_unique<AppServices>(options_);
    // Returning here leaves the window, script and scene callbacks unset; start() refuses to go
    // on.
    if (!services_->error().empty()) {
        error_ = services_->error();
        return;
    }
    if (RenderDevice* device = services_->device()) {
        // Only a real window gets event handling, so a null window_ also marks a run without one.
        if (!device->headless()) {
            window_ = std::make_unique<WindowEvents>(input_, *device);
            WindowPlacement::restore(device->window(), services_->dataFolder());
        }
        // The advert is drawn after the interface so that it covers it. Scene and advert are
        // looked up at each call, as either may change between frames.
        if (SceneRenderer* renderer = services_->renderer())
            renderer->overlay = [this](Painter& painter) {
                if (Scene* s = scenes_.activeScene()) RenderUiPainter::drawScene(*s, painter);
                if (LocalAds* ads = services_->localAds()) AdCardOverlay::draw(*ads, painter);
            };
    }
    scenes_.onSceneLoaded = [this](Scene& scene) { physics_ = std::make_unique<Physics>(scene); };
    scenes_.onSceneUnloading = [this](Scene&) { physics_.reset(); };
    if (!options_.scriptFile.empty()) {
        auto text = WholeFile::readText(options_.scriptFile);
        if (!text) {
            error_ = "cannot read the script " + options_.scriptFile;
            return;
        }
        ScriptParse parsed = parseScript(*text);
        if (!parsed.error.empty()) {
            error_ = options_.scriptFile + ": " + parsed.error;
            return;
        }
        script_ = std::make_unique<ScriptPlayer>(std::move(parsed.frames));
    }
}

App::~App() {
    // Unloaded by hand while the services still exist: scenes_ is declared before services_, so it
    // would otherwise be destroyed after them.
    scenes_.unloadActive();
    physics_.reset();
    if (theApp == this) theApp = nullptr;
}

App& App::get() { return *theApp; }

bool App::exists() { return theApp != nullptr; }

Vec2 App::screenSize() const {
    if (services_ && services_->device()) return services_->device()->size();
    return {static_cast<float>(options_.screenWidth), static_cast<float>(options_.screenHeight)};
}

bool App::start() {
    if (!error_.empty()) return false;
    const std::string first = options_.scene.empty() ? std::string("Menu") : options_.scene;
    if (!scenes_.hasScene(first)) {
        error_ = "unknown scene '" + first + "' (Menu, Level or Constukt)";
        return false;
    }
    // Stored before the load, so the first scene already reads the values given on the command
    // line.
    services_->applyPrefOptions(options_);
    scenes_.loadSceneNow(first);
    return true;
}

double App::frameSeconds() {
    if (headless() || !window_) return 1.0 / 60.0;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // The first call has no earlier reading and counts as 1/60 s. Later times are held between 0
    // and 0.1 s, so a two-second stall advances the game by only 0.1 s.
    const double seconds = lastCounter_ == 0 ? 1.0 / 60.0
                                             : static_cast<double>(now - lastCounter_) /
                                                   static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return seconds < 0 ? 0 : (seconds > 0.1 ? 0.1 : seconds);
}

void App::beginFrameInput() {
    LocalAds* ads = services_->localAds();
    // Read once before polling, so window and script input in this frame follow the same answer
    // even if a press closes the advert.
    const bool advertOnScreen = ads && ads->showing().has_value();
    if (window_) {
        window_->setBlocked(advertOnScreen);
        if (!window_->poll()) requestQuit();
        if (advertOnScreen && window_->pressedThisPoll())
            AdCardOverlay::press(*ads, window_->lastPress(), screenSize());
    }
    if (script_) {
        if (advertOnScreen) {
            // A scripted press on the card's close control closes the advert, as a player would.
            Input probe;
            // The script plays into a throwaway Input, so its presses can reach the close control
            // but not the game underneath. Its beginFrame() must run before the press is read.
            script_->beginFrame(probe, scenes_.activeScene());
            probe.beginFrame();
            if (probe.pointerPressed()) AdCardOverlay::press(*ads, probe.pointerPosition(), screenSize());
        } else {
            script_->beginFrame(input_, scenes_.activeScene());
        }
    }
    input_.beginFrame();
    if (services_->system().quitRequested()) requestQuit();
}

void App::runFrame() {
    beginFrameInput();
    const double seconds = frameSeconds();
    Time& clock = scenes_.time();
    // The clock turns elapsed time into a number of fixed steps, which the loop below carries out
    // before the frame update.
    const int fixedSteps = clock.beginFrame(seconds);
    Scene* s = scenes_.activeScene();
    if (!s) return;
    s->runStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        clock.setInFixedStep(true);
        s->runFixedUpdate();
        // Physics moves after the scripts' fixed calls, so it works with what they set in the same
        // step.
        if (physics_) physics_->step();
        clock.setInFixedStep(false);
    }
    s->runUpdate();
    s->resumeRoutines();
    s->runDelayedCalls();
    s->runLateUpdate();
    services_->update(seconds);
    renderFrame();
    // Removal waits until drawing and script outputs are finished with the scene's objects.
    s->flushDestroyed();
    services_->prefs().endFrame();
    // Must stay last: a scene change may end the scene that `s` points to.
    scenes_.applyPendingLoad();
}

void App::renderFrame() {
    RenderDevice* device = services_->device();
    SceneRenderer* renderer = services_->renderer();
    if (device && renderer && scenes_.activeScene()) {
        // Passed on each frame so that drawing follows the device's current size.
        services_->graphics().setScreenSize(device->size());
        renderer->render(*scenes_.activeScene());
    }
    // Before present(), while the frame just drawn can still be read for a screenshot.
    writeScriptOutput();
    if (device) device->present();
}

void App::writeScriptOutput() {
    if (!script_) return;
    if (const ScriptAction* out = script_->outputDue()) {
        const bool ok = out->kind == ScriptAction::Kind::Dump ? writeDump(out->text) : writeScreenshot(out->text);
        // A failed output marks the exit code but does not stop the run.
        if (!ok) exitCode_ = 1;
    }
    script_->endFrame();
}

int App::run() {
    if (!start()) {
        std::cerr << "tessera: " << error_ << "\n";
        return 2;
    }
    for (;;) {
        if (quitRequested_) break;
        // A frame limit takes precedence over the script's end: with --frames 100, a script
        // finished at frame 40 still runs on to 100. With 0, no frame is run.
        if (options_.frames && static_cast<long>(frame()) >= *options_.frames) break;
        if (!options_.frames && script_ && script_->finished()) break;
        // A headless run with neither limit nor script would have no natural end, so it stops
        // after one frame.
        if (!options_.frames && !script_ && headless() && frame() >= 1) break;
        runFrame();
    }
    finishRun();
    return exitCode_;
}

void App::finishRun() {
    if (finished_) return;
    finished_ = true;
    // The quit call comes before the save, so preferences that components set in it are kept.
    if (Scene* s = scenes_.activeScene()) s->sendQuit();
    services_->prefs().save();
    if (window_) WindowPlacement::remember(services_->device()->window(), services_->dataFolder());
    if (!options_.dumpFile.empty() && !writeDump(options_.dumpFile)) exitCode_ = 1;
    if (!options_.screenshotFile.empty()) {
        // Draw the final state again: the last frame was already presented.
        RenderDevice* device = services_->device();
        if (device && services_->renderer() && scenes_.activeScene()) services_->renderer()->render(*scenes_.activeScene());
        if (!writeScreenshot(options_.screenshotFile)) exitCode_ = 1;
    }
    if (script_)
        for (const std::string& e : script_->errors()) {
            std::cerr << "tessera: " << e << "\n";
            exitCode_ = 1;
        }
}

bool App::writeDump(const std::string& file) {
    const Scene* s = scenes_.activeScene();
    if (!s) return false;
    std::ofstream out(file, std::ios::binary);
    if (!out) {
        std::cerr << "tessera: cannot write the scene dump to " << file << "\n";
        return false;
    }
    DumpExtras extras;
    extras.openedUrls = services_->system().openedUrls();
    out << dumpScene(*s, frame(), screenSize(), extras);
    return static_cast<bool>(out);
}

bool App::writeScreenshot(const std::string& file) {
    RenderDevice* device = services_->device();
    // This reason stands when there is no device; otherwise the device is handed the string to
    // fill in.
    std::string why = "nothing is drawn";
    if (device && device->screenshot(file, &why)) return true;
    std::cerr << "tessera: cannot write the screenshot " << file << ": " << why << "\n";
    return false;
}

int runApp(int argc, char** argv, void (*registerScenes)(SceneManager&)) {
    std::vector<std::string> args(argv, argv + argc);
    CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "tessera: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options->help) {
        std::cout << commandLineHelp("tessera");
        return 0;
    }
    App app(*parsed.options);
    // Scenes must be registered before run(), because start() looks up the first one by name.
    registerScenes(app.scenes());
    return app.run();
}

}  // namespace engine
