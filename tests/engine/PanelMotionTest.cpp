// PanelMotion: panels grow and fade in when shown, shrink and fade out before they hide.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelMotion.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiPainter.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

// Records the colour of every triangle batch the canvas draws.
struct AlphaPainter : UiPainter {
    std::vector<float> alphas;
    void drawTriangles(const Texture*, std::span<const UiVertex> v) override {
        if (!v.empty()) alphas.push_back(v[0].color.a);
    }
    void drawText(std::string_view, Vec2, float, Color) override {}
    float measureText(std::string_view, float) override { return 0; }
    float lineHeight(float size) override { return size; }
    void setClip(const Rect2*) override {}
};

// A canvas of 1080 x 1920 pixels (one pixel a unit) with a 400 x 200 panel centred at (540, 960) holding a
// 100 x 100 child at its centre; both hidden until the test shows them.
struct MotionScene {
    testing_support::TempDir dir;
    testing_support::HeadlessApp h{testing_support::headlessOptions(dir.path())};
    Canvas* canvas = nullptr;
    SceneObject* panel = nullptr;
    PanelMotion* motion = nullptr;

    explicit MotionScene(PanelMotion::Zoom zoom = PanelMotion::Zoom::Panel) {
        h.load("Ui", [this, zoom](Scene& s) {
            SceneObject& c = s.createObject("Canvas");
            c.addComponent<Rect>();
            canvas = &c.addComponent<Canvas>();
            canvas->setScreenSize({1080, 1920});
            panel = &s.createObject("Panel", &c);
            panel->addComponent<Rect>().setSizeDelta({400, 200});
            panel->addComponent<Image>(Color{1, 1, 1, 1}).setShadow(std::nullopt);
            motion = &panel->addComponent<PanelMotion>(zoom);
            SceneObject& child = s.createObject("Child", panel);
            child.addComponent<Rect>().setSizeDelta({100, 100});
            child.addComponent<Image>(Color{1, 0, 0, 1});
            panel->setActive(false);
        });
        h.frames(1);
    }
    // The laid-out pixels and fade of the panel's (0) or the child's (1) image.
    const Canvas::Element& element(std::size_t i) { return canvas->elements()[i]; }
};

void expectRect(const Rect2& r, Rect2 e, const char* what) {
    EXPECT_NEAR(r.x, e.x, 0.01f) << what;
    EXPECT_NEAR(r.y, e.y, 0.01f) << what;
    EXPECT_NEAR(r.w, e.w, 0.01f) << what;
    EXPECT_NEAR(r.h, e.h, 0.01f) << what;
}

// A w x h rect centred at the panel's centre.
Rect2 centred(float w, float h) { return {540 - w / 2, 960 - h / 2, w, h}; }

}  // namespace

TEST(PanelMotion, ShownByAnyoneItGrowsAndFadesInThenRests) {
    MotionScene ui;
    ui.panel->setActive(true);  // as game code shows a panel
    EXPECT_TRUE(ui.motion->moving());
    ui.h.frames(1);  // laid out after one frame of 1/60 s
    ASSERT_EQ(ui.canvas->elements().size(), 2u);
    const float firstScale = ui.motion->scale();
    EXPECT_GT(firstScale, PanelMotion::kFromScale);
    EXPECT_LT(firstScale, 1.0f);
    expectRect(ui.element(0).pixels, centred(400 * firstScale, 200 * firstScale), "the panel grows about its centre");
    expectRect(ui.element(1).pixels, centred(100 * firstScale, 100 * firstScale), "its child grows with it");
    EXPECT_NEAR(ui.element(1).fade, ui.motion->opacity(), 1e-6f);
    EXPECT_LT(ui.element(1).fade, 1.0f);

    // Drawing applies the fade to every graphic below and leaves the graphics as they were.
    AlphaPainter painter;
    UiMesh mesh;
    ui.canvas->draw(painter, mesh);
    ASSERT_EQ(painter.alphas.size(), 2u);
    EXPECT_NEAR(painter.alphas[1], ui.motion->opacity(), 1e-6f);
    EXPECT_EQ(ui.panel->getComponent<Image>()->drawColor().a, 1.0f);

    // Eased out: the first frame covers more than its share of the way.
    EXPECT_GT(ui.motion->opacity(), 1.0f / 60 / PanelMotion::kDuration);
    ui.h.frames(11);  // 12 frames of 1/60 s > 0.18 s
    EXPECT_FALSE(ui.motion->moving());
    expectRect(ui.element(0).pixels, centred(400, 200), "at rest: its own rect");
    EXPECT_EQ(ui.element(0).fade, 1.0f);
    EXPECT_EQ(ui.element(0).zoom, 1.0f);
}

TEST(PanelMotion, HideAnimatesOutThenHidesAndShowTurnsItRound) {
    MotionScene ui;
    ui.motion->show();
    EXPECT_TRUE(ui.panel->activeSelf());
    ui.h.frames(12);
    ASSERT_FALSE(ui.motion->moving());

    ui.motion->hide();
    ui.h.frames(5);
    EXPECT_TRUE(ui.panel->activeSelf()) << "still shown while it leaves";
    EXPECT_TRUE(ui.motion->hiding());
    const float halfway = ui.motion->progress();
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.0f);

    ui.motion->show();  // changed their mind: it comes back from where it was
    EXPECT_FALSE(ui.motion->hiding());
    ui.h.frames(1);
    EXPECT_GT(ui.motion->progress(), halfway);
    ui.h.frames(12);
    EXPECT_FALSE(ui.motion->moving());
    EXPECT_TRUE(ui.panel->activeSelf());

    ui.motion->hide();
    ui.h.frames(12);
    EXPECT_FALSE(ui.panel->activeSelf()) << "hidden once the motion ends";
    EXPECT_FALSE(ui.motion->moving());
    ui.motion->hide();  // hidden already: nothing happens
    EXPECT_FALSE(ui.motion->moving());
    EXPECT_FALSE(ui.panel->activeSelf());

    ui.motion->show();
    EXPECT_TRUE(ui.panel->activeSelf());
    EXPECT_EQ(ui.motion->progress(), 0.0f) << "shown again: from the start";
    ui.panel->setActive(false);  // hidden at once, as the engine promises
    EXPECT_FALSE(ui.motion->moving());
}

TEST(PanelMotion, ContentsZoomLeavesTheBackdropInPlaceAndGrowsTheCard) {
    MotionScene ui(PanelMotion::Zoom::Contents);
    ui.motion->show();
    ui.h.frames(1);
    const float s = ui.motion->scale();
    ASSERT_LT(s, 1.0f);
    expectRect(ui.element(0).pixels, centred(400, 200), "the backdrop keeps its rect");
    EXPECT_LT(ui.element(0).fade, 1.0f) << "but fades in";
    expectRect(ui.element(1).pixels, centred(100 * s, 100 * s), "the card on it grows");
    // Hits follow what is drawn: just inside the full-size child, outside the shrunken one, hits the backdrop.
    const Canvas::Element* hit = ui.canvas->hitTest({540 + 49, 960});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->component, ui.panel->getComponent<Image>());
}
