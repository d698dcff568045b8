// ArtRecordReader: reads an art record a slice of its blocks at a time.
//
// What it must do: give the same record, and refuse the same texts with the same reasons, as
// reading the whole text at once (BlockDataCollection::fromJson reads through it), while letting
// the level spread the 65,536 blocks of a large art over a few frames under the loading screen.
// What it assumes: it is kept alive until it is done; it keeps its text (a copy, or the JsonText
// read from the record's file, which is then in memory once).
// How it works: the text is indexed when the reader is made; each step walks the record's members
// in the order written and reads at most the given number of blocks, keeping its place inside the
// block list between steps. Everything in the text is checked, also keys it does not use. A member
// of the wrong type is remembered and the walk goes on, so a text that is also malformed further on
// is reported as malformed; the reasons of wrong members are given in the record's key order
// ("mon", "ads", "procent", "size", "col", "blocks"), the first of them, as a whole read does.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "engine/platform/JsonPull.h"

class ArtRecordReader {
public:
    // Indexes a copy of `text`; a text the indexer refuses makes a reader that is done and failed.
    explicit ArtRecordReader(std::string_view text);
    // Indexes `text` where it lies; as above otherwise.
    explicit ArtRecordReader(engine::JsonText text);

    // Reads on until `blocks` more blocks are read or the record ends; true once it has ended.
    bool step(std::size_t blocks);
    // Whether the record has ended (read or refused).
    bool done() const { return stage_ == Stage::Done; }
    // Once done: the record, or nothing with the reason ("art record: ...") in `error`.
    std::optional<BlockDataCollection> take(std::string* error = nullptr);

private:
    enum class Stage { Root, Members, Blocks, Done };
    // The record's parts in the order their reasons are given.
    enum Part : std::size_t { kRoot, kMon, kAds, kProcent, kSize, kCol, kBlocks, kParts };

    // Reads one member of the record's object (entering the block list when it is "blocks").
    void readMember(std::string_view key);
    // Reads a 32-bit integer or float member the first time its key appears.
    template <class T>
    void readNumber(Part part, T& out, const char* why);
    // Reads the palette list whole (it is short).
    void readColours();
    // Reads the block under the cursor into the record, or passes over it once a block failed.
    void readBlock();
    // Checks that nothing follows the record and ends the walk.
    void finishText();
    // Remembers the reason a part failed, the first one of each part.
    void refuse(Part part, std::string why);

    std::string syntaxError_;  // the indexer's reason, when it refused the text (set before in_)
    std::optional<engine::JsonPull> in_;
    BlockDataCollection record_;
    Stage stage_ = Stage::Root;
    std::array<bool, kParts> seen_{};
    std::array<std::string, kParts> reasons_{};
};
