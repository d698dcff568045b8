#include "Scripts/Save/GamesData/BlockData.h"

#include "engine/platform/Json.h"

namespace {

std::optional<BlockData> fail(std::string* error, std::string_view key) {
    if (error) *error = "block: \"" + std::string(key) + "\" has the wrong type or is out of range";
    return std::nullopt;
}

}  // namespace

std::optional<BlockData> BlockData::fromJson(std::string_view text, std::string* error) {
    auto doc = engine::JsonDocument::parse(text, error);
    if (!doc) return std::nullopt;
    return fromJsonValue(doc->root(), error);
}

// Art records hold tens of thousands of blocks, so each block's members are
// visited once rather than looked up key by key.
std::optional<BlockData> BlockData::fromJsonValue(const engine::JsonValue& value, std::string* error) {
    if (!value.isObject()) {
        if (error) *error = "block is not an object";
        return std::nullopt;
    }
    BlockData block;
    for (const engine::JsonMember& m : value.members()) {
        bool ok = true;
        if (m.key == "x") ok = m.value.read(block.x);
        else if (m.key == "y") ok = m.value.read(block.y);
        else if (m.key == "num") ok = m.value.read(block.num);
        else if (m.key == "fill") ok = m.value.read(block.fill);
        if (!ok) return fail(error, m.key);
    }
    return block;
}

void BlockData::writeJson(engine::JsonWriter& out) const {
    out.beginObject();
    out.key("x").value(x);
    out.key("y").value(y);
    out.key("num").value(num);
    out.key("fill").value(fill);
    out.endObject();
}

std::string BlockData::toJson() const {
    engine::JsonWriter out;
    writeJson(out);
    return out.take();
}
