// A headless game for the picture of the day, its bonus, the rating prompt and
// the labels: the real "Menu" and "Level" scenes over a small packaged
// catalogue made in a temporary resource folder.
//
// The catalogue: gallery art 1 and the daily series 1001, 1002, 1003 (each a
// 2 x 2 record that carries the coin reward, so a daily art that paid the
// level's own 300 coins would show in the coins). Daily outline images are
// 10 + n pixels wide for the n-th art of the series, so a test can tell which
// one the panel shows.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Scenes/LevelScene.h"
#include "Scenes/MenuScene.h"
#include "Scripts/Block.h"
#include "Scripts/Data.h"
#include "Scripts/Save/DataProgress.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Png.h"
#include "engine/ui/Rect.h"
#include "support/HeadlessApp.h"

namespace daily_test {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline void writePng(const fs::path& file, int width) {
    engine::RgbaImage image{width, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 4 * 4, 180)};
    auto bytes = *engine::Png::encode(image);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A 2 x 2 art of two colours that pays the level's coin reward.
inline std::string smallArt() {
    return R"({"mon":1,"ads":0,"procent":0,"size":0.5,"col":[{"Key":1,"Color":{"r":0.9,"g":0.5,"b":0.4,"a":1}},)"
           R"({"Key":2,"Color":{"r":0.5,"g":0.7,"b":0.9,"a":1}}],"blocks":[{"x":-0.25,"y":0.25,"num":1,"fill":false},)"
           R"({"x":0.25,"y":0.25,"num":2,"fill":false},{"x":-0.25,"y":-0.25,"num":2,"fill":false},)"
           R"({"x":0.25,"y":-0.25,"num":1,"fill":false}]})";
}

// The packaged catalogue in a temporary folder.
class Catalogue {
public:
    explicit Catalogue(int dailyArts = 3) {
        writeFile(root() / "Start/Json/1.json", smallArt());
        writePng(root() / "Start/ImageBlack/1.png", 4);
        writePng(root() / "Start/ImageColor/1.png", 4);
        writeFile(root() / "Start/newest.json", R"({"numOneNewImage":1})");
        for (int n = 1; n <= dailyArts; ++n) daily(1000 + n, 10 + n);
        fs::create_directories(root() / "fonts");
        fs::copy_file(fs::path(TESSERA_TEST_FIXTURES) / "resources/fonts/DejaVuSans.ttf",
                      root() / "fonts/DejaVuSans.ttf");
    }
    const fs::path& root() const { return dir_.path(); }
    // Adds a daily art `name` whose outline image is `width` pixels wide.
    void daily(int name, int width) {
        writeFile(root() / "DailyTask/Json" / (std::to_string(name) + ".json"), smallArt());
        writePng(root() / "DailyTask/ImageBlack" / (std::to_string(name) + ".png"), width);
    }

private:
    testing_support::TempDir dir_;
};

struct GameOptions {
    std::string date = "2026-03-12";
    std::string language = "English";
    std::string resources{};  // empty: the small catalogue
    int width = 540, height = 1170;
};

// The game over one preference store: one installation, started as often as a test likes.
class Game {
public:
    explicit Game(const GameOptions& options = {}) {
        engine::AppOptions o = testing_support::headlessOptions({});
        o.dataDir.clear();
        o.resourcesDir = options.resources.empty() ? catalogue_.root().string() : options.resources;
        o.date = options.date;
        o.language = options.language;
        o.screenWidth = options.width;
        o.screenHeight = options.height;
        app_ = std::make_unique<testing_support::HeadlessApp>(o);
        app_->app().scenes().registerScene("Menu", buildMenuScene);
        app_->app().scenes().registerScene("Level", buildLevelScene);
        Data::currenNuber = 1;
    }

    testing_support::HeadlessApp& h() { return *app_; }
    engine::Prefs& prefs() { return app_->app().services().prefs(); }
    engine::SystemServices& system() { return app_->app().services().system(); }
    engine::Scene& scene() { return app_->scene(); }
    void frames(int n = 1) { app_->frames(n); }

    // Makes `date` ("YYYY-MM-DD") today.
    void today(const std::string& date) { system().setDateOverride(engine::Date::parse(date)); }
    // Starts the gallery and runs until the daily panel has decided (0.1 s).
    engine::Scene& startMenu() {
        app_->app().scenes().loadSceneNow("Menu");
        frames(10);
        return scene();
    }
    // Starts the gallery on `date`.
    engine::Scene& startMenuOn(const std::string& date) {
        today(date);
        return startMenu();
    }

    engine::SceneObject& at(std::string_view path) {
        engine::SceneObject* o = scene().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(std::string_view path) {
        engine::SceneObject* o = scene().findByPath(path);
        return o && o->activeInHierarchy();
    }
    // Presses and releases the pointer over a shown UI object, as a player's tap.
    void tap(std::string_view path) {
        const auto rect = at(path).getComponent<engine::Rect>()->screenRect();
        ASSERT_TRUE(rect.has_value()) << path << " is not on screen";
        app_->input().pressPointer({rect->x + rect->w / 2, rect->y + rect->h / 2});
        frames(1);
        app_->input().releasePointer();
        frames(1);
    }

    // Runs frames until the active scene is `name` (at most `limit`).
    void until(const std::string& name, int limit = 30) {
        for (int i = 0; i < limit && scene().name() != name; ++i) frames();
        ASSERT_EQ(scene().name(), name);
    }
    // In the level: paints every block and runs until the win panel has opened (at most `limit` frames).
    void finishLevel(int limit = 1200) {
        for (int i = 0; i < limit && !scene().findWithTag("art"); ++i) frames();
        engine::SceneObject& art = *scene().findWithTag("art");
        for (int i = 0; i < limit && art.childCount() < 4; ++i) frames();
        frames(2);
        for (const auto& child : art.children())
            if (Block* b = child->getComponent<Block>()) {
                b->fill = true;
                b->SetColor();
            }
        for (int i = 0; i < limit && !shown("Canvas/panelGameWin/Win Panel"); ++i) frames();
        ASSERT_TRUE(shown("Canvas/panelGameWin/Win Panel"));
        frames(2);  // the win panel's first frame
    }

private:
    Catalogue catalogue_;
    std::unique_ptr<testing_support::HeadlessApp> app_;
};

}  // namespace daily_test
