// Panning within the bounds, the pull-back on release, the pan lock, and zooming.
#include <gtest/gtest.h>

#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

// Compares each axis on its own, so a failure names the one that is off; the tolerance absorbs
// float rounding.
void expectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A point on the screen with no block, above the booster bar and below the art.
constexpr engine::Vec2 kEmpty{200, 440};  // below the art, clear of the brush's reach and above the booster bar

TEST(LevelCamera, DragMovesTheArtWithThePointer) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    const engine::Vec3 before = run.cameraObject().transform().position();
    // Taken before the press, while the camera is still at rest, as the reference for the check
    // after the drag.
    const engine::Vec3 grabbed = run.camera().screenToWorld({kEmpty.x, kEmpty.y, 0});
    run.input().pressPointer(kEmpty);
    run.frames();
    run.input().movePointer({kEmpty.x + 100, kEmpty.y + 300});
    run.frames();
    // The world point grabbed at the press is under the pointer again.
    const engine::Vec3 under = run.camera().screenToWorld({kEmpty.x + 100, kEmpty.y + 300, 0});
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
    EXPECT_NEAR(under.y, grabbed.y, 1e-3f);
    // The camera moves against the pointer: dragging up by 300 pixels lowers the camera, which
    // makes the art rise on the screen.
    EXPECT_LT(run.cameraObject().transform().position().y, before.y);
    run.input().releasePointer();
    run.frames();
}

// Two releases are recorded because one release corrects only one axis. A camera outside on both
// axes needs the second release to get fully inside.
struct PullBackCase {
    const char* name;
    engine::Vec3 from;
    engine::Vec3 afterFirst;
    engine::Vec3 afterSecond;
};

class LevelPullBack : public ::testing::TestWithParam<std::tuple<PullBackCase, bool>> {};

TEST_P(LevelPullBack, ReleaseOutsideABoundPullsTheCameraBackInside) {
    const auto& [c, mobile] = GetParam();
    LevelRun run({.level = "1", .mobile = mobile});
    run.untilLoaded();
    run.cameraObject().transform().setPosition(c.from);
    // Press and release happen at the same point, so the tap adds no pan of its own and any
    // movement comes from the pull-back.
    auto tapEmpty = [&] {
        if (mobile) {
            run.input().touchDown(0, kEmpty);
            run.frames();
            run.input().touchUp(0);
        } else {
            run.input().pressPointer(kEmpty);
            run.frames();
            run.input().releasePointer();
        }
        run.frames(2);
    };
    tapEmpty();
    expectNear(run.cameraObject().transform().position(), c.afterFirst);
    tapEmpty();
    expectNear(run.cameraObject().transform().position(), c.afterSecond);
}

// {18, 11} is beyond the top and the right bound: the first release brings y to 9.95 and leaves x
// at 18, the second brings x to 17.45. A correction also sets z to -6, while the camera that
// starts inside keeps -10. Bool() runs each of the five cases with mouse and with touch, ten tests
// in total.
INSTANTIATE_TEST_SUITE_P(
    TouchAndMouse, LevelPullBack,
    ::testing::Combine(
        ::testing::Values(PullBackCase{"PastRight", {18, 0, -10}, {17.45f, 0, -6}, {17.45f, 0, -6}},
                          PullBackCase{"PastTopAndRight", {18, 11, -10}, {18, 9.95f, -6}, {17.45f, 9.95f, -6}},
                          PullBackCase{"PastBottom", {2, -10.5f, -10}, {2, -9.95f, -6}, {2, -9.95f, -6}},
                          PullBackCase{"PastLeft", {-17.6f, 1, -10}, {-17.45f, 1, -6}, {-17.45f, 1, -6}},
                          PullBackCase{"Inside", {5, 5, -10}, {5, 5, -10}, {5, 5, -10}}),
        ::testing::Bool()),
    [](const auto& info) {
        // The suffix keeps the names unique, since each case appears once per input kind.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Touch" : "Mouse");
    });

TEST(LevelCamera, DragThatStartsOverTheUserInterfaceNeverPans) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    const engine::Vec3 before = run.cameraObject().transform().position();
    const engine::Vec2 start = run.centreOf("Canvas/Bonus Panel/Bomb");
    run.input().pressPointer(start);
    run.frames();
    for (int i = 1; i <= 10; ++i) {
        // The pointer soon leaves the button, ending 400 pixels to the left and 800 above it. What
        // counts is where the press began, so the pan stays locked even over free space.
        run.input().movePointer({start.x - 40.0f * i, start.y + 80.0f * i});
        run.frames();
    }
    run.input().releasePointer();
    run.frames(2);
    EXPECT_EQ(run.cameraObject().transform().position(), before);
    EXPECT_FALSE(run.controller().canClick);  // the release cleared the lock
}

TEST(LevelCamera, PinchZoomsWithoutPanningAndTheLockHoldsUntilEveryFingerIsUp) {
    LevelRun run({.level = "1", .mobile = true});
    run.untilLoaded();
    const engine::Vec3 before = run.cameraObject().transform().position();
    // Both fingers are at the same height and move apart evenly, so the gap grows from 200 to 400
    // pixels while the midpoint stays at x = 500.
    run.input().touchDown(0, {400, 600});
    run.input().touchDown(1, {600, 600});
    run.frames();
    for (int i = 1; i <= 5; ++i) {
        // touchDown for a finger that is already down moves it.
        run.input().touchDown(0, {400.0f - 20 * i, 600});
        run.input().touchDown(1, {600.0f + 20 * i, 600});
        run.frames();
    }
    EXPECT_LT(run.camera().orthographicSize(), 5.0f);  // spreading zooms in
    run.input().touchUp(1);
    run.frames();
    // A jump from (300, 600) that would pan clearly if lifting the other finger had already
    // released the lock.
    run.input().touchDown(0, {200, 900});  // the finger left on the screen drags
    run.frames(3);
    EXPECT_EQ(run.cameraObject().transform().position(), before);
    run.input().touchUp(0);
    run.frames(2);
    EXPECT_FALSE(run.controller().canClick);
}

// A positive wheel value zooms in, towards a smaller size; expected is the size after a single
// frame, not the final one.
struct ZoomCase {
    float size;
    float wheel;
    float expected;
};

class LevelZoom : public ::testing::TestWithParam<ZoomCase> {};

// A wheel of 0.1 moves the target by 0.5, from 5 to 4.5, and one frame covers 15/60 of that
// distance: 5 - 0.125 = 4.875. The clamp applies to the target before the step, so size 1 with
// wheel 1 heads for 0.4 and reaches 0.85.
TEST_P(LevelZoom, ApproachesTheClampedTargetByFrameTimeTimesFifteen) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    run.camera().setOrthographicSize(GetParam().size);
    run.input().addWheel(GetParam().wheel);
    run.frames();
    EXPECT_NEAR(run.camera().orthographicSize(), GetParam().expected, 1e-4f);
}

// One frame is 1/60 s, so each step goes a quarter of the way.
INSTANTIATE_TEST_SUITE_P(Steps, LevelZoom,
                         ::testing::Values(ZoomCase{5, 0.1f, 5 + (4.5f - 5) * 0.25f},
                                           ZoomCase{5, -0.1f, 5 + (5.5f - 5) * 0.25f},
                                           ZoomCase{1, 1.0f, 1 + (0.4f - 1) * 0.25f},   // below 0.4: clamped
                                           ZoomCase{5, -1.0f, 5 + (6.0f - 5) * 0.25f},  // above 6: clamped
                                           ZoomCase{3, 0.0f, 3}));

// Each frame closes a quarter of the remaining gap, so after 120 frames the size has practically
// arrived at the limit.
TEST(LevelCamera, HeldWheelNeverPassesTheZoomLimits) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    for (int i = 0; i < 120; ++i) {
        run.input().addWheel(-1);
        run.frames();
    }
    // The strict bound catches even a slight overshoot, which the tolerance of the next check
    // would let pass.
    EXPECT_LE(run.camera().orthographicSize(), 6.0f);
    EXPECT_NEAR(run.camera().orthographicSize(), 6.0f, 1e-3f);
    for (int i = 0; i < 120; ++i) {
        run.input().addWheel(1);
        run.frames();
    }
    EXPECT_GE(run.camera().orthographicSize(), 0.4f);
    EXPECT_NEAR(run.camera().orthographicSize(), 0.4f, 1e-3f);
}

}  // namespace
