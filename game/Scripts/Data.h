// Data: the game's process-wide values.
//
// Resource folders of the packaged arts, the constructor's output folders in
// the data folder, the current colour number that every block compares with,
// and the constructor's editor settings. Nothing here is saved; the values
// last for one run of the program.
#pragma once
#include <string>

struct Data {
    // Folders in the data folder where the constructor writes (set by init()).
    static inline std::string pathJsonConstruct;
    static inline std::string pathImageConstruct;
    static inline std::string pathImageColorConstruct;

    // Resource folders of the packaged arts.
    static inline const std::string pathJsonGame = "Start/Json/";
    static inline const std::string pathImageBlack = "Start/ImageBlack/";
    static inline const std::string pathImageFill = "Start/ImageColor/";
    static inline const std::string jsonPathDailyTask = "DailyTask/Json/";
    static inline const std::string blackPathDailyTask = "DailyTask/ImageBlack/";

    // The one colour number that the ordinary brush paints.
    static inline int currenNuber = 1;

    // The constructor's editor settings.
    static inline int maxNumbers = 14;
    static inline int maxStepPixels = 6;
    static inline int h = 8;
    static inline int s = 2;
    static inline int v = 2;

    // Points the constructor folders at the data folder (no trailing separator).
    static void init(const std::string& dataFolder) {
        pathJsonConstruct = dataFolder + "/MySave/Json/";
        pathImageConstruct = dataFolder + "/MySave/ImageBlack/";
        pathImageColorConstruct = dataFolder + "/MySave/ImageColor/";
    }
};
