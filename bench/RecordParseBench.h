// Reading the 256 x 256 art's record into the game's record type, next to a
// bare walk of the same text by the same parser (simdjson on-demand, reused,
// every value read and checked, nothing kept): the floor.
#pragma once
#include "bench/BenchTable.h"

namespace bench {

class RecordParseBench {
public:
    static void run(BenchTable& table);
};

}  // namespace bench
