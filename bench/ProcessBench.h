// Whole-process figures: the memory an art's blocks take and the start-up
// time to the first drawn gallery frame, each measured in fresh child
// processes of this program.
//
// Memory: one child opens the level on a 64 x 64 art, one on a 256 x 256 art;
// each waits until every block exists and reports its peak resident size. The
// difference divided by the difference in blocks is the cost of one block
// beyond the program's fixed cost. Start-up: a child builds the App on the
// game's packaged resources with a fresh data folder, shows the gallery and
// prints a line once its first frame is drawn; the floor is a child that
// prints at once (loading this program and its libraries).
#pragma once
#include "bench/BenchTable.h"

namespace bench {

class ProcessBench {
public:
    // Runs a child mode when argv asks for one; returns its exit code, or -1 when argv is no child mode.
    static int runChild(int argc, char** argv);
    static void run(BenchTable& table);
};

}  // namespace bench
