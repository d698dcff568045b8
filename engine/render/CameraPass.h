// Draws one camera's view of a RenderWorld into a drawing context.
//
// The frame loop of the renderer. It asks the world's grid for the sprites and
// texts whose world box touches the view (so the cost follows what is on
// screen, not the size of the scene), then skips layers outside the camera's
// culling mask and text smaller than
// kMinTextPixels on screen (block numbers zoomed far out could not be read).
// What is left is drawn in sorting order, sprites before texts within one
// order, in registration order otherwise, batched by texture: a screen of
// solid blocks and their numbers is two draw calls. All scratch storage lives
// here and keeps its capacity, so a frame allocates nothing once warm.
//
// The drawing order is a sort of 32-bit keys, one a slot in view (a whole art
// is 65,536 of them): the slot in the low bits, above it whether it is a text,
// above that the rank of its sorting order among the few orders the view
// holds. A view with more distinct orders than the bits left can rank (tens of
// thousands) keeps only slot and kind in its keys and sorts them by reading
// each slot's order.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/WarmBuffer.h"

namespace engine {

class Camera;
class Font;
class RenderContext;
class RenderWorld;

class CameraPass {
public:
    static constexpr float kMinTextPixels = 4.0f;
    // Distinct sorting orders a view ranks in its keys; a view with more sorts by reading each slot's order.
    static constexpr std::size_t kMaxRankedOrders = 64;

    struct Stats {
        int sprites = 0;  // drawn in the last pass
        int texts = 0;
    };

    // Clears (if the camera clears) and draws what the camera sees; the world and font may be null.
    void draw(const Camera& camera, RenderWorld* world, Font* font, RenderContext& context);
    const Stats& stats() const { return stats_; }
    // Makes the sort keys of a view of all the world's sprites ready ahead, and the context's buffers for
    // drawing them, writing at most `budgetBytes` of new memory (reduced by what it wrote).
    void warm(const RenderWorld& world, RenderContext& context, std::size_t& budgetBytes);

private:
    // Collects the keys of what the grid finds in view; returns false if their orders could not all be ranked.
    bool collectKeys(const Camera& camera, RenderWorld& world, Font* font, float pixelsPerUnit, const Rect2& view);
    // The index of a sorting order among those of this view (at most maxOrders_), or false if there is no room.
    bool orderIndex(int order, std::uint32_t& index);
    // The key of a slot whose sorting order has index `orderIndex`.
    std::uint32_t makeKey(std::uint32_t orderIndex, bool text, std::uint32_t slot) const;
    // Turns first-seen order indices in the keys into ranks of the orders, so the keys sort in drawing order.
    void rankOrders();
    // Sorts keys holding slot and kind only by each slot's sorting order.
    void sortByReadOrders(const RenderWorld& world);

    std::vector<std::uint32_t> keys_;  // (order rank, is text, slot), see above
    std::vector<int> orders_;          // the distinct sorting orders of the view, first seen first
    int slotBits_ = 0;                 // slots are below 2^slotBits_
    std::size_t maxOrders_ = 0;        // orders the bits above slot and kind can rank
    WarmBuffer<std::uint32_t> warmKeys_;  // keys_ at the size of a view of every sprite, made ready ahead
    Stats stats_;
};

}  // namespace engine
