// The canvas drawn through the render module on a headless screen.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RenderUiPainter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;

TEST(UiDraw, CanvasDrawsOverTheWorldClippedByScrollViews) {
    auto created = RenderDevice::createHeadless(108, 192);  // a tenth of the reference: 0.1 pixel a unit
    ASSERT_TRUE(created.device) << created.error;
    Graphics graphics;
    ASSERT_TRUE(graphics.loadFont(TESSERA_SOURCE_RESOURCES "/fonts/DejaVuSans.ttf"));
    SceneRenderer renderer(graphics, *created.device);
    SceneManager manager;
    Input input;
    // The builder runs inside loadSceneNow and hands input to the event system by reference, so
    // input must stay alive with the scene.
    manager.registerScene("S", [&input](Scene& s) {
        SceneObject& cam = s.createObject("Main Camera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().setBackgroundColor({0, 0, 0, 1});
        s.createObject("EventSystem").addComponent<EventSystem>(input);
        SceneObject& root = s.createObject("Canvas");
        root.addComponent<Rect>();
        // The same size as the device, so canvas pixels and image pixels coincide.
        root.addComponent<Canvas>().setScreenSize({108, 192});

        SceneObject& panel = s.createObject("Panel", &root);
        Rect& pr = panel.addComponent<Rect>();
        pr.setAnchor({0, 0});
        pr.setPivot({0, 0});
        pr.setSizeDelta({200, 200});  // 20 x 20 pixels in the bottom-left corner
        panel.addComponent<Image>(Color{1, 0, 0, 1});

        SceneObject& view = s.createObject("View", &root);
        Rect& vr = view.addComponent<Rect>();
        vr.setAnchor({0, 1});
        vr.setPivot({0, 1});
        vr.setSizeDelta({500, 500});  // 50 x 50 pixels in the top-left corner
        auto& scroll = view.addComponent<ScrollView>();
        SceneObject& content = s.createObject("Content", &view);
        Rect& cr = content.addComponent<Rect>();
        scroll.setContent(&cr);
        // Keeps the height set on the next line instead of one fitted to what the content holds.
        scroll.setContentFit(ContentFit::Fixed);
        cr.setSizeDelta({0, 1000});  // twice the view's height: its lower half is scrolled out
        content.addComponent<Image>(Color{0, 1, 0, 1});

        SceneObject& label = s.createObject("Label", &root);
        Rect& lr = label.addComponent<Rect>();
        lr.setSizeDelta({1080, 300});
        label.addComponent<Text>("Tessera", 200).setColor({1, 1, 1, 1});
    });
    Scene& scene = manager.loadSceneNow("S");
    // No game loop runs here, so one frame's phases are called by hand before drawing.
    scene.runStarts();
    scene.runUpdate();
    scene.runLateUpdate();
    // This callback is what puts the canvas into the picture. It holds the scene by reference and
    // is called during render.
    renderer.overlay = [&scene](Painter& p) { RenderUiPainter::drawScene(scene, p); };
    renderer.render(scene);
    auto image = created.device->readPixels();
    ASSERT_TRUE(image);
    // Samples count y from the bottom, image rows from the top: y = 5 reads row 186 of 192.
    auto at = [&](int x, int y) {
        auto p = image->at(x, image->height - 1 - y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The panel covers pixels 0 to 20 both ways, so x = 5 lies in it and x = 30 beside it.
    EXPECT_EQ(at(5, 5), (std::array<int, 3>{255, 0, 0})) << "the panel";
    EXPECT_EQ(at(30, 5), (std::array<int, 3>{0, 0, 0})) << "the world beside it";
    // The view covers y 142 to 192, and its content reaches down to 92. So 180 shows the content,
    // while 130 is inside the content but below the view and must stay black.
    EXPECT_EQ(at(10, 180), (std::array<int, 3>{0, 255, 0})) << "the content inside its view";
    EXPECT_EQ(at(10, 130), (std::array<int, 3>{0, 0, 0})) << "the content below the view is clipped";
    // The label is 30 pixels tall around the middle, y 96, so rows 81 to 110 are searched. Only
    // red is tested: white letters have it, the green content does not. A low count avoids
    // depending on exact glyph shapes.
    int lit = 0;
    for (int x = 0; x < 108; ++x)
        for (int y = 81; y < 111; ++y) lit += at(x, y)[0] > 128 ? 1 : 0;
    EXPECT_GT(lit, 20) << "the label's letters";
}
