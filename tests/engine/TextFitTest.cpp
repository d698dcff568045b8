// Best fit on texts: a label too large for its box shrinks until its lines fit, never below its minimum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiPainter.h"

using namespace engine;

namespace {

// A monospaced painter: every byte is half the size wide, a line is 1.2 sizes tall; records what it draws.
struct MonoPainter : UiPainter {
    struct Drawn {
        std::string line;
        float size;
        Vec2 topLeft;
    };
    std::vector<Drawn> drawn;
    void drawTriangles(const Texture*, std::span<const UiVertex>) override {}
    void drawText(std::string_view s, Vec2 topLeft, float size, Color) override {
        drawn.push_back({std::string(s), size, topLeft});
    }
    float measureText(std::string_view s, float size) override { return 0.5f * size * static_cast<float>(s.size()); }
    float lineHeight(float size) override { return 1.2f * size; }
    void setClip(const Rect2*) override {}
};

}  // namespace

TEST(TextFit, ShrinksToTheLargestSizeThatFitsItsBox) {
    struct Case {
        const char* what;
        std::string text;
        bool wrap, bestFit;
        float size, minSize;
        Rect2 box;
        float expected;  // pixels, at scale 1
        float tolerance;
    };
    const Case cases[] = {
        {"fits already: its own size", "Play", true, true, 40, 10, {0, 0, 400, 100}, 40, 0},
        {"one line too wide, no wrapping: width decides", "Back to the gallery", false, true, 40, 10,
         {0, 0, 190, 100}, 20, 0.3f},  // 19 bytes * 0.5 * s <= 190
        {"one long word cannot wrap: width decides", "Einstellungen", true, true, 40, 10, {0, 0, 130, 100}, 20,
         0.3f},
        {"wrapped lines too tall: height decides", "aaaa bbbb cccc dddd", true, true, 40, 10, {0, 0, 200, 60},
         25, 0.3f},  // one line of 19 bytes at 25 is 237 wide: two lines of 9 bytes, 2 * 1.2 * 25 = 60
        {"cannot fit even at the minimum: the minimum", "Back to the gallery", false, true, 40, 30,
         {0, 0, 100, 100}, 30, 0},
        {"best fit off: its own size, overflowing", "Back to the gallery", false, false, 40, 10,
         {0, 0, 100, 100}, 40, 0},
        {"minimum above the size: never grows", "Play", true, true, 40, 60, {0, 0, 400, 100}, 40, 0},
    };
    for (const Case& c : cases) {
        Text t(c.text, c.size);
        t.setWrap(c.wrap);
        t.setBestFit(c.bestFit, c.minSize);
        MonoPainter painter;
        EXPECT_NEAR(t.drawSize(painter, c.box, 1), c.expected, c.tolerance) << c.what;
        // What is drawn uses that size, and with best fit every drawn line lies inside the box.
        UiMesh mesh;
        t.draw(painter, mesh, c.box, 1);
        ASSERT_FALSE(painter.drawn.empty()) << c.what;
        for (const auto& d : painter.drawn) {
            EXPECT_NEAR(d.size, c.expected, c.tolerance) << c.what;
            if (c.bestFit && c.expected > c.minSize) {
                EXPECT_LE(painter.measureText(d.line, d.size), c.box.w + 0.5f) << c.what << ": " << d.line;
            }
        }
    }
}

TEST(TextFit, FollowsTheCanvasScaleAndTheTextAfterAChange) {
    Text t("Settings", 40);  // 8 bytes
    t.setBestFit(true, 10);
    MonoPainter painter;
    const Rect2 box{0, 0, 100, 200};
    EXPECT_NEAR(t.drawSize(painter, box, 1), 25, 0.3f);     // 8 * 0.5 * s <= 100
    EXPECT_NEAR(t.drawSize(painter, box, 0.5f), 20, 0.3f);  // fits at its own 20 pixels on a half-size screen
    t.setText("Einstellungen");                              // 13 bytes: the cached size is not reused
    EXPECT_NEAR(t.drawSize(painter, box, 1), 100.0f / 6.5f, 0.3f);
    EXPECT_NEAR(t.drawSize(painter, Rect2{0, 0, 1000, 200}, 1), 40, 0) << "a wider box: its own size again";
}
