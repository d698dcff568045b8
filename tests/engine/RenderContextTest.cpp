#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int kW = 24, kH = 12;

// A rectangle in whole pixels, [x0, x1) x [y0, y1), and its colour.
struct Box {
    int x0, y0, x1, y1;
    SDL_Color color;
};

// What the screen should hold: the clear everywhere, then each box in order, each limited to the clip.
std::vector<std::uint8_t> expected(SDL_Color clear, const std::vector<Box>& boxes, const std::optional<SDL_Rect>& clip) {
    std::vector<std::uint8_t> px(kW * kH * 4);
    auto put = [&](int x, int y, SDL_Color c) {
        std::uint8_t* p = &px[static_cast<std::size_t>((y * kW + x) * 4)];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) put(x, y, clear);
    for (const Box& b : boxes)
        for (int y = std::max(0, b.y0); y < std::min(kH, b.y1); ++y)
            for (int x = std::max(0, b.x0); x < std::min(kW, b.x1); ++x) {
                const bool inClip = !clip || (x >= clip->x && x < clip->x + clip->w && y >= clip->y && y < clip->y + clip->h);
                if (inClip) put(x, y, b.color);
            }
    return px;
}

void drawBoxes(RenderContext& context, const std::vector<Box>& boxes) {
    context.use(nullptr, false);
    for (const Box& b : boxes) {
        const float x0 = static_cast<float>(b.x0), x1 = static_cast<float>(b.x1);
        const float y0 = static_cast<float>(b.y0), y1 = static_cast<float>(b.y1);
        context.quad({{x0, y0}, b.color, {0, 0}}, {{x1, y0}, b.color, {1, 0}}, {{x1, y1}, b.color, {1, 1}}, {{x0, y1}, b.color, {0, 1}});
    }
}

struct ClearCase {
    std::string name;
    std::vector<Box> boxes;
    std::optional<SDL_Rect> clip;
};

constexpr SDL_Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kGrey{90, 90, 90, 255};

}  // namespace

// A clear followed by opaque rectangles is written together with them; the screen must read as clear-then-draw
// for tilings with gaps, staggered rows, overlaps (the later rectangle shows), clipping (the clear ignores it)
// and rectangles partly off the screen.
TEST(RenderContextClear, ClearWrittenWithOpaqueRectanglesReadsAsClearThenDraw) {
    const std::vector<ClearCase> cases = {
        {"nothing drawn", {}, std::nullopt},
        {"tiling with gaps", {{1, 1, 5, 5, kRed}, {6, 1, 10, 5, kGreen}, {11, 1, 15, 5, kBlue}, {1, 6, 5, 10, kGreen}, {6, 6, 10, 10, kRed}},
         std::nullopt},
        {"rows that start and end apart", {{0, 0, 4, 7, kRed}, {4, 3, 9, 12, kGreen}, {10, 5, 24, 6, kBlue}}, std::nullopt},
        {"touching edges", {{0, 2, 12, 4, kRed}, {12, 2, 24, 4, kGreen}}, std::nullopt},
        {"overlap: the later one shows", {{2, 2, 12, 8, kRed}, {8, 4, 16, 10, kGreen}, {0, 6, 4, 12, kBlue}}, std::nullopt},
        {"drawn right to left", {{18, 1, 22, 9, kBlue}, {10, 1, 14, 9, kGreen}, {2, 1, 6, 9, kRed}}, std::nullopt},
        {"clipped", {{0, 0, 24, 12, kRed}, {3, 3, 6, 6, kGreen}}, SDL_Rect{2, 1, 10, 5}},
        {"partly off the screen", {{-5, -3, 4, 4, kRed}, {20, 8, 30, 20, kGreen}}, std::nullopt},
    };
    auto created = RenderDevice::createHeadless(kW, kH);
    ASSERT_TRUE(created.device) << created.error;
    RenderContext& context = created.device->context();
    for (const ClearCase& c : cases) {
        context.setClip(std::nullopt);
        drawBoxes(context, {{0, 0, kW, kH, kGreen}});  // last frame's leftovers, which the clear must hide
        context.flush();
        context.setClip(c.clip);
        context.clear({90.0f / 255, 90.0f / 255, 90.0f / 255, 1});
        drawBoxes(context, c.boxes);
        const auto image = context.readPixels();
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->pixels, expected(kGrey, c.boxes, c.clip)) << c.name;
    }
}

// What follows a clear that is not a batch of opaque rectangles finds the clear already under it.
TEST(RenderContextClear, OtherDrawingAfterAClearDrawsOverTheClear) {
    auto created = RenderDevice::createHeadless(kW, kH);
    ASSERT_TRUE(created.device) << created.error;
    RenderContext& context = created.device->context();
    drawBoxes(context, {{0, 0, kW, kH, kGreen}});
    context.clear({0, 0, 1, 1});
    // A translucent white rectangle: blended over the blue clear, not over last frame's green.
    const SDL_Color half{255, 255, 255, 128};
    context.use(nullptr, true);
    context.quad({{0, 0}, half, {0, 0}}, {{8, 0}, half, {1, 0}}, {{8, 4}, half, {1, 1}}, {{0, 4}, half, {0, 1}});
    // A second clear replaces the first; rectangles drawn after it land on it.
    const auto before = context.readPixels();
    ASSERT_TRUE(before);
    const std::uint8_t* blended = &before->pixels[0];
    EXPECT_EQ(blended[0], 128);
    EXPECT_EQ(blended[1], 128);
    EXPECT_EQ(blended[2], 255);
    const std::uint8_t* cleared = &before->pixels[static_cast<std::size_t>((kH - 1) * kW * 4)];
    EXPECT_EQ((std::array<int, 4>{cleared[0], cleared[1], cleared[2], cleared[3]}), (std::array<int, 4>{0, 0, 255, 255}));

    context.clear({1, 0, 0, 1});
    context.clear({90.0f / 255, 90.0f / 255, 90.0f / 255, 1});
    drawBoxes(context, {{4, 4, 8, 8, kBlue}});
    const auto after = context.readPixels();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->pixels, expected(kGrey, {{4, 4, 8, 8, kBlue}}, std::nullopt));
}

// Triangles whose colour and alpha fade across them are shaded several pixels at a time; a white texture sends
// the same triangles through the one-pixel-at-a-time formula, which must give the same bytes, blended or not.
TEST(RenderContextTriangles, FadingTrianglesGiveTheSameBytesAsThePerPixelFormula) {
    constexpr int kSide = 128;
    auto created = RenderDevice::createHeadless(kSide, kSide);
    ASSERT_TRUE(created.device) << created.error;
    RenderContext& context = created.device->context();
    const auto white = Texture::fromPixels(1, 1, {255, 255, 255, 255});
    // A fan of thin triangles over the screen, corners at uneven positions, colours and alphas far apart.
    std::vector<SDL_Vertex> vertices = {{{64.3f, 61.7f}, {250, 5, 128, 255}, {0.5f, 0.5f}}};
    std::vector<int> indices;
    constexpr int kRim = 60;
    for (int i = 0; i < kRim; ++i) {
        const float t = static_cast<float>(i) / kRim * 6.2831853f;
        const auto byte = [&](int k) { return static_cast<Uint8>((i * k + 17) % 256); };
        vertices.push_back({{64.3f + 70.1f * std::cos(t), 61.7f + 66.3f * std::sin(t)}, {byte(37), byte(91), byte(13), byte(59)}, {0.5f, 0.5f}});
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % kRim});
    }
    for (const bool blended : {true, false}) {
        std::vector<std::uint8_t> screens[2];
        for (int pass = 0; pass < 2; ++pass) {
            context.clear({0.2f, 0.6f, 0.9f, 1});
            context.use(pass == 0 ? nullptr : white.get(), blended);
            context.triangles(vertices, indices);
            screens[pass] = context.readPixels()->pixels;
        }
        EXPECT_EQ(screens[0], screens[1]) << (blended ? "blended" : "written");
    }
}

namespace {

// A quad by its four corners (top-left, top-right, bottom-right, bottom-left) and one colour per corner.
struct Corners {
    SDL_FPoint p[4];
    SDL_Color c[4];
};

Corners box(float x0, float y0, float x1, float y1, SDL_Color c) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {c, c, c, c}}; }

void drawQuads(RenderContext& context, const std::vector<Corners>& quads, bool asTriangles) {
    context.use(nullptr, false);
    for (const Corners& q : quads) {
        const SDL_Vertex v[4] = {{q.p[0], q.c[0], {0, 0}}, {q.p[1], q.c[1], {1, 0}}, {q.p[2], q.c[2], {1, 1}}, {q.p[3], q.c[3], {0, 1}}};
        if (!asTriangles) {
            context.quad(v[0], v[1], v[2], v[3]);
            continue;
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        context.triangles(v, indices);
    }
}

struct RectBatchCase {
    std::string name;
    std::vector<Corners> quads;
    std::optional<SDL_Rect> clip;
};

}  // namespace

// Opaque solid quads kept as whole-pixel rectangles give the pixels the triangle rasteriser gives the same quads:
// edges between pixel centres and on them, mirrored corners, quads partly or far off the screen or not numbers,
// a turned or shaded quad that ends a batch of rectangles in its middle, and a clip. Drawn on a screen that keeps
// last frame's pixels (twice, the second frame with one quad moved) and on one drawn whole.
TEST(RenderContextRects, KeptRectanglesGiveTheTrianglePathsPixels) {
    constexpr SDL_Color kShaded[4] = {kRed, kGreen, kBlue, kGrey};
    const float nan = std::nanf("");
    const std::vector<RectBatchCase> cases = {
        {"edges between and on pixel centres", {box(0.2f, 0.7f, 5.5f, 4.5f, kRed), box(5.5f, 0.5f, 9.49f, 11.51f, kGreen),
                                                box(10.5f, 2.5f, 10.5f, 8, kBlue), box(12, 3.4f, 12.6f, 3.6f, kRed)}, std::nullopt},
        {"mirrored corners", {box(9.3f, 8.7f, 2.2f, 1.1f, kBlue), box(20, 11, 14.5f, 6.5f, kRed)}, std::nullopt},
        {"off the screen, far off, not a number", {box(-5, -3, 4.5f, 4.5f, kRed), box(20, 8, 30, 20, kGreen),
                                                   box(-1e9f, 5, 1e9f, 6, kBlue), box(nan, 1, 3, 2, kRed), box(1, 1, 3, nan, kRed)},
         std::nullopt},
        {"a turned quad in a batch of rectangles", {box(0, 0, 10, 6, kRed), {{{12, 1}, {20, 2}, {19, 10}, {11, 9}}, {kBlue, kBlue, kBlue, kBlue}},
                                                    box(8, 4, 16, 12, kGreen), box(1.5f, 7.5f, 6.5f, 11.5f, kBlue)}, std::nullopt},
        {"a shaded quad in a batch of rectangles", {box(0, 0, 10, 6, kRed), {{{3, 3}, {14, 3}, {14, 9}, {3, 9}}, {kShaded[0], kShaded[1], kShaded[2], kShaded[3]}},
                                                    box(8, 4, 16, 12, kGreen)}, std::nullopt},
        {"clipped", {box(0, 0, 24, 12, kRed), box(3.5f, 3.5f, 6.5f, 6.5f, kGreen), box(9, 0.5f, 20, 11, kBlue)}, SDL_Rect{2, 1, 10, 5}},
    };
    auto created = RenderDevice::createHeadless(kW, kH);
    ASSERT_TRUE(created.device) << created.error;
    RenderContext& kept = created.device->context();
    ASSERT_TRUE(kept.redrawsChangesOnly());
    SdlSurface wholeSurface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
    SdlRenderer wholeRenderer{SDL_CreateSoftwareRenderer(wholeSurface.get())};
    RenderContext whole(wholeRenderer.get(), wholeSurface.get());
    SdlSurface referenceSurface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
    SdlRenderer referenceRenderer{SDL_CreateSoftwareRenderer(referenceSurface.get())};
    RenderContext reference(referenceRenderer.get(), referenceSurface.get());
    const auto frame = [](RenderContext& context, const RectBatchCase& c, bool asTriangles) {
        context.setClip(std::nullopt);
        context.clear({90.0f / 255, 90.0f / 255, 90.0f / 255, 1});
        context.setClip(c.clip);
        drawQuads(context, c.quads, asTriangles);
        context.setClip(std::nullopt);
        const auto image = context.readPixels();
        context.endFrame();
        return image ? image->pixels : std::vector<std::uint8_t>{};
    };
    for (RectBatchCase c : cases) {
        for (int step = 0; step < 2; ++step) {
            if (step == 1)
                for (SDL_FPoint& p : c.quads.back().p) p.x += 1.25f, p.y -= 0.5f;
            const auto want = frame(reference, c, true);
            ASSERT_FALSE(want.empty());
            EXPECT_EQ(frame(kept, c, false), want) << c.name << ", frame " << step;
            EXPECT_EQ(frame(whole, c, false), want) << c.name << ", frame " << step;
        }
    }
}

// A context handing its batches to SDL sends a long batch of quads in pieces: translucent quads that overlap
// their neighbours, one piece's worth or a few more or less, give the pixels of the same quads sent as one batch,
// and each piece is a draw call.
TEST(RenderContextPieces, ALongBatchSentInPiecesGivesThePixelsOfOneBatch) {
    constexpr int kSide = 64;
    constexpr std::size_t kPiece = RenderContext::kPieceQuads;
    const auto quadAt = [](std::size_t i) {
        const float x = static_cast<float>((i * 7) % 59), y = static_cast<float>((i * 3) % 61) + 0.25f;
        const SDL_Color c{static_cast<Uint8>(i * 13), static_cast<Uint8>(i * 29 + 7), static_cast<Uint8>(255 - i % 200), 90};
        return std::array<SDL_Vertex, 4>{SDL_Vertex{{x, y}, c, {0, 0}}, SDL_Vertex{{x + 5.5f, y}, c, {1, 0}},
                                         SDL_Vertex{{x + 5.5f, y + 4}, c, {1, 1}}, SDL_Vertex{{x, y + 4}, c, {0, 1}}};
    };
    for (const std::size_t count : {kPiece - 1, kPiece, kPiece + 1, 2 * kPiece + 3}) {
        std::vector<std::uint8_t> screens[2];
        for (int asOneBatch = 0; asOneBatch < 2; ++asOneBatch) {
            SdlSurface surface{SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32)};
            SdlRenderer renderer{SDL_CreateSoftwareRenderer(surface.get())};
            ASSERT_TRUE(renderer);
            RenderContext context(renderer.get());  // no surface: everything goes through SDL
            context.clear({0.1f, 0.3f, 0.2f, 1});
            context.use(nullptr, true);
            std::vector<SDL_Vertex> vertices;
            std::vector<int> indices;
            for (std::size_t i = 0; i < count; ++i) {
                const auto q = quadAt(i);
                if (!asOneBatch) {
                    context.quad(q[0], q[1], q[2], q[3]);
                    continue;
                }
                const int base = static_cast<int>(vertices.size());
                vertices.insert(vertices.end(), q.begin(), q.end());
                indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            if (asOneBatch) context.triangles(vertices, indices);
            const auto image = context.readPixels();
            ASSERT_TRUE(image) << count;
            screens[asOneBatch] = image->pixels;
            const std::size_t calls = asOneBatch ? 1 : (count + kPiece - 1) / kPiece;
            EXPECT_EQ(context.drawCalls(), static_cast<int>(calls)) << count << " quads";
        }
        EXPECT_EQ(screens[0], screens[1]) << count << " quads";
    }
}
