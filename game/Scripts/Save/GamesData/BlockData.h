// One block of an art record: its centre, its colour number, and whether it starts painted.
//
// JSON: {"x":<double>,"y":<double>,"num":<int>,"fill":<bool>}. Missing keys read
// as 0 or false. A key of the wrong type, a number that is not finite or an
// integer outside 32 bits fails the read. A `num` without a palette entry is
// kept: the level skips such blocks.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class JsonPull;
class JsonWriter;
}  // namespace engine

struct BlockData {
    double x = 0;
    double y = 0;
    int num = 0;
    bool fill = false;

    static std::optional<BlockData> fromJson(std::string_view text, std::string* error = nullptr);
    std::string toJson() const;

    // Reads the block under the reader's cursor, passing over all of it even when it fails.
    static std::optional<BlockData> read(engine::JsonPull& in, std::string* error = nullptr);
    void writeJson(engine::JsonWriter& out) const;

    friend bool operator==(const BlockData&, const BlockData&) = default;
};
