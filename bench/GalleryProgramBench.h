// The gallery as the game runs it: a headless App at 1080 x 2340 with the
// real menu scene on a resource folder of 96 x 96-block arts. The cards are
// listed (three listing routines, a card a frame each) while the list scrolls
// by the wheel; the worst frame, each frame at the lower of two runs, is set
// beside an empty scene's frame in the same App.
#pragma once
#include "bench/BenchTable.h"

namespace bench {

class GalleryProgramBench {
public:
    static void run(BenchTable& table);
};

}  // namespace bench
