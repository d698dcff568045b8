// The player's progress on one art: which blocks are painted.
//
// JSON keys, in this order: "mon", "ads", "procent" (integers), "blocks" (array
// of integers, one per block of the art: 1 painted, 0 not). Missing keys read as
// 0 or empty; null reads like a missing key. What fails the read: malformed
// JSON, a text that is not an object, a key of the wrong type, an integer
// outside 32 bits (in "blocks" too). What is clamped: "procent" to 0..100.
// Block entries are kept as written; only 1 counts as painted.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonValue;
class JsonWriter;
}  // namespace engine

struct BlockDataPP {
    int mon = 0;
    int ads = 0;
    int procent = 0;
    std::vector<int> blocks;

    static std::optional<BlockDataPP> fromJson(std::string_view text, std::string* error = nullptr);
    std::string toJson() const;

    static std::optional<BlockDataPP> fromJsonValue(const engine::JsonValue& value, std::string* error = nullptr);
    void writeJson(engine::JsonWriter& out) const;

    friend bool operator==(const BlockDataPP&, const BlockDataPP&) = default;
};
