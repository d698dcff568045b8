/*
 * Converts an art record between its struct and JSON text. Reading runs the sliced reader to its
 * end in one call, so both ways of loading share one set of checks. Writing passes a single writer
 * down to the palette and block entries.
 */
#include "Scripts/Save/GamesData/BlockDataCollection.h"

#include "Scripts/Save/GamesData/ArtRecordReader.h"
#include "engine/platform/Json.h"

std::optional<BlockDataCollection> BlockDataCollection::fromJson(std::string_view text, std::string* error) {
    ArtRecordReader reader(text);
    // The largest size_t serves as the block budget, so one step ends the record before `take` is
    // called.
    reader.step(static_cast<std::size_t>(-1));
    return reader.take(error);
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
    // Ten colours and 1,000 blocks reserve 64 + 800 + 48,000 = 48,864, which spares regrowth on
    // large arts.
    out.reserve(64 + col.size() * 80 + blocks.size() * 48);
    writeJson(out);
    return out.take();
}
