// The check every saved-record harness makes on one input.
//
// A record reader must never crash, must say why it refuses a text, and what it
// accepts must survive a save: written back and read again it gives an equal
// record and the same text. A failed check aborts, which libFuzzer keeps as a
// crashing input.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Stops the run with a message; libFuzzer saves the input that led here.
[[noreturn]] inline void fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "check failed: %s %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Reads `text` as a Record; checks the refusal message or the save round trip.
template <class Record>
void checkRecordRoundTrip(std::string_view text) {
    std::string error;
    const auto record = Record::fromJson(text, &error);
    if (!record) {
        if (error.empty()) fail("a refused record gave no reason");
        return;
    }
    const std::string written = record->toJson();
    std::string againError;
    const auto again = Record::fromJson(written, &againError);
    if (!again) fail("a saved record does not read back:", againError);
    if (!(*again == *record)) fail("a saved record reads back different:", written);
    if (again->toJson() != written) fail("a saved record writes back different text:", written);
}

}  // namespace fuzz
