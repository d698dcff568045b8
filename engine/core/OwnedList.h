// An ordered list of owned objects that keeps one of them in place: a scene object's children
// and components.
//
// What it must do: own its objects in order, give them as a contiguous span, grow at the end,
// remove by position or by a test, and cost as little as possible for the lists almost every
// object has: a block's one child, its number's one component, the number's empty child list.
// What it assumes: a list rarely shrinks much, so storage is never given back before the end.
// How it works: 16 bytes: a count, a capacity and either the single pointer itself (capacity
// 0 or 1) or the array of pointers on the heap. A list of one takes no allocation and half the
// room of a vector's header; a longer list takes one array, as a vector would.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>

namespace engine {

// Deleter: how an item gives its memory back (a scene's items go back to its SlotPool).
// Count: the type of the count and capacity (a list of few items may take two bytes for each,
// so that in an object that declares it [[no_unique_address]] the next field fills the rest).
template <class T, class Deleter = std::default_delete<T>, class Count = std::uint32_t>
class OwnedList {
public:
    using Item = std::unique_ptr<T, Deleter>;
    static constexpr std::size_t kMaxSize = std::numeric_limits<Count>::max();

    OwnedList() { std::construct_at(&one_); }
    ~OwnedList() {
        clear();
        if (inPlace())
            std::destroy_at(&one_);
        else
            std::destroy_at(&many_);
    }
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_ < 1 ? 1 : capacity_; }
    Item* begin() { return data(); }
    Item* end() { return data() + size_; }
    const Item* begin() const { return data(); }
    const Item* end() const { return data() + size_; }
    Item& operator[](std::size_t i) { return data()[i]; }
    const Item& operator[](std::size_t i) const { return data()[i]; }
    // The item at i, checked like std::vector::at.
    const Item& at(std::size_t i) const {
        if (i >= size_) throw std::out_of_range("OwnedList::at");
        return data()[i];
    }
    operator std::span<const Item>() const { return {data(), size_}; }

    // Makes room for `count` items in all, moving the items into one array of exactly that size.
    void reserve(std::size_t count) {
        if (count <= capacity()) return;
        checkRoom(count);
        auto grown = std::make_unique<Item[]>(count);
        std::move(begin(), end(), grown.get());
        if (inPlace()) {
            std::destroy_at(&one_);
            std::construct_at(&many_, std::move(grown));
        } else {
            many_ = std::move(grown);
        }
        capacity_ = static_cast<Count>(count);
    }
    // Adds an item at the end, doubling the storage when it is full.
    void push_back(Item item) {
        if (size_ == capacity()) {
            // Doubles up to the most the count holds; one more than that is refused.
            reserve(size_ == kMaxSize ? kMaxSize + 1 : std::min(2 * capacity(), kMaxSize));
        }
        data()[size_++] = std::move(item);
    }
    // Removes (and destroys) the item at `at`; the later items move up by one.
    void erase(Item* at) {
        std::move(at + 1, end(), at);
        data()[--size_].reset();
    }
    // Removes every item for which pred(item) holds, keeping the order of the others.
    template <class Pred>
    void eraseIf(Pred pred) {
        Item* kept = std::remove_if(begin(), end(), pred);
        for (Item* it = kept; it != end(); ++it) it->reset();
        size_ = static_cast<Count>(kept - begin());
    }
    // Destroys every item in order; the storage is kept.
    void clear() {
        for (Item& item : *this) item.reset();
        size_ = 0;
    }

private:
    bool inPlace() const { return capacity_ <= 1; }
    // Refuses a list longer than its count can hold.
    static void checkRoom(std::size_t count) {
        if (count > kMaxSize) throw std::length_error("OwnedList: more items than its count holds");
    }
    Item* data() { return inPlace() ? &one_ : many_.get(); }
    const Item* data() const { return inPlace() ? &one_ : many_.get(); }

    union {
        Item one_;                       // capacity 0 or 1: the item itself
        std::unique_ptr<Item[]> many_;  // larger: the array of capacity_ items
    };
    Count size_ = 0;
    Count capacity_ = 0;
};

}  // namespace engine
