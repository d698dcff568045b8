#include "engine/app/App.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/app/AppServices.h"
#include "engine/app/SceneDump.h"
#include "engine/app/Script.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
App* theApp = nullptr;

// The per-user data folder: $XDG_DATA_HOME/tessera, else ~/.local/share/tessera.
std::filesystem::path defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tessera";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tessera";
    return std::filesystem::temp_directory_path() / "tessera";
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    theApp = this;
    if (options_.dataDir.empty()) options_.dataDir = defaultDataFolder().string();
    services_ = std::make_unique<AppServices>(options_);
    if (options_.screenWidth == 0) {
        options_.screenWidth = options_.headless ? 1080 : 540;
        options_.screenHeight = options_.headless ? 2340 : 1170;
    }
    input_.setMobile(options_.mobile);
    if (!options_.scriptFile.empty()) {
        auto text = readFile(options_.scriptFile);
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
    scenes_.unloadActive();
    if (theApp == this) theApp = nullptr;
}

App& App::get() { return *theApp; }

bool App::exists() { return theApp != nullptr; }

Vec2 App::screenSize() const {
    return {static_cast<float>(options_.screenWidth), static_cast<float>(options_.screenHeight)};
}

bool App::start() {
    if (!error_.empty()) return false;
    std::string first = options_.scene;
    if (first.empty()) {
        scenes_.loadSceneNow("Menu");
        return true;
    }
    if (!scenes_.hasScene(first)) {
        error_ = "unknown scene '" + first + "' (Menu, Level or Constukt)";
        return false;
    }
    scenes_.loadSceneNow(first);
    return true;
}

void App::beginFrameInput() {
    if (script_) script_->beginFrame(input_, scenes_.activeScene());
    input_.beginFrame();
}

void App::runFrame() {
    beginFrameInput();
    const double frameSeconds = 1.0 / 60.0;
    Time& clock = scenes_.time();
    const int fixedSteps = clock.beginFrame(frameSeconds);
    Scene* s = scenes_.activeScene();
    if (!s) return;
    s->runStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        clock.setInFixedStep(true);
        s->runFixedUpdate();
        clock.setInFixedStep(false);
    }
    s->runUpdate();
    s->resumeRoutines();
    s->runDelayedCalls();
    s->runLateUpdate();
    services_->update(frameSeconds);
    if (script_) {
        if (const ScriptAction* out = script_->outputDue()) {
            if (out->kind == ScriptAction::Kind::Dump) writeDump(out->text);
            else writeScreenshot(out->text);
        }
        script_->endFrame();
    }
    s->flushDestroyed();
    scenes_.applyPendingLoad();
}

int App::run() {
    if (!start()) {
        std::cerr << "tessera: " << error_ << "\n";
        return 2;
    }
    for (;;) {
        if (quitRequested_) break;
        if (options_.frames && static_cast<long>(frame()) >= *options_.frames) break;
        if (!options_.frames && script_ && script_->finished()) break;
        if (!options_.frames && !script_ && headless() && frame() >= 1) break;
        runFrame();
    }
    finishRun();
    return exitCode_;
}

void App::finishRun() {
    if (finished_) return;
    finished_ = true;
    if (Scene* s = scenes_.activeScene()) s->sendQuit();
    if (!options_.dumpFile.empty() && !writeDump(options_.dumpFile)) exitCode_ = 1;
    if (!options_.screenshotFile.empty() && !writeScreenshot(options_.screenshotFile)) exitCode_ = 1;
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
    out << dumpScene(*s, frame(), screenSize());
    return static_cast<bool>(out);
}

bool App::writeScreenshot(const std::string& file) {
    std::cerr << "tessera: screenshots need the renderer (" << file << ")\n";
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
    registerScenes(app.scenes());
    return app.run();
}

}  // namespace engine
