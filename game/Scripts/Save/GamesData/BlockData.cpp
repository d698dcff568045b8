#include "Scripts/Save/GamesData/BlockData.h"

#include "engine/platform/Json.h"
#include "engine/platform/JsonPull.h"

std::optional<BlockData> BlockData::fromJson(std::string_view text, std::string* error) {
    return engine::JsonPull::readText(text, error, [](engine::JsonPull& in, std::string* why) { return read(in, why); });
}

// Art records hold tens of thousands of blocks, so each block's members are
// read in one pass, in the order written; a repeated key counts at its last place.
std::optional<BlockData> BlockData::read(engine::JsonPull& in, std::string* error) {
    BlockData block;
    const engine::JsonPull::Field fields[] = {{"x", &block.x}, {"y", &block.y}, {"num", &block.num}, {"fill", &block.fill}};
    std::size_t wrong = engine::JsonPull::kNoField;
    const bool object = in.readFields(fields, wrong);
    if (!object && in.ok()) {
        in.skip();
        if (error) *error = "block is not an object";
        return std::nullopt;
    }
    if (wrong == engine::JsonPull::kNoField) return block;
    if (error) *error = "block: \"" + std::string(fields[wrong].key) + "\" has the wrong type or is out of range";
    return std::nullopt;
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
