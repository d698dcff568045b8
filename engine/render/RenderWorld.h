// What one scene draws: flat arrays of its sprites, world texts, cameras and overlays.
//
// Components register here when they are enabled and leave when disabled, so
// the arrays hold exactly what is visible to cameras, and drawing a frame walks
// contiguous memory rather than the scene tree. A registration returns a
// stable id (the slot index); freed slots are reused. Sprite slots carry
// everything drawing needs besides the transform: the colour, and the index of
// a look (texture, quad, texture coordinates, order, inset) that sprites drawn
// alike share, so a block's slot is 16 bytes; SpriteRenderer's setters keep
// them up to date. Slots reach the transform through their object.
// Sprites and texts are also filed in a grid by their world boxes (SlotGrid), so
// a camera looks only at what lies near its view: a slot is re-filed when its
// object's world transform changes (the scene reports the top of each moved
// subtree; the slots below it are listed by a walk of that subtree that stops
// as soon as they are too many), when its quad or text changes, or all at once
// when most of them moved (the art rescaled). Registrations and removals reach
// the grid at the next refresh, which every query follows; after a mass move
// they cost nothing there, as the grid is filed anew.
// A capture of one subtree (a thumbnail) names the entries to draw (drawOnly),
// so its camera needs no layer of its own and the subtree is not moved to one.
// Overlays are screen-space drawers (the UI canvas) run after the cameras; a
// drawer must not add or remove overlays while it draws.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentKind.h"
#include "engine/render/SlotGrid.h"
#include "engine/render/TextLayoutCache.h"

namespace engine {

class Camera;
class Font;
class Scene;
class Painter;
class SceneObject;
class SpriteRenderer;
class TextLabel;
class Texture;
class Transform;

class RenderWorld {
public:
    using Id = std::uint32_t;

    // What sprites drawn alike share: texture, quad, texture coordinates, order and inset. A
    // world keeps each distinct look once (every block of an art has the same one).
    struct SpriteLook {
        const Texture* texture = nullptr;  // null: solid colour
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // local quad, world units
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates (top-left origin)
        int order = 0;
        float pixelInset = 0;  // screen pixels left out on each side of a large enough quad
    };
    struct SpriteSlot {
        const SceneObject* object = nullptr;  // null: free slot; its transform places the quad
        std::uint32_t look = 0;               // index in the world's looks
        SDL_Color color{255, 255, 255, 255};
    };
    struct TextSlot {
        TextLabel* label = nullptr;          // null: free slot; its object's transform places the text
        const TextLayout* layout = nullptr;  // its string laid out, held in layouts(); null until first needed
    };
    struct Overlay {
        Id id = 0;
        int order = 0;
        std::function<void(Painter&)> draw;
    };

    Id addSprite(const SceneObject& object, const SpriteLook& look, SDL_Color color);
    void removeSprite(Id id);
    // Gives a sprite another look; its box is worked out again when its quad changed.
    void setSpriteLook(Id id, const SpriteLook& look);
    void setSpriteColor(Id id, SDL_Color color) { sprites_[id].color = color; }
    std::span<const SpriteSlot> sprites() const { return sprites_; }
    // The look a sprite slot is drawn with.
    const SpriteLook& look(const SpriteSlot& slot) const { return looks_[slot.look]; }

    Id addText(TextLabel& label);
    void removeText(Id id);
    // The layout of a registered text's string in `font`'s world atlas, shared with equal strings; made on first use.
    const TextLayout& textLayout(Id id, Font& font);
    std::span<const TextSlot> texts() const { return texts_; }

    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    // Cameras in drawing order: by depth, then in the order they were enabled.
    std::span<Camera* const> camerasByDepth();

    // Adds a screen-space drawer run after the cameras, lower orders first; returns its id.
    Id addOverlay(int order, std::function<void(Painter&)> draw);
    void removeOverlay(Id id);
    std::span<const Overlay> overlays() const { return overlays_; }

    // Nothing registered at all.
    bool empty() const;
    // The scene it draws (set by the first registration), or null.
    const Scene* scene() const { return scene_; }
    void setScene(const Scene& scene) { scene_ = &scene; }
    // The layouts its texts share.
    TextLayoutCache& layouts() { return layouts_; }

    // A component's link joins (WorldLink): the first one keeps `self`, this world, alive.
    void hold(std::shared_ptr<RenderWorld> self) {
        if (links_++ == 0) self_ = std::move(self);
    }
    // A link leaves: the last one gets the world's hold on itself back (null for the others).
    std::shared_ptr<RenderWorld> letGo() { return --links_ == 0 ? std::move(self_) : nullptr; }

    // A sprite's quad or a text's string or size changed: its box is worked out again before the next query.
    void spriteChanged(Id id) { dirty_.push_back(spriteEntry(id)); }
    void textChanged(Id id) { dirty_.push_back(textEntry(id)); }
    // A text's string changed: its layout is given back, and its box worked out again.
    void textRenamed(Id id) {
        dropLayout(texts_[id]);
        textChanged(id);
    }
    // Brings the grid up to date with what moved in `scene` since the last call; texts are
    // measured with `font` (none: texts are not filed, since nothing draws them).
    void refresh(Scene& scene, Font* font);
    // The grid entry of a sprite or world text registered here, or none.
    std::optional<std::uint32_t> entryOf(const Component& renderer);
    // Until drawEverything(), queries visit only these entries (a capture of one subtree draws so).
    void drawOnly(std::vector<std::uint32_t> entries) {
        only_ = std::move(entries);
        drawingOnly_ = true;
    }
    void drawEverything() {
        only_.clear();
        drawingOnly_ = false;
    }
    // Calls visit(isText, slot) for every sprite and text whose world box touches `view`.
    template <class Visit>
    void query(const SlotGrid::Box& view, Visit&& visit) const {
        if (drawingOnly_) return queryOnly(view, visit);
        if (!gridStale_) return grid_.query(view, [&](std::uint32_t entry) { visit((entry & 1u) != 0, entry >> 1); });
        const std::uint32_t entries = static_cast<std::uint32_t>(2 * std::max(sprites_.size(), texts_.size()));
        for (std::uint32_t entry = 0; entry < entries; ++entry)
            if (const std::optional<SlotGrid::Box> box = boxOf(entry, filedWith_); box && box->touches(view))
                visit((entry & 1u) != 0, entry >> 1);
    }

private:
    std::vector<SpriteSlot> sprites_;
    std::vector<SpriteLook> looks_;
    std::vector<std::uint32_t> lookUsers_;  // sprite slots drawn with each look; 0: free
    std::vector<std::uint32_t> freeLooks_;
    struct LookBits {
        std::size_t operator()(const SpriteLook& look) const;
        bool operator()(const SpriteLook& a, const SpriteLook& b) const;
    };
    std::unordered_map<SpriteLook, std::uint32_t, LookBits, LookBits> lookIndex_;  // look -> index in looks_
    std::uint32_t lastLook_ = 0;  // the look acquired last
    std::vector<Id> freeSprites_;
    std::size_t liveSprites_ = 0;
    std::vector<TextSlot> texts_;
    std::vector<Id> freeTexts_;
    std::size_t liveTexts_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> sortedCameras_;
    std::vector<Overlay> overlays_;
    Id nextOverlay_ = 1;
    TextLayoutCache layouts_;
    const Scene* scene_ = nullptr;
    std::size_t links_ = 0;              // component links joined to this world
    std::shared_ptr<RenderWorld> self_;  // held while links_ > 0, so the Graphics may drop the world first

    template <class Visit>
    void queryOnly(const SlotGrid::Box& view, Visit& visit) const {
        for (const std::uint32_t entry : only_)
            if (const std::optional<SlotGrid::Box> box = boxOf(entry, filedWith_); box && box->touches(view))
                visit((entry & 1u) != 0, entry >> 1);
    }
    // The index of `look`, one user more (made when it is new); and one user fewer, freed at none.
    std::uint32_t acquireLook(const SpriteLook& look);
    void releaseLook(std::uint32_t index);
    // Gives a text slot's layout back to the cache.
    void dropLayout(TextSlot& slot);
    static std::uint32_t spriteEntry(Id id) { return id << 1; }
    static std::uint32_t textEntry(Id id) { return (id << 1) | 1u; }
    // The world box of a grid entry now; none for a free slot or a text that draws nothing.
    std::optional<SlotGrid::Box> boxOf(std::uint32_t entry, Font* font) const;
    void refile(std::uint32_t entry, Font* font);
    void rebuild(Font* font);
    // Lists in dirty_ the slots of the drawn objects in the moved subtrees; false once more than `limit`.
    bool listMoved(std::span<SceneObject* const> moved, std::size_t limit);
    bool listSubtree(const SceneObject& object, std::size_t limit);
    SlotGrid grid_;
    std::vector<std::uint32_t> dirty_;    // grid entries to re-file at the next refresh
    std::vector<std::uint32_t> removed_;  // grid entries of freed slots, taken out at the next refresh
    ComponentKind<SpriteRenderer> spriteKind_;
    ComponentKind<TextLabel> textKind_;
    std::vector<std::uint32_t> only_;  // the entries queries visit while drawingOnly_
    bool drawingOnly_ = false;
    Font* filedWith_ = nullptr;
    // Most slots moved at once (the art rescaled): queries walk the slots until a frame without
    // such a move files them all again, so a move followed by its undo is not filed twice.
    bool gridStale_ = true;
};

}  // namespace engine
