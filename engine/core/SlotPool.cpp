/*
 * Hands out memory in size classes 8 bytes apart, cut from slabs aligned to their own size. That
 * alignment lets any address in a slot lead to its slab's head, which names the pool and the
 * class, so giveBack needs only the pointer. Pieces above the largest class get a block of their
 * own with the same kind of head. Slabs of an emptied class become spares that another class may
 * take.
 */
#include "engine/core/SlotPool.h"

#include <algorithm>
#include <cstdint>

namespace engine {

SlotPool::~SlotPool() = default;

std::byte* SlotPool::alignedUp(std::byte* address) {
    const auto bits = reinterpret_cast<std::uintptr_t>(address);
    // The outer remainder keeps an already aligned address where it is instead of moving it a
    // whole slab on.
    return address + ((kSlabBytes - bits % kSlabBytes) % kSlabBytes);
}

std::byte* SlotPool::takeSlab(std::uint32_t sizeClass) {
    std::byte* slab = nullptr;
    if (!spareSlabs_.empty()) {
        slab = spareSlabs_.back();
        spareSlabs_.pop_back();
    } else {
        if (regionNext_ == regionEnd_) {
            // One slab more than is used, for the room before the first aligned address.
            regions_.push_back(std::make_unique_for_overwrite<std::byte[]>((kSlabsPerRegion + 1) * kSlabBytes));
            regionNext_ = alignedUp(regions_.back().get());
            regionEnd_ = regionNext_ + kSlabsPerRegion * kSlabBytes;
        }
        slab = regionNext_;
        regionNext_ += kSlabBytes;
    }
    // Written for spare slabs too, since their old head may name another size class.
    std::construct_at(reinterpret_cast<SlabHead*>(slab), SlabHead{this, scene_, sizeClass, 0});
    return slab;
}

void* SlotPool::take(std::size_t bytes) {
    if (bytes > kLargestSlot) return takeOwnBlock(bytes);
    // Rounds up to whole 8-byte units: 20 bytes give index 3, a 24-byte slot. A request for 0
    // bytes still gets a slot of 8.
    const std::size_t index = std::max<std::size_t>(1, (bytes + 7) / 8);
    SizeClass& c = classes_[index];
    ++c.inUse;
    if (FreeSlot* slot = c.free) {
        c.free = slot->next;
        return slot;
    }
    const std::size_t stride = index * 8;
    // A tail shorter than one stride stays unused.
    if (c.next == nullptr || c.next + stride > c.end) {
        c.slabs.push_back(takeSlab(static_cast<std::uint32_t>(index)));
        c.next = c.slabs.back() + kFirstSlot;
        c.end = c.slabs.back() + kSlabBytes;
    }
    void* slot = c.next;
    c.next += stride;
    return slot;
}

void* SlotPool::takeOwnBlock(std::size_t bytes) {
    // The head sits at the block's first aligned address, the piece right after it.
    ownBlocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kSlabBytes + kHeadBytes + bytes));
    std::byte* head = alignedUp(ownBlocks_.back().get());
    std::construct_at(reinterpret_cast<SlabHead*>(head), SlabHead{this, scene_, kOwnSlab, static_cast<std::uint32_t>(bytes)});
    return head + kHeadBytes;
}

void SlotPool::giveBack(void* slot) {
    SlabHead& head = headOf(slot);
    head.pool->give(head, slot);
}

void* SlotPool::slotStart(const void* address) {
    const SlabHead& head = headOf(address);
    auto* slab = reinterpret_cast<std::byte*>(const_cast<SlabHead*>(&head));
    if (head.sizeClass == kOwnSlab) return slab + kHeadBytes;
    const std::size_t stride = head.sizeClass * std::size_t{8};
    const auto offset = static_cast<std::size_t>(static_cast<const std::byte*>(address) - slab) - kFirstSlot;
    // The division drops the distance into the slot: with a stride of 24, an address 50 bytes past
    // the first slot gives 50 / 24 * 24 = 48, the third slot.
    return slab + kFirstSlot + offset / stride * stride;
}

void SlotPool::give(SlabHead& head, void* slot) {
    if (head.sizeClass == kOwnSlab) {
        auto* at = reinterpret_cast<std::byte*>(&head);
        // The block is found by its aligned head, as the pointer kept in the list may lie before
        // it; erasing the entry frees the memory.
        std::erase_if(ownBlocks_, [at](const Bytes& b) { return alignedUp(b.get()) == at; });
        return;
    }
    SizeClass& c = classes_[head.sizeClass];
    if (--c.inUse == 0) {
        emptyClass(c);
        return;
    }
    // The link is written into the slot itself, so whatever lived there must be destroyed already.
    c.free = std::construct_at(static_cast<FreeSlot*>(slot), FreeSlot{c.free});
}

// Called when the last slot in use comes back. The free list must be dropped, because its links
// may run through slabs that now go to other classes. One slab stays, ready to be cut again from
// its start.
void SlotPool::emptyClass(SizeClass& c) {
    spareSlabs_.insert(spareSlabs_.end(), c.slabs.begin() + 1, c.slabs.end());
    c.slabs.resize(1);
    c.free = nullptr;
    c.next = c.slabs.front() + kFirstSlot;
    c.end = c.slabs.front() + kSlabBytes;
}

// Counts spare slabs as well, but neither the uncut rest of a region nor the padding before an own
// block's head.
std::size_t SlotPool::slabBytes() const {
    std::size_t bytes = spareSlabs_.size() * kSlabBytes;
    for (const SizeClass& c : classes_) bytes += c.slabs.size() * kSlabBytes;
    for (const Bytes& b : ownBlocks_) bytes += kHeadBytes + headOf(alignedUp(b.get())).bytes;
    return bytes;
}

std::size_t SlotPool::slotsInUse() const {
    std::size_t count = ownBlocks_.size();
    for (const SizeClass& c : classes_) count += c.inUse;
    return count;
}

}  // namespace engine
