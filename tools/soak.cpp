// soak: plays many level visits in one headless game and reports its memory.
//
// Usage: soak VISITS [--resources DIR] [--seed N] [--arts K]
//
// Each visit opens the gallery, then the level of a random one of the first K
// packaged arts (default 12, so the saved data stops growing early), paints
// at random places, now and then arms a booster and drops it, buys one in the
// shop, or restarts the art, and leaves: mostly through the menu button (the
// level saves), sometimes with the back key. Adverts are scripted and never
// shown, so nothing waits on a countdown. The preference store is a real one
// in a temporary folder, so every save goes through SQLite.
// It prints the resident size after the first frame, after visit 100 and after
// the last visit, and exits 1 when a visit gets stuck (a level that never
// finishes loading, a gallery that does not come back). Built with
// AddressSanitizer and LeakSanitizer by scripts/soak-run.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "Scenes/GameScenes.h"
#include "Scripts/Save/DataManager.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Rect.h"

namespace fs = std::filesystem;

namespace {

// The process's resident size in MiB, from /proc/self/statm.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class Soak {
public:
    Soak(engine::App& app, unsigned seed, int arts) : app_(app), random_(seed), arts_(arts) {}

    // One visit: gallery, level, play, leave. False when it got stuck.
    bool visit() {
        open("Menu");
        frames(10);
        if (scene().name() != "Menu") return stuck("the gallery did not open");
        app_.services().prefs().setString("level", std::to_string(pick(1, arts_)));
        open("Level");
        if (!waitForArt()) return stuck("the level did not finish loading");
        play();
        if (chance(0.15)) {
            click("Canvas/Top Panel/Restart");
            frames(2);
            if (!waitForArt()) return stuck("the restarted level did not finish loading");
            play();
        }
        frames(65);  // the percentage counts once more, so the save has something to keep
        closeShop();
        if (chance(0.8)) {
            click("Canvas/Top Panel/Menu");
        } else {
            app_.input().pressKey("Escape");
        }
        for (int i = 0; i < 60 && scene().name() != "Menu"; ++i) frames(1);
        if (scene().name() != "Menu") {
            std::cerr << "soak: still in the level; shown panels:";
            for (const char* panel : {"Canvas/Shop", "Canvas/panelGameWin/Win Panel", "Message Canvas/ArtMessage",
                                      "Loading Canvas/Loading"})
                if (auto* o = scene().findByPath(panel); o && o->activeInHierarchy()) std::cerr << " " << panel;
            std::cerr << "\n";
            return stuck("the level did not go back to the gallery");
        }
        return true;
    }

private:
    engine::Scene& scene() { return *app_.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_.runFrame();
    }
    void open(const std::string& name) { app_.scenes().loadSceneNow(name); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    bool stuck(const char* what) {
        std::cerr << "soak: " << what << " (art " << app_.services().prefs().getString("level") << ")\n";
        return false;
    }

    bool waitForArt() {
        for (int i = 0; i < 600; ++i) {
            engine::SceneObject* art = scene().findWithTag("art");
            DataManager* data = art ? art->getComponent<DataManager>() : nullptr;
            if (data && (data->loaded() || !data->loadError().empty())) {
                frames(30);  // the loading screen goes
                return true;
            }
            frames(1);
        }
        return false;
    }

    void tap(engine::Vec2 p) {
        app_.input().pressPointer(p);
        frames(1);
        app_.input().releasePointer();
        frames(2);
    }
    void tapArt() { tap({static_cast<float>(pick(14, 346)), static_cast<float>(pick(214, 574))}); }
    // Taps a shown interface object at its centre; false when it is not shown.
    bool click(std::string_view path) {
        engine::SceneObject* o = scene().findByPath(path);
        if (!o || !o->activeInHierarchy()) return false;
        const engine::Rect* rect = o->getComponent<engine::Rect>();
        if (!rect) return false;
        tap(rect->pixelRect().center());
        return true;
    }

    // Closes the shop when it is open (a booster with none left opens it).
    void closeShop() {
        engine::SceneObject* shop = scene().findByPath("Canvas/Shop");
        if (shop && shop->activeInHierarchy()) {
            click("Canvas/Shop/Card/Close");
            frames(10);
        }
    }

    // Random painting, with a booster or the shop now and then.
    void play() {
        const int taps = pick(5, 15);
        for (int i = 0; i < taps; ++i) tapArt();
        if (chance(0.3)) {
            static const char* boosters[] = {"Canvas/Bonus Panel/Bomb", "Canvas/Bonus Panel/BigBrush",
                                             "Canvas/Bonus Panel/NumberFill"};
            click(boosters[pick(0, 2)]);
            frames(5);
            closeShop();
            tapArt();
            frames(30);
        }
        if (chance(0.1)) {
            static const char* rows[] = {"Canvas/Shop/Card/Bomb", "Canvas/Shop/Card/BigBrush",
                                         "Canvas/Shop/Card/NumberFill"};
            if (scene().findByPath("Canvas/Shop") && !scene().findByPath("Canvas/Shop")->activeInHierarchy())
                click("Canvas/Bonus Panel/Bomb");  // with no bombs left the bar opens the shop
            frames(10);
            click(rows[pick(0, 2)]);
            frames(3);
            closeShop();
        }
    }

    engine::App& app_;
    std::mt19937 random_;
    int arts_;
};

}  // namespace

int main(int argc, char** argv) {
    int visits = 0;
    unsigned seed = 15;
    int arts = 12;
    std::string resources;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--resources" && i + 1 < argc) resources = argv[++i];
        else if (a == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::stoul(argv[++i]));
        else if (a == "--arts" && i + 1 < argc) arts = std::max(1, std::min(120, std::atoi(argv[++i])));
        else if (visits == 0 && !a.empty() && a.find_first_not_of("0123456789") == std::string::npos)
            visits = std::stoi(a);
        else visits = -1;
    }
    if (visits <= 0) {
        std::cerr << "usage: soak VISITS [--resources DIR] [--seed N] [--arts K]\n";
        return 2;
    }
    const fs::path data = fs::temp_directory_path() / ("tessera-soak-" + std::to_string(::getpid()));
    int code = 0;
    {
        engine::AppOptions options;
        options.headless = true;
        options.scriptedAds = true;
        options.dataDir = data.string();
        options.resourcesDir = resources;
        options.screenWidth = 360;
        options.screenHeight = 780;
        options.date = "2026-03-10";
        options.language = "English";
        engine::App app(options);
        if (!app.error().empty()) {
            std::cerr << "soak: " << app.error() << "\n";
            return 1;
        }
        registerGameScenes(app.scenes());
        app.scenes().loadSceneNow("Menu");
        app.runFrame();
        std::printf("soak: after the first frame: %.1f MiB resident\n", residentMiB());
        Soak soak(app, seed, arts);
        for (int v = 1; v <= visits; ++v) {
            if (!soak.visit()) {
                std::cerr << "soak: visit " << v << " got stuck\n";
                code = 1;
                break;
            }
            if (v == 100 || v == visits || v % 250 == 0) {
                std::printf("soak: after visit %d: %.1f MiB resident\n", v, residentMiB());
                std::fflush(stdout);
            }
        }
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    return code;
}
