// A headless App for tests: no window, fixed 1/60 s frames, nothing written
// outside a temporary folder. Build a scene with a lambda, run frames, look.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Scene.h"

namespace testing_support {

// A fresh temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Options for a quiet headless run in a temporary data folder.
engine::AppOptions headlessOptions(const std::filesystem::path& dataDir);

class HeadlessApp {
public:
    explicit HeadlessApp(engine::AppOptions options = {});
    engine::App& app() { return *app_; }
    engine::Input& input() { return app_->input(); }
    // Registers a scene under `name` (if new) and loads it at once.
    engine::Scene& load(const std::string& name, std::function<void(engine::Scene&)> builder);
    engine::Scene& scene() { return *app_->scene(); }
    // Runs n frames.
    void frames(int n = 1);
    const std::filesystem::path& dataDir() const { return temp_.path(); }

private:
    TempDir temp_;
    std::unique_ptr<engine::App> app_;
    bool prefOptionsApplied_ = false;
};

}  // namespace testing_support
