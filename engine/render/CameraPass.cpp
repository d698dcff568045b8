#include "engine/render/CameraPass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextLabel.h"

namespace engine {
namespace {

// World to SDL pixels for one view: x right, y down from the top edge.
struct ViewMapping {
    float left, top, scale;  // world left and top edges, pixels per world unit
    float x(float wx) const { return (wx - left) * scale; }
    float y(float wy) const { return (top - wy) * scale; }
};

SDL_Vertex vertex(const ViewMapping& v, const Affine2& m, float lx, float ly, SDL_Color color, float u, float t) {
    return {{v.x(m.a * lx + m.c * ly + m.tx), v.y(m.b * lx + m.d * ly + m.ty)}, color, {u, t}};
}

// Quads smaller than this on screen are drawn whole: a gap of a pixel or less would only flicker.
constexpr float kInsetMinPixels = 12;

void drawSprite(const RenderWorld::SpriteSlot& slot, const RenderWorld::SpriteLook& s, const ViewMapping& view, RenderContext& context) {
    context.use(s.texture, s.texture != nullptr || slot.color.a < 255);
    const Affine2& m = slot.object->transform().localToWorld();
    SDL_Vertex tl = vertex(view, m, s.x0, s.y1, slot.color, s.u0, s.v0), tr = vertex(view, m, s.x1, s.y1, slot.color, s.u1, s.v0);
    SDL_Vertex br = vertex(view, m, s.x1, s.y0, slot.color, s.u1, s.v1), bl = vertex(view, m, s.x0, s.y0, slot.color, s.u0, s.v1);
    // A hairline gap in screen pixels around unturned quads that are large enough to show it.
    if (s.pixelInset > 0 && m.b == 0 && m.c == 0) {
        const float w = tr.position.x - tl.position.x, h = bl.position.y - tl.position.y;
        if (std::abs(w) >= kInsetMinPixels && std::abs(h) >= kInsetMinPixels) {
            const float ix = w > 0 ? s.pixelInset : -s.pixelInset, iy = h > 0 ? s.pixelInset : -s.pixelInset;
            tl.position.x += ix, bl.position.x += ix, tr.position.x -= ix, br.position.x -= ix;
            tl.position.y += iy, tr.position.y += iy, bl.position.y -= iy, br.position.y -= iy;
        }
    }
    context.quad(tl, tr, br, bl);
}

void drawText(const RenderWorld::TextSlot& t, Font& font, const ViewMapping& view, RenderContext& context) {
    const TextLayout& layout = t.label->layout(font);
    const Texture& atlas = *layout.atlas->texture();
    context.use(&atlas, true);
    const Affine2& m = t.label->object().transform().localToWorld();
    const float size = t.label->size();
    const float ox = -layout.width * 0.5f, oy = -layout.height * 0.5f;
    const float iu = 1.0f / static_cast<float>(atlas.width()), iv = 1.0f / static_cast<float>(atlas.height());
    const SDL_Color color = toSdlColor(t.label->color());
    for (const TextLayout::Quad& q : layout.quads) {
        const float x0 = (q.x0 + ox) * size, x1 = (q.x1 + ox) * size;
        const float y0 = (q.y0 + oy) * size, y1 = (q.y1 + oy) * size;
        context.quad(vertex(view, m, x0, y1, color, q.u0 * iu, q.v0 * iv), vertex(view, m, x1, y1, color, q.u1 * iu, q.v0 * iv),
                     vertex(view, m, x1, y0, color, q.u1 * iu, q.v1 * iv), vertex(view, m, x0, y0, color, q.u0 * iu, q.v1 * iv));
    }
}

// Room for a key per slot of the world.
std::size_t keyRoom(const RenderWorld& world) { return world.sprites().size() + world.texts().size(); }

}  // namespace

void CameraPass::warm(const RenderWorld& world, RenderContext& context, std::size_t& budgetBytes) {
    // A view of the whole art: one key and one quad a sprite; its numbers are too small to be drawn.
    const std::size_t sprites = world.sprites().size();
    context.warmQuads(sprites, budgetBytes);
    keys_.clear();  // scratch that draw fills afresh
    warmKeys_.warm(keys_, sprites, keyRoom(world), budgetBytes);
}

void CameraPass::draw(const Camera& camera, RenderWorld* world, Font* font, RenderContext& context) {
    stats_ = {};
    if (camera.clearFlags() == Camera::Clear::SolidColor) context.clear(camera.backgroundColor());
    const float w = static_cast<float>(context.width()), h = static_cast<float>(context.height());
    if (!world || w <= 0 || h <= 0 || camera.orthographicSize() <= 0) return;

    const Vec3 c = camera.transform().position();
    const float halfH = camera.orthographicSize(), halfW = halfH * w / h;
    const Rect2 view{c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
    const ViewMapping mapping{view.x, view.y + view.h, h / (2 * halfH)};

    world->refresh(camera.scene(), font);
    if (collectKeys(camera, *world, font, mapping.scale, view)) {
        rankOrders();
        if (!std::is_sorted(keys_.begin(), keys_.end())) std::sort(keys_.begin(), keys_.end());
    } else {
        sortByReadOrders(*world);
    }
    // One quad a sprite and at least one a text: the buffers grow once, not by doubling, the first time the art is seen.
    context.reserveQuads(keys_.size());

    const auto sprites = world->sprites();
    const auto texts = world->texts();
    const std::uint32_t slotMask = (std::uint32_t{1} << slotBits_) - 1;
    for (const std::uint32_t key : keys_) {
        const std::uint32_t slot = key & slotMask;
        if ((key >> slotBits_) & 1u) {
            drawText(texts[slot], *font, mapping, context);
            ++stats_.texts;
        } else {
            drawSprite(sprites[slot], world->look(sprites[slot]), mapping, context);
            ++stats_.sprites;
        }
    }
    context.flush();
}

bool CameraPass::collectKeys(const Camera& camera, RenderWorld& world, Font* font, float pixelsPerUnit, const Rect2& view) {
    const auto sprites = world.sprites();
    const auto texts = world.texts();
    const std::uint32_t mask = camera.cullingMask();
    keys_.clear();
    orders_.clear();
    slotBits_ = static_cast<int>(std::bit_width(std::max(sprites.size(), texts.size())));
    maxOrders_ = std::min(kMaxRankedOrders, std::size_t{1} << (31 - slotBits_));
    keys_.reserve(keyRoom(world));  // at most one key a slot: the whole art in view grows it once
    bool ranked = true;
    const auto add = [&](int order, bool text, std::uint32_t slot) {
        std::uint32_t index = 0;
        if (ranked && !orderIndex(order, index)) ranked = false;
        keys_.push_back(makeKey(index, text, slot));
    };
    // The grid hands out what lies near the view, in no order; the keys put it back in drawing order.
    world.query({view.x, view.y, view.x + view.w, view.y + view.h}, [&](bool isText, std::uint32_t i) {
        if (!isText) {
            const RenderWorld::SpriteSlot& s = sprites[i];
            if ((mask >> s.object->layer()) & 1u) add(world.look(s).order, false, i);
            return;
        }
        const RenderWorld::TextSlot& t = texts[i];
        if (!font || !((mask >> t.label->object().layer()) & 1u)) return;
        const Affine2& m = t.label->object().transform().localToWorld();
        const float scale = std::sqrt(m.c * m.c + m.d * m.d);  // world units per local unit, vertically
        if (t.label->size() * scale * pixelsPerUnit < kMinTextPixels || t.label->text().empty()) return;
        add(t.label->sortingOrder(), true, i);
    });
    if (ranked) return true;
    const std::uint32_t kindAndSlot = (std::uint32_t{2} << slotBits_) - 1;
    for (std::uint32_t& key : keys_) key &= kindAndSlot;
    return false;
}

std::uint32_t CameraPass::makeKey(std::uint32_t orderIndex, bool text, std::uint32_t slot) const {
    const std::uint32_t rank = slotBits_ < 31 ? orderIndex << (slotBits_ + 1) : 0;  // 31 slot bits leave room for one order
    return rank | (static_cast<std::uint32_t>(text) << slotBits_) | slot;
}

bool CameraPass::orderIndex(int order, std::uint32_t& index) {
    for (std::size_t i = orders_.size(); i-- > 0;)  // the last order seen first: runs of one order are the rule
        if (orders_[i] == order) {
            index = static_cast<std::uint32_t>(i);
            return true;
        }
    if (orders_.size() == maxOrders_) return false;
    index = static_cast<std::uint32_t>(orders_.size());
    orders_.push_back(order);
    return true;
}

void CameraPass::rankOrders() {
    const std::size_t count = orders_.size();
    if (count < 2) return;
    std::array<std::uint32_t, kMaxRankedOrders> byOrder{}, rank{};
    std::iota(byOrder.begin(), byOrder.begin() + count, 0u);
    std::sort(byOrder.begin(), byOrder.begin() + count, [&](std::uint32_t a, std::uint32_t b) { return orders_[a] < orders_[b]; });
    bool firstSeenIsRank = true;
    for (std::uint32_t r = 0; r < count; ++r) {
        rank[byOrder[r]] = r;
        firstSeenIsRank = firstSeenIsRank && byOrder[r] == r;
    }
    if (firstSeenIsRank) return;
    const int shift = slotBits_ + 1;  // below 32: more than one order was ranked
    const std::uint32_t kindAndSlot = (std::uint32_t{1} << shift) - 1;
    for (std::uint32_t& key : keys_) key = (rank[key >> shift] << shift) | (key & kindAndSlot);
}

void CameraPass::sortByReadOrders(const RenderWorld& world) {
    const auto sprites = world.sprites();
    const auto texts = world.texts();
    const std::uint32_t slotMask = (std::uint32_t{1} << slotBits_) - 1;
    const auto orderOf = [&](std::uint32_t key) {
        const std::uint32_t slot = key & slotMask;
        return (key >> slotBits_) & 1u ? texts[slot].label->sortingOrder() : world.look(sprites[slot]).order;
    };
    // Within one order the key itself says sprites first, then slot order.
    std::sort(keys_.begin(), keys_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int oa = orderOf(a), ob = orderOf(b);
        return oa != ob ? oa < ob : a < b;
    });
}

}  // namespace engine
