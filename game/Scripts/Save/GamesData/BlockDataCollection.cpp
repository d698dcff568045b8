#include "Scripts/Save/GamesData/BlockDataCollection.h"

#include <algorithm>

#include "engine/platform/Json.h"

namespace {

std::optional<BlockDataCollection> fail(std::string* error, std::string message) {
    if (error) *error = "art record: " + std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<BlockDataCollection> BlockDataCollection::fromJson(std::string_view text, std::string* error) {
    std::string parseError;
    auto doc = engine::JsonDocument::parse(text, &parseError);
    if (!doc) return fail(error, "malformed JSON: " + parseError);
    return fromJsonValue(doc->root(), error);
}

std::optional<BlockDataCollection> BlockDataCollection::fromJsonValue(const engine::JsonValue& value,
                                                                      std::string* error) {
    if (!value.isObject()) return fail(error, "not a JSON object");
    BlockDataCollection record;
    if (!value["mon"].read(record.mon)) return fail(error, "\"mon\" is not a 32-bit integer");
    if (!value["ads"].read(record.ads)) return fail(error, "\"ads\" is not a 32-bit integer");
    if (!value["procent"].read(record.procent)) return fail(error, "\"procent\" is not a 32-bit integer");
    record.procent = std::clamp(record.procent, 0, 100);
    if (!value["size"].read(record.size)) return fail(error, "\"size\" is not a finite number");

    const engine::JsonValue col = value["col"];
    if (!col.isAbsent() && !col.isArray()) return fail(error, "\"col\" is not an array");
    record.col.reserve(col.size());
    std::string entryError;
    for (const engine::JsonValue& item : col.items()) {
        auto entry = ColorEntry::fromJsonValue(item, &entryError);
        if (!entry) return fail(error, "col[" + std::to_string(record.col.size()) + "]: " + entryError);
        record.col.push_back(*entry);
    }

    const engine::JsonValue blocks = value["blocks"];
    if (!blocks.isAbsent() && !blocks.isArray()) return fail(error, "\"blocks\" is not an array");
    record.blocks.reserve(blocks.size());
    for (const engine::JsonValue& item : blocks.items()) {
        auto block = BlockData::fromJsonValue(item, &entryError);
        if (!block) return fail(error, "blocks[" + std::to_string(record.blocks.size()) + "]: " + entryError);
        record.blocks.push_back(*block);
    }
    return record;
}

void BlockDataCollection::writeJson(engine::JsonWriter& out) const {
    out.beginObject();
    out.key("mon").value(mon);
    out.key("ads").value(ads);
    out.key("procent").value(procent);
    out.key("size").value(size);
    out.key("col").beginArray();
    for (const ColorEntry& entry : col) entry.writeJson(out);
    out.endArray();
    out.key("blocks").beginArray();
    for (const BlockData& block : blocks) block.writeJson(out);
    out.endArray();
    out.endObject();
}

std::string BlockDataCollection::toJson() const {
    engine::JsonWriter out;
    out.reserve(64 + col.size() * 80 + blocks.size() * 48);
    writeJson(out);
    return out.take();
}
