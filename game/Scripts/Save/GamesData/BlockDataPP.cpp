/*
 * Turns a progress record into JSON text and back. Reading parses the text into a document and
 * then takes the members in turn; the first that fails ends the read with a prefixed reason and no
 * partial record. Reading from a parsed value is a separate step, so a record nested in a larger
 * document can pass the same checks.
 */
#include "Scripts/Save/GamesData/BlockDataPP.h"

#include <algorithm>

#include "engine/platform/Json.h"

namespace {

// Yields an empty result whatever the message, so callers can report and leave in one statement; a
// null `error` drops the reason.
std::optional<BlockDataPP> fail(std::string* error, std::string message) {
    if (error) *error = "progress record: " + std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<BlockDataPP> BlockDataPP::fromJson(std::string_view text, std::string* error) {
    std::string parseError;
    auto doc = engine::JsonDocument::parse(text, &parseError);
    if (!doc) return fail(error, "malformed JSON: " + parseError);
    return fromJsonValue(doc->root(), error);
}

std::optional<BlockDataPP> BlockDataPP::fromJsonValue(const engine::JsonValue& value, std::string* error) {
    if (!value.isObject()) return fail(error, "not a JSON object");
    BlockDataPP record;
    if (!value["mon"].read(record.mon)) return fail(error, "\"mon\" is not a 32-bit integer");
    if (!value["ads"].read(record.ads)) return fail(error, "\"ads\" is not a 32-bit integer");
    if (!value["procent"].read(record.procent)) return fail(error, "\"procent\" is not a 32-bit integer");
    // Clamping follows the type check: 130 becomes 100 and -5 becomes 0.
    record.procent = std::clamp(record.procent, 0, 100);
    if (!value["blocks"].read(record.blocks)) return fail(error, "\"blocks\" is not an array of 32-bit integers");
    return record;
}

void BlockDataPP::writeJson(engine::JsonWriter& out) const {
    out.beginObject();
    out.key("mon").value(mon);
    out.key("ads").value(ads);
    out.key("procent").value(procent);
    out.key("blocks").beginArray();
    for (int b : blocks) out.value(b);
    out.endArray();
    out.endObject();
}

std::string BlockDataPP::toJson() const {
    engine::JsonWriter out;
    // Two characters per entry fit a 0 or 1 with its comma: 500 blocks reserve 1,048.
    out.reserve(48 + blocks.size() * 2);
    writeJson(out);
    return out.take();
}
