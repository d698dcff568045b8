// The App: the one object that owns the running program.
//
// It owns the scene manager and the frame clock, the input, the window or the
// headless surface, and one instance of every platform service. It runs the
// frame loop:
//   script input -> window events -> input -> first-frame calls -> fixed steps
//   (fixed calls, physics and its contacts) -> frame updates -> routines ->
//   delayed calls -> end-of-frame calls -> render -> script outputs ->
//   destruction -> preference commit -> scene change.
// Headless runs use a fixed frame time of 1/60 s, so they repeat exactly.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

namespace engine {

class Scene;
class ScriptPlayer;
class AppServices;
class Physics;
class WindowEvents;

class App {
public:
    // Builds the App; `error()` says why it could not start (no display, bad script ...).
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The one App of the process; only valid while an App exists.
    static App& get();
    static bool exists();

    const std::string& error() const { return error_; }
    const AppOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    SceneManager& scenes() { return scenes_; }
    Time& time() { return scenes_.time(); }
    Input& input() { return input_; }
    Scene* scene() { return scenes_.activeScene(); }
    // Screen size in pixels.
    Vec2 screenSize() const;
    AppServices& services() { return *services_; }
    // The physics world of the active scene.
    Physics* physics() { return physics_.get(); }

    // Loads the first scene (the --scene option, else build index 0).
    bool start();
    // Runs one frame.
    void runFrame();
    // Runs frames until the program quits, the script ends or --frames is reached; returns the exit code.
    int run();
    // Ends the run after the current frame; components get their quit call.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    std::uint64_t frame() const { return scenes_.time().frameCount(); }

    // Writes the scene dump to a file; false with a message on stderr when it cannot.
    bool writeDump(const std::string& file);
    // Writes the last drawn frame as PNG.
    bool writeScreenshot(const std::string& file);

private:
    void beginFrameInput();
    void renderFrame();
    void writeScriptOutput();
    void finishRun();
    double frameSeconds();

    AppOptions options_;
    std::string error_;
    SceneManager scenes_;
    Input input_;
    std::unique_ptr<ScriptPlayer> script_;
    std::unique_ptr<AppServices> services_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<WindowEvents> window_;
    std::uint64_t lastCounter_ = 0;
    bool quitRequested_ = false;
    bool finished_ = false;
    int exitCode_ = 0;
};

// The program's main: parses the command line, registers the scenes with `registerScenes`, runs.
int runApp(int argc, char** argv, void (*registerScenes)(SceneManager&));

}  // namespace engine
