// Fixed-size slots for a scene's objects and components.
//
// What it must do: give the memory of the many small pieces of a scene (an art's blocks, their
// numbers and their components: six pieces a block) without malloc's header and rounding on
// each piece, keep every piece where it was made until it goes (the scene holds plain
// references to them), reuse the slots of pieces that went, and give its memory back when the
// last piece of a size goes and when the pool itself goes.
// What it assumes: the pool outlives every piece it holds (the scene owns it and declares it
// before its objects); pieces are aligned to at most 16 bytes; most pieces are small.
// How it works: sizes are rounded up to 8 bytes, and each rounded size has its own slabs of
// 64 KB, each aligned on 64 KB, with a head naming the pool, its scene and the size in its first
// line. Slabs are cut from regions of about 1 MB taken as plain bytes (never written until used,
// so the unused front of a region before its first aligned slab costs no resident memory, and
// malloc sees few large blocks rather than many aligned ones with gaps between them; regions
// small enough for malloc's own heap left more of it resident at the peak of a large art). A
// slab is filled front to back; slots given back form a list threaded through their first bytes
// and are handed out first. When the last slot of a size goes, that size keeps one slab and
// gives the others back to the pool, for any size to reuse. A piece larger than kLargestSlot
// gets a block of its own with a head at its first aligned address. Any slot's slab is found by
// masking its address, so a slot is given back by its address alone: an owner (Pooled<T>)
// carries no pool pointer and is one pointer wide, like a unique_ptr.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Scene;

class SlotPool {
public:
    // Gives a piece's slot back to the pool it came from, after destroying the piece.
    struct Return {
        template <class T>
        void operator()(T* piece) const {
            void* slot = slotStart(piece);
            std::destroy_at(piece);
            giveBack(slot);
        }
    };
    template <class T>
    using Pooled = std::unique_ptr<T, Return>;

    static constexpr std::size_t kLargestSlot = 1024;

    // A pool for the pieces of `scene` (none: pieces of no scene, sceneOf is then null).
    explicit SlotPool(Scene* scene = nullptr) : scene_(scene) {}
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;
    ~SlotPool();

    // Builds a T in a slot of this pool; the owner gives the slot back when it lets go.
    template <class T, class... Args>
    Pooled<T> make(Args&&... args) {
        static_assert(alignof(T) <= 16, "slots are aligned to 16 bytes at most");
        void* slot = take(sizeof(T));
        try {
            return Pooled<T>(std::construct_at(static_cast<T*>(slot), std::forward<Args>(args)...));
        } catch (...) {
            giveBack(slot);
            throw;
        }
    }

    // A slot of at least `bytes` bytes, aligned to 8 (and to 16 when `bytes` is a multiple of 16).
    void* take(std::size_t bytes);
    // Gives a slot (the address take returned) back to the pool that handed it out.
    static void giveBack(void* slot);
    // The start of the slot that holds `address` (a piece seen through a base not at its front).
    static void* slotStart(const void* address);
    // The scene of the pool that handed out the slot holding `address`: a scene object finds its
    // scene here rather than keeping a reference of its own.
    static Scene* sceneOf(const void* address) { return headOf(address).scene; }

    // Bytes of the slabs held now (slots in use, free and not yet handed out, and the heads).
    std::size_t slabBytes() const;
    // Slots handed out and not yet given back.
    std::size_t slotsInUse() const;

private:
    static constexpr std::size_t kSlabBytes = 64 * 1024;  // also the slabs' alignment
    static constexpr std::size_t kSlabsPerRegion = 16;
    static constexpr std::size_t kHeadBytes = 32;
    // Slots start a cache line into the slab, so pieces of 64 or 128 bytes lie on whole lines.
    static constexpr std::size_t kFirstSlot = 64;
    static constexpr std::uint32_t kOwnSlab = 0;  // size class of a piece with a slab to itself

    struct SlabHead {
        SlotPool* pool;
        Scene* scene;             // the pool's, copied here so that finding it is one read
        std::uint32_t sizeClass;  // slot bytes / 8, or kOwnSlab
        std::uint32_t bytes;      // the piece's size (for a block of its own)
    };
    static_assert(sizeof(SlabHead) <= kHeadBytes);
    struct FreeSlot {
        FreeSlot* next;
    };
    using Bytes = std::unique_ptr<std::byte[]>;
    struct SizeClass {
        std::vector<std::byte*> slabs;  // cut from the regions
        FreeSlot* free = nullptr;
        std::byte* next = nullptr;  // the next slot never handed out in the last slab
        std::byte* end = nullptr;
        std::size_t inUse = 0;
    };

    static SlabHead& headOf(const void* address) {
        const auto bits = reinterpret_cast<std::uintptr_t>(address) & ~(std::uintptr_t{kSlabBytes} - 1);
        return *reinterpret_cast<SlabHead*>(bits);
    }
    // The first address at or after `address` on a slab boundary.
    static std::byte* alignedUp(std::byte* address);
    // A slab for one size: a spare one, or the next one of the last region (a new region if none).
    std::byte* takeSlab(std::uint32_t sizeClass);
    void* takeOwnBlock(std::size_t bytes);
    void give(SlabHead& head, void* slot);
    // Keeps the first slab of a size whose last slot went, empty, and makes the others spare.
    void emptyClass(SizeClass& c);

    Scene* scene_;
    std::vector<SizeClass> classes_ = std::vector<SizeClass>(kLargestSlot / 8 + 1);
    std::vector<Bytes> regions_;
    std::byte* regionNext_ = nullptr;  // the next slab never handed out in the last region
    std::byte* regionEnd_ = nullptr;
    std::vector<std::byte*> spareSlabs_;
    std::vector<Bytes> ownBlocks_;
};

template <class T>
using Pooled = SlotPool::Pooled<T>;

}  // namespace engine
