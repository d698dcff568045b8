// Reading the 256 x 256 art's record into the game's record type, next to a
// bare simdjson parse of the same text with a reused parser (the floor).
#pragma once
#include "bench/BenchTable.h"

namespace bench {

class RecordParseBench {
public:
    static void run(BenchTable& table);
};

}  // namespace bench
