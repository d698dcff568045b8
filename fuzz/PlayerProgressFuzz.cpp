// Feeds arbitrary text to the player progress record (coins, boosters, unfinished arts) reader.
#include "Scripts/Save/GamesData/AllProgress.h"
#include "fuzz/RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkRecordRoundTrip<AllProgress>(fuzz::asText(data, size));
    return 0;
}
