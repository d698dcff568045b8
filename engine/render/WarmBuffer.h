// Memory made ready ahead of a drawing buffer's first large fill.
//
// What it must do: let a buffer that will soon grow to a known size (the first frame that shows a
// whole art) find its memory in place, without any frame paying for more than a slice of it: the
// system maps a buffer's pages when they are first written, and a frame that writes megabytes of
// new memory spends a good part of its time on that. What it assumes: the buffer is a std::vector
// of plain values that keeps its capacity between frames, and is handed over only while it is
// empty (between frames, nothing recorded in it). How it works: a spare vector is reserved at the
// capacity the buffer would reserve itself and grown a slice a call, each new element written
// once; when it holds the whole size it is emptied and swapped in for the buffer, whose old
// storage is freed. Pages past the size the buffer will fill are reserved but never written, so
// they cost no memory. A buffer that already has the room is left alone.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class WarmBuffer {
public:
    // Grows the spare toward `count` elements (room for `capacity`) by at most `budgetBytes`, which it
    // reduces by what it wrote; hands the spare to `live` once whole if `live` is empty and smaller.
    void warm(std::vector<T>& live, std::size_t count, std::size_t capacity, std::size_t& budgetBytes) {
        if (live.capacity() >= count) {
            spare_ = {};
            return;
        }
        if (spare_.capacity() < count) spare_.reserve(std::max(count, capacity));
        const std::size_t step = std::min(count - spare_.size(), budgetBytes / sizeof(T));
        spare_.resize(spare_.size() + step);
        budgetBytes -= step * sizeof(T);
        if (spare_.size() < count || !live.empty()) return;
        spare_.clear();
        live.swap(spare_);
        spare_ = {};
    }

private:
    std::vector<T> spare_;
};

}  // namespace engine
