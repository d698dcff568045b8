// Feeds arbitrary bytes to the Base64 decoder (stored thumbnails are Base64 text).
//
// The decoder accepts exactly what the encoder writes, so whatever it accepts
// encodes back to the same text; and any bytes encode to text that decodes
// back to them.
#include <algorithm>

#include "engine/platform/Base64.h"
#include "fuzz/RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    if (const auto decoded = engine::Base64::decode(text)) {
        if (engine::Base64::encode(*decoded) != text) fuzz::fail("accepted text does not encode back to itself:", text);
    }
    const std::span<const std::uint8_t> bytes(data, size);
    const auto back = engine::Base64::decode(engine::Base64::encode(bytes));
    if (!back || !std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()))
        fuzz::fail("encoded bytes do not decode back");
    return 0;
}
