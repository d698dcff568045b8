// An ordered list of owned objects that keeps one of them in place: a scene object's children
// and components.
//
// What it must do: own its objects in order, give them as a contiguous span, grow at the end,
// remove by position or by a test, and cost as little as possible for the lists almost every
// object has: a block's one child, its number's one component, the number's empty child list.
// What it assumes: a list rarely shrinks much, so storage is never given back before the end.
// How it works: 16 bytes: a count, a capacity and either the single pointer itself (capacity
// 0 or 1) or the array of pointers. A list of one takes no allocation and half the room of a
// vector's header; a longer list takes one array, as a vector would. The items of a scene live
// in its SlotPool (Deleter SlotPool::Return), and so do the arrays of their lists: a block's
// three components take a slot of exactly three pointers. Such a list finds the pool through
// the item it is given (push_back) or is told it (reserve), and gives an array back by address.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/SlotPool.h"

namespace engine {

// Deleter: how an item gives its memory back (a scene's items go back to its SlotPool).
template <class T, class Deleter = std::default_delete<T>>
class OwnedList {
public:
    using Item = std::unique_ptr<T, Deleter>;
    static constexpr bool kPooled = std::is_same_v<Deleter, SlotPool::Return>;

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
    void reserve(std::size_t count)
        requires(!kPooled)
    {
        if (count > capacity()) grow(count, Array(std::make_unique<Item[]>(count).release()));
    }
    // The same for a list of a pool's items: the array comes from that pool.
    void reserve(std::size_t count, SlotPool& pool)
        requires kPooled
    {
        if (count <= capacity()) return;
        auto* items = static_cast<Item*>(pool.take(count * sizeof(Item)));
        std::uninitialized_value_construct_n(items, count);
        grow(count, Array(items));
    }
    // Adds an item at the end, doubling the storage when it is full.
    void push_back(Item item) {
        if (size_ == capacity()) {
            if constexpr (kPooled)
                reserve(2 * capacity(), SlotPool::poolOf(item.get()));
            else
                reserve(2 * capacity());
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
        size_ = static_cast<std::uint32_t>(kept - begin());
    }
    // Destroys every item in order; the storage is kept.
    void clear() {
        for (Item& item : *this) item.reset();
        size_ = 0;
    }

private:
    // Gives an array back where it came from (its items are all empty by then).
    struct ArrayFree {
        void operator()(Item* items) const {
            if constexpr (kPooled)
                SlotPool::giveBack(items);
            else
                std::default_delete<Item[]>{}(items);
        }
    };
    using Array = std::unique_ptr<Item[], ArrayFree>;

    // Moves the items into `grown`, a new array of `count` empty items, which the list then keeps.
    void grow(std::size_t count, Array grown) {
        std::move(begin(), end(), grown.get());
        if (inPlace()) {
            std::destroy_at(&one_);
            std::construct_at(&many_, std::move(grown));
        } else {
            many_ = std::move(grown);
        }
        capacity_ = static_cast<std::uint32_t>(count);
    }
    bool inPlace() const { return capacity_ <= 1; }
    Item* data() { return inPlace() ? &one_ : many_.get(); }
    const Item* data() const { return inPlace() ? &one_ : many_.get(); }

    union {
        Item one_;                       // capacity 0 or 1: the item itself
        Array many_;                     // larger: the array of capacity_ items
    };
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace engine
