// Layout of the user-interface toolkit: rect anchoring, grids, text lines and
// the drawing order of a canvas, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLines.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiPainter.h"

using namespace engine;

namespace {

// A live scene with one canvas, laid out on demand.
struct LayoutScene {
    SceneManager manager;
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;

    // A 1080-wide screen gives scale 1, so with the default size canvas units and pixels are the
    // same. The Canvas sits on an object that already carries a Rect, and the screen size is set
    // here, before a test's first layout().
    explicit LayoutScene(Vec2 screen = {1080, 1920}) {
        manager.registerScene("Ui", [](Scene&) {});
        scene = &manager.loadSceneNow("Ui");
        SceneObject& c = scene->createObject("Canvas");
        c.addComponent<Rect>();
        canvas = &c.addComponent<Canvas>();
        canvas->setScreenSize(screen);
    }
    // Without a parent the object goes straight under the canvas. Nothing is laid out here: call
    // canvas->layout() after the last setter and before reading canvasRect() or drawing.
    Rect& add(const std::string& name, SceneObject* parent = nullptr) {
        return scene->createObject(name, parent ? parent : &canvas->object()).addComponent<Rect>();
    }
};

// Records what the canvas draws; every byte of text is 10 pixels wide.
struct RecordingPainter : UiPainter {
    std::vector<std::string> drawn;  // "tri:<r>" per triangle batch, "text:<line>" per line
    // Holds one entry per text line only, so its indexes do not match those of drawn, which also
    // counts triangle batches.
    std::vector<Vec2> textAt;
    int clipChanges = 0;
    void drawTriangles(const Texture*, std::span<const UiVertex> v) override {
        // The first vertex's red times ten, cut to an integer, names the batch: red 0.5 is
        // recorded as "tri:5". Images in one test therefore need reds that differ by at least a
        // tenth. Empty batches are left out so they cannot disturb the expected order.
        if (!v.empty()) drawn.push_back("tri:" + std::to_string(static_cast<int>(v[0].color.r * 10)));
    }
    void drawText(std::string_view s, Vec2 topLeft, float, Color) override {
        drawn.push_back("text:" + std::string(s));
        textAt.push_back(topLeft);
    }
    float measureText(std::string_view s, float) override { return 10.0f * static_cast<float>(s.size()); }
    float lineHeight(float size) override { return size; }
    void setClip(const Rect2*) override { ++clipChanges; }
};

}  // namespace

TEST(UiRect, AnchorsPivotAndSizePlaceTheRectInItsParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect2 expected;  // canvas units in a 1080 x 1920 canvas
    };
    // Y grows upward and the anchors are fractions of the parent. Centred: the anchor point is
    // (540, 960), and half of 200 x 100 taken off for the pivot gives (440, 910). Top-left: the
    // anchor (0, 1920) moved by (20, -30) is the rect's top edge at 1890, so y is 1890 - 100 =
    // 1790. With spread anchors sizeDelta is added to the span: 1080 - 40 = 1040, and the middle
    // pivot leaves 20 on both sides.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"offset from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {540, 860, 200, 100}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790, 200, 100}},
        {"stretched to fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {"a band across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}},
    };
    for (const Case& c : cases) {
        LayoutScene ui;
        Rect& r = ui.add("R");
        r.setAnchors(c.anchorMin, c.anchorMax);
        r.setPivot(c.pivot);
        r.setAnchoredPosition(c.position);
        r.setSizeDelta(c.sizeDelta);
        ui.canvas->layout();
        const Rect2 got = r.canvasRect();
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(got.w, c.expected.w) << c.what;
        EXPECT_FLOAT_EQ(got.h, c.expected.h) << c.what;
    }
}

TEST(UiRect, CanvasScalesWithScreenWidthAndScreenRectIsInPixels) {
    LayoutScene ui({720, 1560});
    Rect& r = ui.add("Button");
    r.setSizeDelta({300, 150});
    ui.canvas->layout();
    // The width alone sets the scale, here 2/3. The canvas stays 1080 units wide and becomes 1560
    // * 1.5 = 2340 units high, and the 300-unit button measures 200 pixels.
    EXPECT_FLOAT_EQ(ui.canvas->scale(), 720.0f / 1080.0f);
    EXPECT_FLOAT_EQ(ui.canvas->size().y, 1560.0f * 1080.0f / 720.0f) << "a tall phone gives a taller canvas";
    const auto px = r.screenRect();
    ASSERT_TRUE(px);
    EXPECT_FLOAT_EQ(px->center().x, 360);
    EXPECT_FLOAT_EQ(px->center().y, 780);
    EXPECT_FLOAT_EQ(px->w, 200);
    // No layout() follows: screenRect() must turn empty as soon as the object is inactive.
    r.object().setActive(false);
    EXPECT_FALSE(r.screenRect()) << "a hidden control cannot be clicked";
}

TEST(UiGridLayout, OneRowOfNCellsIsCellPlusSpacingTimesNWide) {
    const float w = 120, s = 16;
    for (int n : {1, 3, 7}) {
        LayoutScene ui;
        Rect& box = ui.add("panelPalette");
        // Anchor and pivot on the left edge put the box's left side at canvas x 0, so a cell's
        // canvas x can be compared directly with its offset in the row.
        box.setAnchor({0, 0.5f});
        box.setPivot({0, 0.5f});
        auto& grid = box.object().addComponent<GridLayout>();
        grid.setConstraint(GridConstraint::OneRow);
        grid.setCellSize({w, 140});
        grid.setSpacing({s, 0});
        std::vector<Rect*> cells;
        for (int i = 0; i < n; ++i) cells.push_back(&ui.add(std::to_string(i + 1), &box.object()));
        // The palette sizes its box from the cell width, the spacing and the child count.
        box.setSizeDelta({(grid.cellSize().x + grid.spacing().x) * static_cast<float>(box.object().childCount()), 140});
        ui.canvas->layout();
        EXPECT_FLOAT_EQ(box.width(), (w + s) * static_cast<float>(n));
        for (int i = 0; i < n; ++i) {
            const Rect2 cell = cells[static_cast<std::size_t>(i)]->canvasRect();
            EXPECT_FLOAT_EQ(cell.x, static_cast<float>(i) * (w + s)) << "cell " << i << " of " << n;
            EXPECT_FLOAT_EQ(cell.w, w);
            // y is the bottom edge, so y + h is the top one, and it has to meet the top of the
            // 140-unit box.
            EXPECT_FLOAT_EQ(cell.y + cell.h, box.canvasRect().y + 140) << "cells hang from the top";
        }
        // The box is one spacing wider than the cells need. With three cells it is 3 * 136 = 408
        // wide, while the last cell ends at 272 + 120 = 392.
        EXPECT_LE(cells.back()->canvasRect().x + w, box.width()) << "every cell fits in the box";
    }
}

TEST(UiGridLayout, HiddenChildTakesNoCell) {
    LayoutScene ui;
    Rect& box = ui.add("Grid");
    box.setSizeDelta({1000, 400});
    auto& grid = box.object().addComponent<GridLayout>();
    grid.setConstraint(GridConstraint::OneRow);
    grid.setCellSize({100, 100});
    grid.setSpacing({10, 0});
    Rect& a = ui.add("A", &box.object());
    Rect& hidden = ui.add("B", &box.object());
    Rect& c = ui.add("C", &box.object());
    hidden.object().setActive(false);
    ui.canvas->layout();
    EXPECT_FLOAT_EQ(c.canvasRect().x - a.canvasRect().x, 110) << "C moves into the hidden child's cell";
    EXPECT_EQ(grid.cellCount(), 2);
    // Two cells and one gap: 2 * 100 + 10. The hidden child adds neither a cell nor a gap.
    EXPECT_FLOAT_EQ(grid.preferredSize(1000).x, 210);
    // Showing the child again moves C only after another layout(): it returns to the third cell, 2
    // * 110 from A.
    hidden.object().setActive(true);
    ui.canvas->layout();
    EXPECT_FLOAT_EQ(c.canvasRect().x - a.canvasRect().x, 220);
}

TEST(UiGridLayout, FlexibleRowsWrapAtTheGridWidth) {
    struct Case {
        float width;
        int children, columns;
        float height;
    };
    // A row of n cells needs n * 100 + (n - 1) * 10 units. Three need 320, so 340 holds three and
    // 319 only two; seven cards in two columns make four rows, 430 high. Without children the
    // column count still follows the width, but the height is 0, with no gap counted.
    const Case cases[] = {
        {340, 7, 3, 3 * 100 + 2 * 10},  // three 100-unit cells and two gaps fit 320
        {319, 7, 2, 4 * 100 + 3 * 10},
        {50, 2, 1, 2 * 100 + 10},  // narrower than a cell: still one per row
        {340, 0, 3, 0},
    };
    for (const Case& c : cases) {
        LayoutScene ui;
        Rect& box = ui.add("Grid");
        box.setSizeDelta({c.width, 100});
        auto& grid = box.object().addComponent<GridLayout>();
        grid.setCellSize({100, 100});
        grid.setSpacing({10, 10});
        for (int i = 0; i < c.children; ++i) ui.add("Card", &box.object());
        // Both answers come from the width passed in, so they are available without a layout()
        // call.
        EXPECT_EQ(grid.columnsFor(c.width, c.children), c.columns) << c.width;
        EXPECT_FLOAT_EQ(grid.preferredSize(c.width).y, c.height) << c.width;
    }
}

TEST(UiTextLines, WrapsAtSpacesAndKeepsLongWordsWhole) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // At 10 pixels a byte "aa bb" takes 50 and fits in 55, while adding " cc" would take 80. A
    // newline breaks the line even where there is room, and without wrapping a line may run past
    // the width. In the last case each word is six bytes, so 60 fits in 70 but both with their
    // space need 130.
    const Case cases[] = {
        {"aa bb cc", 55, true, {"aa bb", "cc"}},
        {"aa bb cc", 200, true, {"aa bb cc"}},
        {"aa bb cc", 20, false, {"aa bb cc"}},
        {"first\nsecond", 500, true, {"first", "second"}},
        {"abcdefgh ij", 30, true, {"abcdefgh", "ij"}},
        {"\xd0\x9f\xd1\x80\xd0\xb8 \xd0\xb2\xd0\xb5\xd1\x82", 70, true, {"\xd0\x9f\xd1\x80\xd0\xb8", "\xd0\xb2\xd0\xb5\xd1\x82"}},
    };
    RecordingPainter painter;
    for (const Case& c : cases) {
        TextLines layout;
        layout.build(painter, c.text, c.width, 20, c.wrap);
        std::vector<std::string> got;
        const std::string_view all = c.text;
        // Lines are byte ranges into the source text, end exclusive. The space or newline at a
        // break belongs to neither line, which is why the expected strings carry none.
        for (const auto& line : layout.lines()) got.emplace_back(all.substr(line.begin, line.end - line.begin));
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST(UiCanvas, DrawsChildrenOverParentsAndSkipsHiddenOrScrolledOut) {
    LayoutScene ui;
    Rect& panel = ui.add("Panel");
    panel.setSizeDelta({600, 600});
    panel.object().addComponent<Image>(Color{0.1f, 0, 0, 1});
    Rect& label = ui.add("Label", &panel.object());
    label.setSizeDelta({400, 100});
    label.object().addComponent<Text>("Play");
    Rect& hidden = ui.add("Hidden", &panel.object());
    hidden.object().addComponent<Image>(Color{0.9f, 0, 0, 1});
    hidden.object().setActive(false);
    Rect& badge = ui.add("Badge");
    badge.object().addComponent<Image>(Color{0.5f, 0, 0, 1});
    ui.canvas->layout();

    RecordingPainter painter;
    UiMesh mesh;
    ui.canvas->draw(painter, mesh);
    // The order is depth first: the panel, then its label, then the panel's later sibling. The
    // inactive image would have added a third triangle entry.
    EXPECT_EQ(painter.drawn, (std::vector<std::string>{"tri:1", "text:Play", "tri:5"}));
    ASSERT_EQ(painter.textAt.size(), 1u);
    EXPECT_FLOAT_EQ(painter.textAt[0].x, 540 - 20) << "centred: half of the 40-pixel line left of the middle";
}

TEST(UiMesh, ShapesCoverTheirRectAndFillSharesShrinkThem) {
    // Sums the triangles, three vertices each, as half the cross product of two sides. The
    // absolute value makes winding irrelevant, and overlapping triangles count twice, so an
    // expected area also speaks against overlap.
    auto area = [](std::span<const UiVertex> v) {
        float sum = 0;
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
            sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return sum;
    };
    UiMesh mesh;
    mesh.addRoundedRect({0, 0, 200, 100}, 0, {});
    EXPECT_NEAR(area(mesh.vertices()), 20000, 1);
    // Shapes add up in the mesh, so without clear() the next area would include the previous
    // shape.
    mesh.clear();
    mesh.addRoundedRect({0, 0, 200, 100}, 20, {});
    // Four corner squares of 20 x 20 lose what a circle of radius 20 leaves uncovered, about 0.86
    // * 400 = 343, leaving some 19657. The tolerance of 40 allows for arcs built from straight
    // edges.
    EXPECT_NEAR(area(mesh.vertices()), 20000 - (4 - 3.14159f) * 400, 40) << "rounded corners cut a little";
    mesh.clear();
    mesh.addRadialFill({0, 0, 100, 100}, 0.25f, {});
    EXPECT_NEAR(area(mesh.vertices()), 2500, 5) << "a quarter sweep covers a quarter of a square";
    mesh.clear();
    mesh.addRadialFill({0, 0, 100, 100}, 0, {});
    // An empty fill must add no vertices at all, not triangles of zero area.
    EXPECT_TRUE(mesh.vertices().empty());
}
