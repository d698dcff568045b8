// A growable array that keeps its elements in fixed-size chunks.
//
// What it must do: hold one record per collider of a scene (tens of thousands
// of blocks) and grow one element at a time without ever copying what it
// already holds, so the last block of a large art does not make the whole
// array be copied and held twice at the moment the level is at its largest.
// What it assumes: elements are only appended; a freed element is reused by
// index by its owner, never removed from the middle.
// How it works: chunks of `ChunkSize` default-made elements are allocated as
// the array grows; an index splits into a chunk and a position in it. Elements
// keep their addresses for the array's life; at most one chunk is unused.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T, std::size_t ChunkSize = 1024>
class ChunkedArray {
    static_assert((ChunkSize & (ChunkSize - 1)) == 0, "the chunk size must be a power of two");

public:
    // The element at `index` (below size()).
    T& operator[](std::size_t index) { return chunks_[index / ChunkSize][index % ChunkSize]; }
    const T& operator[](std::size_t index) const { return chunks_[index / ChunkSize][index % ChunkSize]; }

    // Number of elements appended so far.
    std::size_t size() const { return size_; }

    // Appends a default-made element and gives it; earlier elements stay where they are.
    T& emplace_back() {
        if (size_ == chunks_.size() * ChunkSize) chunks_.push_back(std::make_unique<T[]>(ChunkSize));
        return (*this)[size_++];
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

}  // namespace engine
