// The number search: the camera travels half a world unit a frame to the first unpainted
// block of the current number and zooms in on arrival; with none left nothing happens.
#include <gtest/gtest.h>

#include "Scripts/Bonus/SearchNumber.h"
#include "game/LevelTest.h"

using level_test::LevelRun;

namespace {

SearchNumber& search(LevelRun& run) { return *run.at("Canvas/Top Panel/Search").getComponent<SearchNumber>(); }

// frames is the number of frames until the camera stands on the block, at half a unit each: 3
// units take 6 and 2 units take 4.
struct TravelCase {
    const char* name;
    engine::Vec2 offset;  // where the block is seen from the camera
    int frames;
};
class SearchTravel : public ::testing::TestWithParam<TravelCase> {};

TEST_P(SearchTravel, ReachesTheBlockThenZoomsInTheFrameAfter) {
    LevelRun run({.level = "5"});
    run.untilLoaded();
    const engine::Vec3 target = run.art().child(0).transform().position();  // block 0: number 1, current
    const engine::Vec2 offset = GetParam().offset;
    // Subtracting the offset puts the camera where the block appears at that offset. The depth of
    // -10 must survive the journey, as checked below.
    run.cameraObject().transform().setPosition({target.x - offset.x, target.y - offset.y, -10});
    const float size = run.camera().orthographicSize();
    search(run).Search();
    // Stops one frame before arrival. From 3 units away, five frames cover 2.5 and leave 0.5,
    // which is outside the 0.1 tolerance. One axis being off is enough for the check that follows.
    run.frames(GetParam().frames - 1);
    EXPECT_FALSE(std::abs(run.cameraObject().transform().position().x - target.x) <= 0.1f &&
                 std::abs(run.cameraObject().transform().position().y - target.y) <= 0.1f);
    run.frames();
    const engine::Vec3 camera = run.cameraObject().transform().position();
    EXPECT_NEAR(camera.x, target.x, 1e-4f);
    EXPECT_NEAR(camera.y, target.y, 1e-4f);
    EXPECT_FLOAT_EQ(camera.z, -10);
    // Arrival and zoom fall in different frames: on arrival the size is still the old one, and one
    // frame later it is 1.5 and the travel is over.
    EXPECT_FLOAT_EQ(run.camera().orthographicSize(), size);
    run.frames();
    EXPECT_FLOAT_EQ(run.camera().orthographicSize(), 1.5f);
    EXPECT_FALSE(search(run).travelling());
}
INSTANTIATE_TEST_SUITE_P(Distances, SearchTravel,
                         ::testing::Values(TravelCase{"ThreeToTheRight", {3, 0}, 6},
                                           TravelCase{"TwoAbove", {0, 2}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SearchNumber, TakesTheFirstUnpaintedBlockInOrderNotTheNearest) {
    LevelRun run({.level = "5"});  // rows of 1 2 1 2 ...
    run.untilLoaded();
    run.paint(0);
    // The camera is put over block 98, far along the list, and block 0 is already painted. A
    // search by distance would start from there, but the target must be block 2, the next one with
    // number 1.
    run.cameraObject().transform().setPosition(run.art().child(98).transform().position() + engine::Vec3{0, 0, -10});
    run.tap(run.centreOf("Canvas/Top Panel/Search"));
    EXPECT_EQ(search(run).target(), &run.art().child(2));
}

TEST(SearchNumber, NothingLeftOfTheCurrentNumberDoesNothing) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    // Paints the blocks of number 1 and leaves the others alone, so the search has to stay within
    // the current number and not fall back to another one.
    for (std::size_t i = 0; i < run.art().childCount(); ++i)
        if (run.block(i).number == 1) run.paint(i);
    // Position and zoom are noted after the painting, so the comparison covers the effect of the
    // tap alone.
    const engine::Vec3 before = run.cameraObject().transform().position();
    const float size = run.camera().orthographicSize();
    run.tap(run.centreOf("Canvas/Top Panel/Search"));
    EXPECT_FALSE(search(run).travelling());
    EXPECT_EQ(run.cameraObject().transform().position(), before);
    EXPECT_FLOAT_EQ(run.camera().orthographicSize(), size);
}

}  // namespace
