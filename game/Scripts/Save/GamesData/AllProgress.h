// The player progress record: coins, boosters, the next picture of the day,
// the rating state and the unfinished-arts list.
//
// JSON keys, in this order: "rate", "lastDailyTask", "money", "countBomb",
// "countFill", "countBigBrush" (integers), "continueFill" (array of art
// numbers). Missing keys read as 0 or empty; null reads like a missing key.
// What fails the read: malformed JSON, a text that is not an object, a key of
// the wrong type, an integer outside 32 bits. What is clamped: a negative coin
// or booster count reads as 0 (the player can never own less than nothing).
// The list is kept as written.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonValue;
class JsonWriter;
}  // namespace engine

struct AllProgress {
    int rate = 0;
    int lastDailyTask = 0;
    int money = 0;
    int countBomb = 0;
    int countFill = 0;
    int countBigBrush = 0;
    std::vector<int> continueFill;

    static std::optional<AllProgress> fromJson(std::string_view text, std::string* error = nullptr);
    std::string toJson() const;

    static std::optional<AllProgress> fromJsonValue(const engine::JsonValue& value, std::string* error = nullptr);
    void writeJson(engine::JsonWriter& out) const;

    friend bool operator==(const AllProgress&, const AllProgress&) = default;
};
