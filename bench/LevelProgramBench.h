// The level on a 256 x 256-block art, run as the game runs it: a headless App
// at 1080 x 2340 with software drawing, the real level scene, the art read
// from a resource folder. Measures the loading frames, the frame zoomed out
// and zoomed in, the logic and physics of a brush drag, the completion check
// and leaving the level, each next to its floor, and adds the lines to the table.
#pragma once
#include "bench/BenchTable.h"

namespace bench {

class LevelProgramBench {
public:
    static void run(BenchTable& table);
};

}  // namespace bench
