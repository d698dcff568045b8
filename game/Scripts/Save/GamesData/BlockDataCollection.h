// The art record: the palette and the numbered blocks of one art.
//
// JSON keys, in this order: "mon", "ads", "procent" (integers), "size" (float),
// "col" (array of ColorEntry), "blocks" (array of BlockData). Missing keys read
// as 0 or empty; null reads like a missing key. The text must be a JSON object.
// What fails the read: malformed JSON, a key of the wrong type, an integer
// outside 32 bits, a number that is not finite, a bad entry in "col" or
// "blocks" (the message names the entry). What is clamped: "procent" to 0..100.
// Everything else is kept as written; the level checks what it relies on
// (a block number without a palette entry, for example).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Save/GamesData/BlockData.h"
#include "Scripts/Save/GamesData/ColorEntry.h"

struct BlockDataCollection {
    int mon = 0;
    int ads = 0;
    int procent = 0;
    float size = 0;
    std::vector<ColorEntry> col;
    std::vector<BlockData> blocks;

    // Reads the whole text (through ArtRecordReader, which the level uses a slice at a time).
    static std::optional<BlockDataCollection> fromJson(std::string_view text, std::string* error = nullptr);
    std::string toJson() const;

    void writeJson(engine::JsonWriter& out) const;

    friend bool operator==(const BlockDataCollection&, const BlockDataCollection&) = default;
};
