// The program's command line: options for automation, tests and the player.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    std::optional<long> frames;          // --frames N
    std::string scriptFile;              // --script FILE
    std::string screenshotFile;          // --screenshot PNG (after the last frame)
    int screenWidth = 0, screenHeight = 0;  // --screen WxH (0: default)
    bool mobile = false;                 // --mobile
    std::string dataDir;                 // --data-dir DIR
    std::string resourcesDir;            // --resources DIR
    std::string date;                    // --date YYYY-MM-DD
    std::string language;                // --lang NAME
    std::string scene;                   // --scene NAME
    std::string dumpFile;                // --dump-scene JSON (after the last frame)
    std::string sourceImage;             // --source FILE.png (constructor scene)
    std::vector<std::pair<std::string, std::string>> prefStrings;  // --pref KEY=TEXT
    std::vector<std::pair<std::string, long long>> prefInts;       // --pref-int KEY=N
    bool inMemoryPrefs = false;          // tests: nothing written to disk
    bool scriptedAds = false;            // tests: adverts answer only when told
    bool help = false;
};

struct CommandLineResult {
    std::optional<AppOptions> options;  // empty on error
    std::string error;                  // one line saying what is wrong
};

// Parses argv; unknown options and bad values give an error, never a guess.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);
// The --help text.
std::string commandLineHelp(const std::string& program);

}  // namespace engine
