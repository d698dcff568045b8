// soak: plays many level visits in one headless game and reports its memory.
//
// Usage: soak VISITS [--resources DIR] [--seed N] [--arts K]
//
// Each visit opens the gallery, then the level of a random one of the first K
// packaged arts (default 12, so the saved data stops growing early), picks a
// random colour of the palette and paints: taps at random places and taps on
// unpainted blocks of that colour. Now and then it arms a booster and drops it
// (a booster with none left opens the shop, where it watches the advert for
// one of each or closes it), buys one in the shop, or restarts the art. It
// leaves mostly through the menu button (the level saves), sometimes with the
// back key, through the win panel when the art got finished, and now and then
// quits the whole game in the level and starts it again on the same data.
// Interstitials are scripted and never shown, so nothing waits on a countdown;
// rewarded adverts load, show and pay when the soak asks. The preference store
// is a real one in a temporary folder, so every save goes through SQLite.
// It prints the resident size and the live heap (bytes the program holds, not
// counting what the allocator keeps for reuse) after the first frame, after
// visit 100, every 250 visits and after the last, with a tally of what the
// visits did, and exits 1 when a visit gets stuck (a level that never finishes
// loading, a gallery that does not come back) or when the visits never painted,
// used a booster, bought, restarted, won or quit. Built with AddressSanitizer
// and LeakSanitizer by scripts/soak-run.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSERA_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(TESSERA_SOAK_ASAN)
#define TESSERA_SOAK_ASAN 1
#endif
#ifdef TESSERA_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#endif

#include "Scenes/GameScenes.h"
#include "Scripts/Block.h"
#include "Scripts/Data.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/Save/DataManager.h"
#include "Scripts/Save/GamesData/AllProgress.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/sdk/ScriptedAds.h"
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

// The heap the program holds in MiB: blocks in use, without the allocator's free lists (or, under
// AddressSanitizer, its quarantine of freed blocks).
double liveHeapMiB() {
#ifdef TESSERA_SOAK_ASAN
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
#endif
}

// What the visits did, so a run shows it exercised every path.
struct Tally {
    long painted = 0;      // blocks painted (by the brush and the boosters)
    long boosters = 0;     // boosters used up
    long bought = 0;       // boosters bought with coins
    long rewarded = 0;     // rewarded adverts watched in the shop
    long restarts = 0;
    long wins = 0;         // visits left through the win panel
    long menuLeaves = 0;
    long backLeaves = 0;
    long quits = 0;        // the game quit in the level and started again

    // Every path was taken at least once.
    bool complete() const {
        return painted && boosters && bought && rewarded && restarts && wins && menuLeaves && backLeaves && quits;
    }
    void print() const {
        std::printf("soak:   painted %ld blocks, %ld boosters used, %ld bought, %ld adverts watched, %ld restarts, "
                    "%ld wins, left %ld by the menu and %ld by the back key, %ld game restarts\n",
                    painted, boosters, bought, rewarded, restarts, wins, menuLeaves, backLeaves, quits);
    }
};

class Soak {
public:
    Soak(engine::AppOptions options, unsigned seed, int arts) : options_(std::move(options)), random_(seed), arts_(arts) {}

    // Starts the game; false (with the reason on stderr) when it cannot.
    bool launch() {
        app_ = std::make_unique<engine::App>(options_);
        if (!app_->error().empty()) {
            std::cerr << "soak: " << app_->error() << "\n";
            return false;
        }
        registerGameScenes(app_->scenes());
        open("Menu");
        app_->runFrame();
        return true;
    }

    // One visit: gallery, level, play, leave. False when it got stuck.
    bool visit() {
        open("Menu");
        frames(10);
        if (scene().name() != "Menu") return stuck("the gallery did not open");
        app_->services().prefs().setString("level", std::to_string(pick(1, arts_)));
        open("Level");
        if (!waitForArt()) return stuck("the level did not finish loading");
        play();
        if (chance(0.15)) {
            click("Canvas/Top Panel/Restart");
            frames(2);
            if (!waitForArt()) return stuck("the restarted level did not finish loading");
            ++tally_.restarts;
            play();
        }
        frames(65);  // the percentage counts once more, so the save has something to keep
        if (chance(0.02)) return quitAndRelaunch();
        return leave();
    }

    const Tally& tally() const { return tally_; }

private:
    engine::Scene& scene() { return *app_->scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->runFrame();
    }
    void open(const std::string& name) { app_->scenes().loadSceneNow(name); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    bool stuck(const char* what) {
        std::cerr << "soak: " << what << " (art " << app_->services().prefs().getString("level") << ")\n";
        return false;
    }
    bool shown(std::string_view path) {
        engine::SceneObject* o = scene().findByPath(path);
        return o && o->activeInHierarchy();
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

    // Leaves the level: through the win panel when the art is finished, else the menu button or the back key.
    bool leave() {
        closeShop();
        frames(120);  // a finished art shows its win panel after a moment
        if (shown("Canvas/panelGameWin/Win Panel")) {
            click("Canvas/panelGameWin/Win Panel/Gallery");
            ++tally_.wins;
        } else if (chance(0.8)) {
            click("Canvas/Top Panel/Menu");
            ++tally_.menuLeaves;
        } else {
            app_->input().pressKey("Escape");
            ++tally_.backLeaves;
        }
        for (int i = 0; i < 60 && scene().name() != "Menu"; ++i) frames(1);
        if (scene().name() == "Menu") return true;
        std::cerr << "soak: still in the level; shown panels:";
        for (const char* panel : {"Canvas/Shop", "Canvas/panelGameWin/Win Panel", "Message Canvas/ArtMessage",
                                  "Loading Canvas/Loading"})
            if (shown(panel)) std::cerr << " " << panel;
        std::cerr << "\n";
        return stuck("the level did not go back to the gallery");
    }

    // Quits the game in the level (its components save on the way out) and starts it again on the same data.
    bool quitAndRelaunch() {
        app_->requestQuit();
        app_->run();
        app_.reset();
        ++tally_.quits;
        return launch();
    }

    void tap(engine::Vec2 p) {
        app_->input().pressPointer(p);
        frames(1);
        app_->input().releasePointer();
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

    LoadPrefab* artBlocks() {
        engine::SceneObject* art = scene().findWithTag("art");
        return art ? art->getComponent<LoadPrefab>() : nullptr;
    }
    long paintedBlocks() {
        const LoadPrefab* blocks = artBlocks();
        if (!blocks) return 0;
        return std::count_if(blocks->allBlock.begin(), blocks->allBlock.end(), [](const Block* b) { return b->fill; });
    }
    AllProgress counters() {
        return AllProgress::fromJson(app_->services().prefs().getString("progress")).value_or(AllProgress{});
    }
    static long boosterCount(const AllProgress& p) { return long{p.countBomb} + p.countBigBrush + p.countFill; }

    // Chooses a random palette colour among the buttons on screen.
    void chooseColour() {
        engine::SceneObject* palette = scene().findByPath("Canvas/Palette/panelPalette");
        if (!palette || palette->childCount() == 0) return;
        const engine::SceneObject& button = palette->child(static_cast<std::size_t>(pick(0, static_cast<int>(palette->childCount()) - 1)));
        const engine::Rect* rect = button.getComponent<engine::Rect>();
        if (!rect || !button.activeInHierarchy()) return;
        const engine::Vec2 centre = rect->pixelRect().center();
        if (centre.x > 0 && centre.x < 360) tap(centre);
    }

    // Taps an unpainted block of the chosen colour that is on screen, if there is one.
    void tapBlockOfColour() {
        LoadPrefab* blocks = artBlocks();
        engine::SceneObject* cameraObject = scene().find("Main Camera");
        auto* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
        if (!blocks || !camera || blocks->allBlock.empty()) return;
        const std::size_t start = static_cast<std::size_t>(pick(0, static_cast<int>(blocks->allBlock.size()) - 1));
        for (std::size_t i = 0; i < blocks->allBlock.size(); ++i) {
            const Block* b = blocks->allBlock[(start + i) % blocks->allBlock.size()];
            if (b->fill || b->number != Data::currenNuber) continue;
            const engine::Vec3 p = camera->worldToScreen(b->transform().position());
            if (p.x < 14 || p.x > 346 || p.y < 214 || p.y > 574) continue;
            return tap({p.x, p.y});
        }
    }

    // Closes the shop when it is open (a booster with none left opens it).
    void closeShop() {
        if (shown("Canvas/Shop")) {
            click("Canvas/Shop/Card/Close");
            frames(10);
        }
    }

    // In the open shop: lets the rewarded advert load, watches it to its reward and closes it.
    void watchAdvert() {
        auto* ads = dynamic_cast<engine::ScriptedAds*>(&app_->services().ads());
        if (!ads) return;
        ads->completeLoads(engine::AdKind::Rewarded);
        frames(3);
        const long before = boosterCount(counters());
        click("Canvas/Shop/Card/Ad");
        frames(3);
        ads->earnReward();
        frames(3);
        ads->closeShown();
        frames(5);
        if (boosterCount(counters()) > before) ++tally_.rewarded;
    }

    // Arms a random booster and drops it on the art; with none left the shop opens instead.
    void useBooster() {
        static const char* boosters[] = {"Canvas/Bonus Panel/Bomb", "Canvas/Bonus Panel/BigBrush",
                                         "Canvas/Bonus Panel/NumberFill"};
        const char* booster = boosters[pick(0, 2)];
        click(booster);
        frames(5);
        if (shown("Canvas/Shop")) {
            if (chance(0.5)) watchAdvert();
            closeShop();
            if (!chance(0.5)) return;
            click(booster);
            frames(5);
            closeShop();
        }
        const long before = boosterCount(counters());
        tapBlockOfColour();
        tapArt();
        frames(30);
        if (boosterCount(counters()) < before) ++tally_.boosters;
    }

    // Opens the shop (through the bomb button when it is not open) and buys a random booster.
    void buyBooster() {
        static const char* rows[] = {"Canvas/Shop/Card/Bomb", "Canvas/Shop/Card/BigBrush", "Canvas/Shop/Card/NumberFill"};
        if (!shown("Canvas/Shop")) click("Canvas/Bonus Panel/Bomb");  // with no bombs left the bar opens the shop
        frames(10);
        const int coins = counters().money;
        click(rows[pick(0, 2)]);
        frames(3);
        if (counters().money < coins) ++tally_.bought;
        closeShop();
    }

    // Random painting, with a booster or the shop now and then.
    void play() {
        const long paintedBefore = paintedBlocks();
        chooseColour();
        const int taps = pick(5, 15);
        for (int i = 0; i < taps; ++i) {
            if (chance(0.3)) tapBlockOfColour();
            else tapArt();
        }
        if (chance(0.3)) useBooster();
        if (chance(0.1)) buyBooster();
        closeShop();
        tally_.painted += std::max(0L, paintedBlocks() - paintedBefore);
    }

    engine::AppOptions options_;
    std::unique_ptr<engine::App> app_;
    std::mt19937 random_;
    int arts_;
    Tally tally_;
};

void printMemory(const char* when) {
    std::printf("soak: %s: %.1f MiB resident, %.1f MiB live heap\n", when, residentMiB(), liveHeapMiB());
    std::fflush(stdout);
}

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
        Soak soak(options, seed, arts);
        if (!soak.launch()) return 1;
        printMemory("after the first frame");
        for (int v = 1; v <= visits; ++v) {
            if (!soak.visit()) {
                std::cerr << "soak: visit " << v << " got stuck\n";
                code = 1;
                break;
            }
            if (v == 100 || v == visits || v % 250 == 0) {
                printMemory(("after visit " + std::to_string(v)).c_str());
                soak.tally().print();
            }
        }
        if (code == 0 && visits >= 200 && !soak.tally().complete()) {
            std::cerr << "soak: the visits did not take every path (see the tally)\n";
            code = 1;
        }
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    return code;
}
