#include "Scripts/Save/GamesData/BlockData.h"

#include "engine/platform/Json.h"
#include "engine/platform/JsonPull.h"

std::optional<BlockData> BlockData::fromJson(std::string_view text, std::string* error) {
    return engine::JsonPull::readText(text, error, [](engine::JsonPull& in, std::string* why) { return read(in, why); });
}

// Art records hold tens of thousands of blocks, so each block's members are
// visited once, in the order written; a repeated key counts at its last place.
std::optional<BlockData> BlockData::read(engine::JsonPull& in, std::string* error) {
    BlockData block;
    std::optional<std::string> wrong;  // the first key of the wrong type; the rest is passed over
    const bool object = in.members([&](std::string_view key) {
        if (wrong) return;
        bool ok = true;
        if (key == "x") ok = in.read(block.x);
        else if (key == "y") ok = in.read(block.y);
        else if (key == "num") ok = in.read(block.num);
        else if (key == "fill") ok = in.read(block.fill);
        if (!ok) wrong = std::string(key);
    });
    if (!object && in.ok()) {
        in.skip();
        if (error) *error = "block is not an object";
        return std::nullopt;
    }
    if (!wrong) return block;
    if (error) *error = "block: \"" + *wrong + "\" has the wrong type or is out of range";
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
