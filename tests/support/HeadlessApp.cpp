/*
 * Runs an engine app over a throwaway data folder: options are settled before the app is built,
 * then load brings in a scene and frames steps it.
 */
#include "support/HeadlessApp.h"

#include <random>

#include "engine/app/AppServices.h"

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("tessera-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

engine::AppOptions headlessOptions(const std::filesystem::path& dataDir) {
    engine::AppOptions o;
    o.headless = true;
    o.dataDir = dataDir.string();
    o.inMemoryPrefs = true;
    o.scriptedAds = true;
    return o;
}

HeadlessApp::HeadlessApp(engine::AppOptions options) {
    // Replaces the whole struct, so other fields set by a caller without headless are dropped.
    if (!options.headless) options = headlessOptions(temp_.path());
    if (options.dataDir.empty()) options.dataDir = temp_.path().string();
    app_ = std::make_unique<engine::App>(options);
}

engine::Scene& HeadlessApp::load(const std::string& name, std::function<void(engine::Scene&)> builder) {
    // Applied once, before the first scene loads; later loads skip it.
    if (!prefOptionsApplied_) {
        app_->services().applyPrefOptions(app_->options());
        prefOptionsApplied_ = true;
    }
    // A known name keeps its first builder, and the one passed now is ignored.
    if (!app_->scenes().hasScene(name)) app_->scenes().registerScene(name, std::move(builder));
    return app_->scenes().loadSceneNow(name);
}

void HeadlessApp::frames(int n) {
    for (int i = 0; i < n; ++i) app_->runFrame();
}

}  // namespace testing_support
