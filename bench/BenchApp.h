// BenchApp: the headless App every whole-program measurement runs in.
//
// One place for the table's screen (1080 x 2340, software drawing), the bench
// resources and a fresh data folder, and for opening the real level scene on
// a bench art, so every line and breakdown measures the same program.
#pragma once
#include <filesystem>
#include <string>

#include "bench/BenchArt.h"
#include "engine/app/App.h"
#include "support/HeadlessApp.h"

namespace bench {

class BenchApp {
public:
    static constexpr int kWidth = 1080, kHeight = 2340;

    // Headless options at the table's screen size on `resources`, data in `dataDir`
    // (preferences in SQLite on disk unless `prefsOnDisk` is false).
    static engine::AppOptions options(const std::filesystem::path& dataDir, const BenchResources& resources,
                                      bool prefsOnDisk = true);
    // Opens the level scene on art `art` (a "Menu" scene stands by to be left to); number 1 is current.
    static engine::Scene& openLevel(testing_support::HeadlessApp& h, const std::string& art);
};

}  // namespace bench
