// Feeds arbitrary text to the art record (palette and numbered blocks) reader.
#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "fuzz/RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkRecordRoundTrip<BlockDataCollection>(fuzz::asText(data, size));
    return 0;
}
