// Feeds arbitrary text to the level progress record (which blocks are painted) reader.
#include "Scripts/Save/GamesData/BlockDataPP.h"
#include "fuzz/RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkRecordRoundTrip<BlockDataPP>(fuzz::asText(data, size));
    return 0;
}
