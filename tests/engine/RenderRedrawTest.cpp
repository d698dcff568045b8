// The headless screen keeps last frame's pixels and draws again only the tiles whose commands
// changed: after any sequence of frames it must hold exactly the bytes of a context that draws
// every frame whole, and an unchanged frame must draw nothing.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Texture.h"
#include "engine/render/TileDamage.h"

using namespace engine;

namespace {

constexpr int kW = 300, kH = 200;

// A memory surface drawn whole every frame: what the screen must match.
struct WholeRedrawScreen {
    SdlSurface surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
    SdlRenderer renderer{SDL_CreateSoftwareRenderer(surface.get())};
    RenderContext context{renderer.get(), surface.get(), RenderContext::Redraw::Everything};
};

// A 16 x 16 atlas of 16 "glyphs" (4 x 4 texels each, coverage varying per texel).
std::shared_ptr<Texture> glyphAtlas(int seed) {
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (int i = 0; i < 16 * 16; ++i) {
        const auto coverage = static_cast<std::uint8_t>((i * 37 + seed * 11) % 256);
        px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = px[i * 4 + 3] = coverage;  // premultiplied white
    }
    return Texture::fromPixels(16, 16, std::move(px));
}

// A panel over the blocks, of the kinds that may or may not hide what is under it.
enum class Cover {
    None,
    OpaqueRect,         // an opaque solid rectangle, after the blocks
    OpaqueFan,          // an opaque panel of triangles from its centre (as the level's panels are), after the blocks
    ClippedFan,         // the same, limited to a clip that cuts through tiles
    TranslucentRect,    // blended: the blocks show through
    TexturedRect,       // the atlas over the rectangle: its texels of no coverage let the blocks through
    FanBeforeBlocks,    // the opaque panel drawn first: the blocks go over it
};

// Everything a frame of the test draws; each step of a sequence changes one part of it.
struct Frame {
    float panX = 0, panY = 0;     // the blocks' offset (the view panning)
    int paintedBlock = -1;         // one block shown in another colour
    float panelAlpha = 0.8f;       // the panel fading
    std::string text = "0123";     // the glyphs drawn over the blocks
    float clipX = -1;              // the text limited to a box from this x (none when negative)
    bool clears = true;            // the frame starts from a clear
    float blockSize = 23.5f;       // blocks' size in pixels (the zoom)
    Cover cover = Cover::None;
    float coverX = -5, coverY = 58;  // the panel's bottom-left corner (painter coordinates: y up)
    float coverW = 310, coverH = 150;
};

// Draws the panel `f.cover` names over its rectangle.
void drawCover(Painter& painter, const Frame& f, const Texture& atlas) {
    const Rect2 r{f.coverX, f.coverY, f.coverW, f.coverH};
    const Color opaque{0.98f, 0.97f, 0.95f, 1};
    const auto fan = [&] {
        const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        std::vector<PainterVertex> v;
        for (int k = 0; k < 4; ++k)
            for (const Vec2 p : {c, corners[k], corners[(k + 1) % 4]}) v.push_back({p, opaque, {0, 0}});
        const std::vector<int> indices{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        painter.drawTriangles(nullptr, v, indices);
    };
    switch (f.cover) {
        case Cover::OpaqueRect: painter.fillRect(r, opaque); break;
        case Cover::OpaqueFan:
        case Cover::FanBeforeBlocks: fan(); break;
        case Cover::ClippedFan:
            painter.pushClip({r.x + 37.5f, r.y + 11, r.w - 90, r.h - 30});
            fan();
            painter.popClip();
            break;
        case Cover::TranslucentRect: painter.fillRect(r, {0.98f, 0.97f, 0.95f, 0.9f}); break;
        case Cover::TexturedRect: painter.drawImage(atlas, r, {1, 1, 1, 1}); break;
        case Cover::None: break;
    }
    painter.flush();  // the panel is a batch of its own, as a panel between other kinds of drawing is
}

// Draws a frame as a level does: clear, opaque blocks, numbers, a rounded panel with its shadow, a clipped label.
void draw(RenderContext& context, const Frame& f, const Texture& atlas) {
    if (f.clears) context.clear({0.94f, 0.94f, 0.94f, 1});
    Painter painter(context, nullptr);
    if (f.cover == Cover::FanBeforeBlocks) drawCover(painter, f, atlas);
    int i = 0;
    for (float y = -30; y < kH + 30; y += f.blockSize)
        for (float x = -30; x < kW + 30; x += f.blockSize, ++i) {
            const Color c = i == f.paintedBlock ? Color{0.8f, 0.1f, 0.1f, 1}
                                                : Color{0.3f + 0.02f * static_cast<float>(i % 9), 0.5f, 0.6f, 1};
            painter.fillRect({x + f.panX, y + f.panY, f.blockSize - 1.5f, f.blockSize - 1.5f}, c);
        }
    if (f.clipX >= 0) painter.pushClip({f.clipX, 60, 60.5f, 40});
    for (std::size_t k = 0; k < f.text.size(); ++k) {
        const int g = (f.text[k] - '0') & 15;
        const Rect2 uv{static_cast<float>(g % 4) / 4, static_cast<float>(g / 4) / 4, 0.25f, 0.25f};
        painter.drawImage(atlas, {30.3f + 21.7f * static_cast<float>(k), 70.2f, 19.6f, 27.1f}, {0.2f, 0.2f, 0.3f, 1}, uv);
    }
    if (f.clipX >= 0) painter.popClip();
    if (f.cover != Cover::FanBeforeBlocks) drawCover(painter, f, atlas);
    painter.drawShadow({170, 20, 110, 60}, 14, 9, {0, 0, 0, 0.35f * f.panelAlpha});
    painter.fillRoundedRect({170, 20, 110, 60}, 14, {1, 0.97f, 0.9f, f.panelAlpha});
    painter.fillRect({180, 150, 70, 30}, {0.2f, 0.6f, 0.2f, 0.5f});
    painter.flush();
}

}  // namespace

// A seeded random walk over frames, each changing one thing (or nothing): the screen that redraws
// only the changed tiles reads the same bytes as one drawn whole, every frame, read before or after
// the frame is presented; a frame equal to the last draws no pixel, and a one-block change far less
// than the screen.
TEST(RenderRedraw, RedrawingOnlyChangedTilesGivesTheBytesOfAWholeRedraw) {
    auto created = RenderDevice::createHeadless(kW, kH);
    ASSERT_TRUE(created.device) << created.error;
    RenderContext& screen = created.device->context();
    ASSERT_TRUE(screen.redrawsChangesOnly());
    WholeRedrawScreen whole;
    ASSERT_TRUE(whole.renderer);
    auto atlas = glyphAtlas(1);

    std::mt19937 random(20240611), panels(5);
    Frame f;
    bool lastCleared = false;
    for (int step = 0; step < 120; ++step) {
        const int change = step < 2 ? 0 : static_cast<int>(random() % 10);
        std::string what = "nothing";
        switch (change) {
            case 1: f.panX += static_cast<float>(random() % 7) - 3.0f, f.panY += 0.5f, what = "pan"; break;
            case 2: f.paintedBlock = static_cast<int>(random() % 150), what = "a block painted"; break;
            case 3: f.panelAlpha = static_cast<float>(random() % 11) / 10.0f, what = "the panel fading"; break;
            case 4: f.text[random() % f.text.size()] = static_cast<char>('0' + random() % 16), what = "a text changing"; break;
            case 5: f.clipX = random() % 3 == 0 ? -1.0f : 35.0f + static_cast<float>(random() % 20), what = "a clip"; break;
            case 6: f.clears = !f.clears, what = "a frame without a clear"; break;
            case 7: atlas->editPixels()[random() % 1024] ^= 0x5A, atlas->markChanged(), what = "the atlas changing"; break;
            case 8: f.blockSize = 18 + static_cast<float>(random() % 9), what = "a zoom"; break;
            default: break;
        }
        // A panel over the blocks comes, goes, changes kind or moves on the steps of the tenth kind
        // (from its own generator, so the steps above stay as they were).
        if (change == 9) {
            if (panels() % 2 == 0) {
                f.cover = static_cast<Cover>(panels() % 7), what = "a panel over the blocks, or none";
            } else {
                f.coverX = static_cast<float>(panels() % 140) - 20, f.coverY = static_cast<float>(panels() % 120) - 10;
                f.coverW = 60 + static_cast<float>(panels() % 260), f.coverH = 60 + static_cast<float>(panels() % 160);
                what = "the panel moving";
            }
        }
        draw(screen, f, *atlas);
        draw(whole.context, f, *atlas);
        const bool readBeforePresent = step % 2 == 0;
        if (!readBeforePresent) screen.endFrame();
        const auto got = screen.readPixels();
        if (readBeforePresent) screen.endFrame();
        const auto want = whole.context.readPixels();
        whole.context.endFrame();
        ASSERT_TRUE(got && want);
        ASSERT_EQ(got->pixels, want->pixels) << "step " << step << ": " << what;
        const bool sameAsLast = lastCleared && f.clears;  // otherwise the frame is drawn whole
        lastCleared = f.clears;
        if (change == 0 && sameAsLast) {
            EXPECT_EQ(screen.lastRedrawnPixels(), 0) << "step " << step;
        }
        if (change == 2 && sameAsLast) {
            EXPECT_LT(screen.lastRedrawnPixels(), kW * kH / 4) << "step " << step;
        }
    }
}

// The view pans under a panel: the tiles an opaque panel writes whole keep their pixels, any other
// panel (translucent, textured, cut by a clip, or under the blocks) lets the moving blocks show and
// is drawn again; every frame reads the bytes of a whole redraw.
TEST(RenderRedraw, APanUnderAnOpaquePanelKeepsTheTilesItCovers) {
    constexpr int T = TileDamage::kTile;
    struct Case {
        Cover cover;
        Rect2 rect;           // painter coordinates, y up
        long long redrawn;    // pixels drawn again by the pan
    };
    // Surface 300 x 200: tiles of 64, the last column 44 wide and the last row 8 high. A rectangle
    // from painter y 58 up to 208 covers rows 0 and 1 (pixels 0..127) and part of row 2 (to 141).
    const Rect2 top{-5, 58, 310, 150};
    const Case cases[] = {
        {Cover::None, top, kW * kH},
        {Cover::OpaqueRect, top, kW * (kH - 2 * T)},
        {Cover::OpaqueFan, top, kW * (kH - 2 * T)},
        {Cover::OpaqueFan, {-5, -10, 310, 150}, kW * T},                   // rows 1 to 3, the last one 8 high
        {Cover::OpaqueFan, {64, 58, 128, 150}, kW * kH - 2 * T * 2 * T},   // exactly columns 1 and 2 of rows 0 and 1
        {Cover::OpaqueFan, {64.6f, 58, 127.6f, 150}, kW * kH - 2 * T * T}, // column 1 lacks its first pixel: column 2 alone
        // Clipped from x 32.5 and a pixel above the bottom: columns 1 to 4 of rows 0 to 2 whole.
        {Cover::ClippedFan, {-5, -10, 400, 300}, kW * kH - (kW - T) * 3 * T},
        {Cover::TranslucentRect, top, kW * kH},
        {Cover::TexturedRect, top, kW * kH},
        {Cover::FanBeforeBlocks, top, kW * kH},
    };
    for (const Case& c : cases) {
        auto created = RenderDevice::createHeadless(kW, kH);
        ASSERT_TRUE(created.device) << created.error;
        RenderContext& screen = created.device->context();
        WholeRedrawScreen whole;
        auto atlas = glyphAtlas(1);
        Frame f;
        f.cover = c.cover;
        f.coverX = c.rect.x, f.coverY = c.rect.y, f.coverW = c.rect.w, f.coverH = c.rect.h;
        f.panelAlpha = 1;
        for (int frame = 0; frame < 3; ++frame) {
            f.panX += 1;
            draw(screen, f, *atlas);
            draw(whole.context, f, *atlas);
            const auto got = screen.readPixels();
            const auto want = whole.context.readPixels();
            screen.endFrame();
            whole.context.endFrame();
            ASSERT_TRUE(got && want);
            ASSERT_EQ(got->pixels, want->pixels) << "cover " << static_cast<int>(c.cover) << ", frame " << frame;
        }
        EXPECT_EQ(screen.lastRedrawnPixels(), c.redrawn) << "cover " << static_cast<int>(c.cover) << " at " << c.rect.x;
    }
}

// A texture that goes away between frames may be followed by another at its address: the frame after is drawn whole.
TEST(RenderRedraw, ATextureGoneAndReplacedDrawsTheNextFrameWhole) {
    auto created = RenderDevice::createHeadless(kW, kH);
    ASSERT_TRUE(created.device) << created.error;
    RenderContext& screen = created.device->context();
    Frame f;
    for (int seed : {1, 2, 3}) {
        auto atlas = glyphAtlas(seed);
        draw(screen, f, *atlas);
        screen.endFrame();
        EXPECT_EQ(screen.lastRedrawnPixels(), kW * kH) << "atlas " << seed;
    }
}

// Drawing past the context through SDL leaves pixels the signatures cannot see: the next frame is drawn whole.
TEST(RenderRedraw, DrawingThroughSdlDrawsTheNextFrameWhole) {
    auto created = RenderDevice::createHeadless(kW, kH);
    ASSERT_TRUE(created.device) << created.error;
    RenderContext& screen = created.device->context();
    auto atlas = glyphAtlas(1);
    Frame f;
    draw(screen, f, *atlas);
    const auto first = screen.readPixels();
    screen.endFrame();
    SDL_Renderer* sdl = screen.sdl();
    SDL_SetRenderDrawColor(sdl, 255, 0, 255, 255);
    SDL_RenderClear(sdl);
    SDL_RenderFlush(sdl);
    draw(screen, f, *atlas);
    const auto second = screen.readPixels();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->pixels, first->pixels);
    EXPECT_EQ(screen.lastRedrawnPixels(), kW * kH);
}

// The rectangles to draw again: nothing when the signatures match; the changed tiles, stacked where
// consecutive rows change alike; everything on a new size, after invalidate(), or without a clear.
TEST(TileDamage, NamesTheTilesWhoseCommandsChanged) {
    constexpr int T = TileDamage::kTile;
    TileDamage damage;
    std::vector<SDL_Rect> out;
    const auto frame = [&](int w, int h, bool clears, std::vector<std::pair<SDL_Rect, std::uint64_t>> commands) {
        damage.begin(w, h);
        if (clears) damage.clearAll(7);
        for (const auto& [r, hash] : commands) damage.touch(r, hash);
        damage.finish(out);
    };
    const auto is = [&](std::vector<SDL_Rect> want) {
        if (out.size() != want.size()) return false;
        for (std::size_t i = 0; i < want.size(); ++i)
            if (!SDL_RectEquals(&out[i], &want[i])) return false;
        return true;
    };
    const SDL_Rect a{10, 10, 20, 20}, b{T * 2 + 5, T + 5, T + 10, 2 * T};
    frame(5 * T + 10, 4 * T, true, {{a, 1}, {b, 2}});
    EXPECT_TRUE(is({{0, 0, 5 * T + 10, 4 * T}})) << "a first frame is drawn whole";
    frame(5 * T + 10, 4 * T, true, {{a, 1}, {b, 2}});
    EXPECT_TRUE(out.empty()) << "the same commands";
    frame(5 * T + 10, 4 * T, true, {{a, 1}, {b, 3}});
    EXPECT_TRUE(is({{2 * T, T, 2 * T, 3 * T}})) << "one command changed: its tiles, stacked";
    frame(5 * T + 10, 4 * T, true, {{b, 3}, {a, 1}});
    EXPECT_TRUE(out.empty()) << "two commands swapped that touch different tiles";
    frame(5 * T + 10, 4 * T, true, {{b, 3}, {a, 1}, {{5 * T, 0, 10, 10}, 4}});
    EXPECT_TRUE(is({{5 * T, 0, 10, T}})) << "a partial tile at the right edge";
    frame(5 * T + 20, 4 * T, true, {{b, 3}, {a, 1}});
    EXPECT_TRUE(is({{0, 0, 5 * T + 20, 4 * T}})) << "a new size";
    damage.invalidate();
    frame(5 * T + 20, 4 * T, true, {{b, 3}, {a, 1}});
    EXPECT_TRUE(is({{0, 0, 5 * T + 20, 4 * T}})) << "invalidated";
    frame(5 * T + 20, 4 * T, false, {{b, 3}, {a, 1}});
    EXPECT_TRUE(is({{0, 0, 5 * T + 20, 4 * T}})) << "no clear";
    frame(5 * T + 20, 4 * T, true, {{b, 3}, {a, 1}});
    EXPECT_TRUE(is({{0, 0, 5 * T + 20, 4 * T}})) << "the frame after one without a clear";
    frame(5 * T + 20, 4 * T, true, {{a, 1}, {{a.x + 1, a.y, a.w, a.h}, 5}});
    frame(5 * T + 20, 4 * T, true, {{{a.x + 1, a.y, a.w, a.h}, 5}, {a, 1}});
    EXPECT_TRUE(is({{0, 0, T, T}})) << "two commands swapped in one tile";
    std::vector<std::pair<SDL_Rect, std::uint64_t>> scattered;
    for (const auto& [column, row] : {std::pair{0, 0}, {2, 0}, {4, 0}, {1, 2}, {3, 2}, {5, 2}, {0, 3}})
        scattered.push_back({{column * T + 3, row * T + 3, 1, 1}, 9});
    frame(5 * T + 20, 4 * T, true, scattered);
    frame(5 * T + 20, 4 * T, true, {});
    EXPECT_TRUE(is({{0, 0, 5 * T + 20, 4 * T}})) << "more rectangles than kMaxRects merge into their box";
}
