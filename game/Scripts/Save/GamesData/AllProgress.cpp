/*
 * Converts the player record to and from JSON. Reading parses the text, then fromJsonValue fills a
 * fresh record and stops at the first bad field, so a caller gets a whole record or none. Writing
 * goes through writeJson, which toJson wraps to give a string. The key table in the reader and the
 * calls in the writer name the same keys and must change together.
 */
#include "Scripts/Save/GamesData/AllProgress.h"

#include <algorithm>

#include "engine/platform/Json.h"

namespace {

// Lets each check fail in one statement; `error` may be null.
std::optional<AllProgress> fail(std::string* error, std::string message) {
    if (error) *error = "progress: " + std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<AllProgress> AllProgress::fromJson(std::string_view text, std::string* error) {
    std::string parseError;
    auto doc = engine::JsonDocument::parse(text, &parseError);
    if (!doc) return fail(error, "malformed JSON: " + parseError);
    return fromJsonValue(doc->root(), error);
}

std::optional<AllProgress> AllProgress::fromJsonValue(const engine::JsonValue& value, std::string* error) {
    if (!value.isObject()) return fail(error, "not a JSON object");
    AllProgress record;
    struct Field {
        const char* key;
        int AllProgress::*member;
        bool count;  // coins and boosters: never below 0
    };
    static constexpr Field fields[] = {
        {"rate", &AllProgress::rate, false},          {"lastDailyTask", &AllProgress::lastDailyTask, false},
        {"money", &AllProgress::money, true},         {"countBomb", &AllProgress::countBomb, true},
        {"countFill", &AllProgress::countFill, true}, {"countBigBrush", &AllProgress::countBigBrush, true},
    };
    for (const Field& f : fields) {
        // The member pointer selects the field, so the read and the clamp both write straight into
        // the record.
        int& target = record.*f.member;
        if (!value[f.key].read(target)) return fail(error, std::string("\"") + f.key + "\" is not a 32-bit integer");
        // Clamped, not refused: money -5 loads as 0, while rate -5 stays -5.
        if (f.count) target = std::max(target, 0);
    }
    if (!value["continueFill"].read(record.continueFill))
        return fail(error, "\"continueFill\" is not an array of 32-bit integers");
    return record;
}

// Writes one complete object into the caller's writer, so the record can also stand as a value
// inside larger JSON.
void AllProgress::writeJson(engine::JsonWriter& out) const {
    out.beginObject();
    out.key("rate").value(rate);
    out.key("lastDailyTask").value(lastDailyTask);
    out.key("money").value(money);
    out.key("countBomb").value(countBomb);
    out.key("countFill").value(countFill);
    out.key("countBigBrush").value(countBigBrush);
    out.key("continueFill").beginArray();
    for (int art : continueFill) out.value(art);
    out.endArray();
    out.endObject();
}

std::string AllProgress::toJson() const {
    engine::JsonWriter out;
    writeJson(out);
    return out.take();
}
