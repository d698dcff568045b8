/*
 * Keeps sprites and texts in reusable slots and defers their grid work to refresh. Adding,
 * removing or resizing a slot only notes its entry in dirty_ or removed_; refresh adds the entries
 * of moved objects, then re-files just those, files everything anew, or marks the grid stale.
 * While it is stale, queries compute boxes from the slots through boxOf, with the font kept in
 * filedWith_. Sprite slots share counted looks, while cameras and overlays live in lists of their
 * own.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace engine {

// Takes the slot freed last, or appends one. The slot keeps the object's address, so the object
// must stay where it is until removeSprite.
RenderWorld::Id RenderWorld::addSprite(const SceneObject& object, const SpriteLook& look, SDL_Color color) {
    Id id;
    if (!freeSprites_.empty()) {
        id = freeSprites_.back();
        freeSprites_.pop_back();
    } else {
        id = static_cast<Id>(sprites_.size());
        sprites_.emplace_back();
    }
    sprites_[id] = SpriteSlot{&object, acquireLook(look), color};
    ++liveSprites_;
    dirty_.push_back(spriteEntry(id));
    return id;
}

void RenderWorld::removeSprite(Id id) {
    // A null object marks a free slot, so a second removal of the same id does nothing instead of
    // listing the slot as free twice.
    if (id >= sprites_.size() || !sprites_[id].object) return;
    // The look is released before the slot is wiped, since wiping resets its index to 0.
    releaseLook(sprites_[id].look);
    sprites_[id] = SpriteSlot{};
    removed_.push_back(spriteEntry(id));
    freeSprites_.push_back(id);
    --liveSprites_;
}

RenderWorld::Id RenderWorld::addText(TextLabel& label) {
    Id id;
    if (!freeTexts_.empty()) {
        id = freeTexts_.back();
        freeTexts_.pop_back();
    } else {
        id = static_cast<Id>(texts_.size());
        texts_.emplace_back();
    }
    texts_[id] = TextSlot{&label, nullptr};
    ++liveTexts_;
    dirty_.push_back(textEntry(id));
    return id;
}

void RenderWorld::removeText(Id id) {
    if (id >= texts_.size() || !texts_[id].label) return;
    dropLayout(texts_[id]);
    texts_[id] = TextSlot{};
    removed_.push_back(textEntry(id));
    freeTexts_.push_back(id);
    --liveTexts_;
}

// The id must belong to a registered text. A layout is tied to the atlas it was made for, so a
// font with another atlas makes the slot give its layout back and acquire a new one.
const TextLayout& RenderWorld::textLayout(Id id, Font& font) {
    TextSlot& slot = texts_[id];
    GlyphAtlas& atlas = font.worldAtlas();
    if (slot.layout && slot.layout->atlas == &atlas) return *slot.layout;
    dropLayout(slot);
    slot.layout = &layouts_.acquire(font, atlas, slot.label->text());
    return *slot.layout;
}

void RenderWorld::dropLayout(TextSlot& slot) {
    if (slot.layout) layouts_.release(*slot.layout);
    slot.layout = nullptr;
}

void RenderWorld::setSpriteLook(Id id, const SpriteLook& look) {
    SpriteSlot& slot = sprites_[id];
    const SpriteLook& was = looks_[slot.look];
    // Compared before acquireLook, which may grow looks_ and leave `was` dangling. A new texture,
    // colour coordinates or order alone does not move the box.
    const bool moved = was.x0 != look.x0 || was.y0 != look.y0 || was.x1 != look.x1 || was.y1 != look.y1;
    // Acquired before the old look is released: if both are the same, its count goes from 1 to 2
    // and back, and the look is not freed in between.
    const std::uint32_t next = acquireLook(look);
    releaseLook(slot.look);
    slot.look = next;
    if (moved) spriteChanged(id);
}

// Hashes the raw bytes, which works only while the struct has no padding; the assertion stops the
// build if a new field breaks that.
std::size_t RenderWorld::LookBits::operator()(const SpriteLook& look) const {
    static_assert(sizeof(SpriteLook) == sizeof(void*) + 10 * sizeof(float), "a look has no padding to hash");
    return std::hash<std::string_view>{}({reinterpret_cast<const char*>(&look), sizeof look});
}

// Compares bytes to agree with the hash: 0.0 and -0.0 count as different looks, and a NaN matches
// the same NaN bits, which == would not.
bool RenderWorld::LookBits::operator()(const SpriteLook& a, const SpriteLook& b) const {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::uint32_t RenderWorld::acquireLook(const SpriteLook& look) {
    // Sprites come in runs of one look (an art's blocks): the last one taken is tried before the table.
    if (lastLook_ < looks_.size() && lookUsers_[lastLook_] > 0 && LookBits{}(looks_[lastLook_], look)) {
        ++lookUsers_[lastLook_];
        return lastLook_;
    }
    const auto [it, added] = lookIndex_.try_emplace(look, 0);
    if (added) {
        if (freeLooks_.empty()) {
            it->second = static_cast<std::uint32_t>(looks_.size());
            looks_.push_back(look);
            lookUsers_.push_back(0);
        } else {
            it->second = freeLooks_.back();
            freeLooks_.pop_back();
            looks_[it->second] = look;
        }
    }
    ++lookUsers_[it->second];
    lastLook_ = it->second;
    return it->second;
}

// At no users the look leaves the table, but its place in looks_ stays, so the indices held by
// other slots remain valid.
void RenderWorld::releaseLook(std::uint32_t index) {
    if (--lookUsers_[index] > 0) return;
    lookIndex_.erase(looks_[index]);
    freeLooks_.push_back(index);
}

void RenderWorld::addCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderWorld::removeCamera(Camera& camera) { std::erase(cameras_, &camera); }

// Sorts a copy, so cameras_ keeps the order of enabling that decides between equal depths. The
// span is good until the next call.
std::span<Camera* const> RenderWorld::camerasByDepth() {
    sortedCameras_.assign(cameras_.begin(), cameras_.end());
    // Insertion sort: stable, allocation-free, and there are only a few cameras.
    for (std::size_t i = 1; i < sortedCameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && sortedCameras_[j]->depth() < sortedCameras_[j - 1]->depth(); --j)
            std::swap(sortedCameras_[j], sortedCameras_[j - 1]);
    return sortedCameras_;
}

RenderWorld::Id RenderWorld::addOverlay(int order, std::function<void(Painter&)> draw) {
    const Id id = nextOverlay_++;
    Overlay overlay{id, order, std::move(draw)};
    // upper_bound finds the place after equal orders: adding 5 to 0, 5, 5, 9 inserts before the 9,
    // so drawers of one order run in the order they were added.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order, [](int o, const Overlay& e) { return o < e.order; });
    overlays_.insert(at, std::move(overlay));
    return id;
}

void RenderWorld::removeOverlay(Id id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

namespace {

// The world box of a local quad under an affine transform (the camera's cull test uses the same corners).
SlotGrid::Box quadBox(const Affine2& m, float x0, float y0, float x1, float y1) {
    // x and y contribute separate terms to each corner, so adding the smaller of each gives the
    // minimum without forming four corners. A quarter turn (a=0, b=1, c=-1, d=0) takes a quad of x
    // 0..2, y 0..1 to x -1..0, y 0..2.
    const float ax0 = m.a * x0, ax1 = m.a * x1, bx0 = m.b * x0, bx1 = m.b * x1;
    const float cy0 = m.c * y0, cy1 = m.c * y1, dy0 = m.d * y0, dy1 = m.d * y1;
    return {std::min(ax0, ax1) + std::min(cy0, cy1) + m.tx, std::min(bx0, bx1) + std::min(dy0, dy1) + m.ty,
            std::max(ax0, ax1) + std::max(cy0, cy1) + m.tx, std::max(bx0, bx1) + std::max(dy0, dy1) + m.ty};
}

// Moved objects beyond this share of the slots are cheaper to handle by filing everything again.
constexpr std::size_t kRebuildShare = 8;

// Empties a list of moves, giving its storage back once a mass move (the art rescaled, every
// block reported) grew it far beyond what a frame of ordinary moves needs.
template <class T>
void clearMoves(std::vector<T>& list) {
    constexpr std::size_t kOrdinaryCapacity = 4096;
    if (list.capacity() > kOrdinaryCapacity) std::vector<T>().swap(list);
    else list.clear();
}

}  // namespace

// The lowest bit of an entry tells the kind and the rest is the slot: sprite 5 is entry 10, text 5
// is entry 11. Ids past the end are expected, because a walk over both kinds runs to the longer
// array.
std::optional<SlotGrid::Box> RenderWorld::boxOf(std::uint32_t entry, Font* font) const {
    const Id id = entry >> 1;
    if ((entry & 1u) == 0) {
        if (id >= sprites_.size() || !sprites_[id].object) return std::nullopt;
        const SpriteLook& l = look(sprites_[id]);
        return quadBox(sprites_[id].object->transform().localToWorld(), l.x0, l.y0, l.x1, l.y1);
    }
    if (id >= texts_.size() || !texts_[id].label || !font || texts_[id].label->text().empty()) return std::nullopt;
    const TextLabel& label = *texts_[id].label;
    const TextLayout& layout = label.layout(*font);
    // The text is centred on its object, so the box reaches half the scaled size each way: width 6
    // at size 2 gives -6..6.
    const float hw = layout.width * label.size() * 0.5f, hh = layout.height * label.size() * 0.5f;
    return quadBox(label.object().transform().localToWorld(), -hw, -hh, hw, hh);
}

void RenderWorld::refile(std::uint32_t entry, Font* font) {
    // An entry without a box is taken out, which covers a slot freed after it was listed and a
    // text that became empty.
    if (const std::optional<SlotGrid::Box> box = boxOf(entry, font)) grid_.file(entry, *box);
    else grid_.remove(entry);
}

void RenderWorld::rebuild(Font* font) {
    // Cells at least twice the mean sprite size, so a sprite sits in one cell and a query
    // touches few, and large enough to hold about kPerCell sprites where they are spread out
    // (spaced blocks): fewer cells cost less memory and less to fill.
    constexpr double kPerCell = 16;
    double sum = 0, minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    std::size_t n = 0;
    for (const SpriteSlot& s : sprites_) {
        if (!s.object) continue;
        const SpriteLook& l = look(s);
        const SlotGrid::Box b = quadBox(s.object->transform().localToWorld(), l.x0, l.y0, l.x1, l.y1);
        const double side = std::max(b.maxX - b.minX, b.maxY - b.minY);
        // Boxes that are not finite are left out of the sizing, so one of them cannot spoil the
        // cell size for the rest; their slots are still passed to refile below.
        if (!std::isfinite(side) || !std::isfinite(b.minX) || !std::isfinite(b.minY)) continue;
        sum += side, ++n;
        minX = std::min<double>(minX, b.minX), minY = std::min<double>(minY, b.minY);
        maxX = std::max<double>(maxX, b.maxX), maxY = std::max<double>(maxY, b.maxY);
    }
    double cell = n && sum > 0 ? 2 * sum / static_cast<double>(n) : 1.0;
    // For 100 unit sprites over a 10 x 10 area the mean rule gives 2 and this one sqrt(100 * 16 /
    // 100) = 4; over 100 x 100 it gives 40.
    if (n) cell = std::max(cell, std::sqrt((maxX - minX) * (maxY - minY) * kPerCell / static_cast<double>(n)));
    // Room for an entry per slot the slot arrays have room for, so the grid's arrays grow when
    // they do, not by doubling from an odd size reached halfway through loading an art.
    const std::size_t entries = 2 * std::max(sprites_.capacity(), texts_.capacity());
    grid_.clear(std::isfinite(cell) && cell > 0 ? static_cast<float>(cell) : 1.0f, entries);
    for (Id id = 0; id < sprites_.size(); ++id) refile(spriteEntry(id), font);
    for (Id id = 0; id < texts_.size(); ++id) refile(textEntry(id), font);
}

void RenderWorld::refresh(Scene& scene, Font* font) {
    std::vector<SceneObject*>& moved = scene.movedDrawnObjects();
    // With 8000 live slots the limit is 1064; the added 64 keeps small scenes from giving up on
    // the grid over a few moves.
    const std::size_t limit = (liveSprites_ + liveTexts_) / kRebuildShare + 64;
    // Another font changes the text boxes, so it counts as a mass move. When listMoved fails,
    // dirty_ is only partly filled, which is harmless because it is dropped here and a later
    // rebuild covers all slots.
    if (font != filedWith_ || !listMoved(moved, limit)) {
        filedWith_ = font;
        clearMoves(moved);
        clearMoves(dirty_);
        clearMoves(removed_);
        gridStale_ = true;
        return;
    }
    clearMoves(moved);
    // Reached only when few slots moved this time, so a run of mass moves keeps the grid stale and
    // pays for one rebuild at its end.
    if (gridStale_) {
        clearMoves(dirty_);
        clearMoves(removed_);
        rebuild(font);
        gridStale_ = false;
        return;
    }
    // Removals first: a slot taken again since is also in the dirty list and filed anew below.
    for (std::uint32_t entry : removed_) grid_.remove(entry);
    clearMoves(removed_);
    for (std::uint32_t entry : dirty_) refile(entry, font);
    clearMoves(dirty_);
}

bool RenderWorld::listMoved(std::span<SceneObject* const> moved, std::size_t limit) {
    for (SceneObject* top : moved)
        if (!listSubtree(*top, limit)) return false;
    // dirty_ also holds registrations and changes noted since the last refresh, so these count
    // towards the limit too.
    return dirty_.size() <= limit;
}

bool RenderWorld::listSubtree(const SceneObject& object, std::size_t limit) {
    // Tested before the walk, so an object with very many children is turned down at once, even if
    // few of them draw.
    if (object.childCount() > limit) return false;
    if (object.reportsDrawnTransform())
        for (const auto& component : object.components())
            if (const std::optional<std::uint32_t> entry = entryOf(*component)) dirty_.push_back(*entry);
    if (dirty_.size() > limit) return false;
    // Branches that report nothing drawn below are skipped whole.
    for (const auto& child : object.children())
        if (child->reportsDrawnBelow() && !listSubtree(*child, limit)) return false;
    return true;
}

// Gives an entry only for a component that has a slot in this particular world.
std::optional<std::uint32_t> RenderWorld::entryOf(const Component& renderer) {
    if (const SpriteRenderer* sprite = spriteKind_.of(renderer))
        if (const std::optional<Id> id = sprite->slotIn(*this)) return spriteEntry(*id);
    if (const TextLabel* text = textKind_.of(renderer))
        if (const std::optional<Id> id = text->slotIn(*this)) return textEntry(*id);
    return std::nullopt;
}

bool RenderWorld::empty() const { return liveSprites_ == 0 && liveTexts_ == 0 && cameras_.empty() && overlays_.empty(); }

}  // namespace engine
