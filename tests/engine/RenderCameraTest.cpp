/*
 * Checks how Camera converts between screen pixels and world units, using a camera placed in a
 * freshly loaded scene. The first test runs a table of screen shapes, sizes and positions and
 * converts each point to the world and back. The second gives the camera a render target whose
 * shape differs from the screen's, which shows which of the two it measures.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"

using namespace engine;

namespace {

// One conversion: size is half the visible world height, and the z of screenPoint is the distance
// in front of the camera.
struct CameraCase {
    const char* name;
    Vec2 screen;
    float size;
    Vec3 cameraPosition;
    Vec3 screenPoint;
    Vec3 expectedWorld;
};

void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST(RenderCameraTest, ConvertsBetweenScreenAndWorld) {
    // In the last case, pixel (960, 0) is the middle of the bottom edge, so size 2 with the camera
    // at (3, -1) gives x = 3 and y = -1 - 2 = -3.
    const CameraCase cases[] = {
        // Portrait phone: the top-right corner of 1080 x 2160 at size 5.6 is x = 2.8, the art's fit width 5.6.
        {"portrait corner", {1080, 2160}, 5.6f, {0, 0, -10}, {1080, 2160, 0}, {2.8f, 5.6f, -10}},
        {"portrait origin", {1080, 2160}, 5.6f, {0, 0, -10}, {0, 0, 0}, {-2.8f, -5.6f, -10}},
        {"portrait centre, depth", {1080, 2160}, 5.6f, {0, 0, -10}, {540, 1080, 10}, {0, 0, 0}},
        // Landscape: width follows the aspect ratio.
        {"landscape corner", {1920, 1080}, 5.0f, {0, 0, -10}, {1920, 1080, 0}, {5.0f * 1920 / 1080, 5, -10}},
        {"landscape moved camera", {1920, 1080}, 2.0f, {3, -1, -10}, {960, 0, 0}, {3, -3, -10}},
    };
    for (const auto& c : cases) {
        SceneManager manager;
        // The callback fills the scene when loadSceneNow runs, so the camera can be found by name
        // right after.
        manager.registerScene("S", [](Scene& s) { s.createObject("Main Camera").addComponent<Camera>(); });
        Scene& scene = manager.loadSceneNow("S");
        Graphics graphics;
        graphics.setScreenSize(c.screen);
        SceneObject& object = *scene.find("Main Camera");
        object.transform().setPosition(c.cameraPosition);
        Camera& camera = *object.getComponent<Camera>();
        camera.setOrthographicSize(c.size);
        const Vec3 world = camera.screenToWorld(c.screenPoint);
        expectNear(world, c.expectedWorld, c.name);
        // Converting the result back must give the starting pixel, depth included.
        expectNear(camera.worldToScreen(world), c.screenPoint, c.name);
    }
}

TEST(RenderCameraTest, ACameraWithATargetMeasuresTheTargetNotTheScreen) {
    SceneManager manager;
    manager.registerScene("S", [](Scene& s) { s.createObject("RenderCamera").addComponent<Camera>(); });
    Scene& scene = manager.loadSceneNow("S");
    Graphics graphics;
    graphics.setScreenSize({1080, 2160});
    Camera& camera = *scene.find("RenderCamera")->getComponent<Camera>();
    camera.setOrthographicSize(2);
    camera.setTarget(RenderTarget::create(300, 150));
    // Half the height is 2 and the target is twice as wide as high, so its top-right corner is at
    // x = 2 * 300 / 150 = 4. The portrait screen's ratio would not give that.
    expectNear(camera.screenToWorld({300, 150, 0}), {4, 2, 0}, "wide target");
    ComponentInfo info;
    camera.describe(info);
    EXPECT_EQ(info.cameraSize, 2.0f);
}
