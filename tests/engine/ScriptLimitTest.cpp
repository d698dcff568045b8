// Scripts that would fill memory or put the pointer nowhere are refused with
// their line; long drags between far-apart points stay on finite positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/Script.h"

TEST(ScriptLimit, RefusesRunsTooLongAndPositionsThatAreNotNumbers) {
    struct Case {
        std::string script;
        std::string error;  // empty: accepted
    } cases[] = {
        {"wait 2000000000", "line 1: the script runs longer than 1000000 frames"},
        {"wait 600000\nwait 400001", "line 2: the script runs longer than 1000000 frames"},
        {"tap 1 1\ndrag 0 0 1 1 999999", "line 2: the script runs longer than 1000000 frames"},
        {"press nan 10", "line 1: press needs X Y"},
        {"move 10 inf", "line 1: move needs X Y"},
        {"touch 1 -inf 0", "line 1: touch needs ID X Y"},
        {"wheel nan", "line 1: wheel needs a value"},
        {"drag 0 0 1e39 0 3", "line 1: drag needs X1 Y1 X2 Y2 N"},
        {"wait 1000000", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = engine::parseScript(c.script);
        EXPECT_EQ(parsed.error, c.error) << c.script;
        if (!c.error.empty()) {
            EXPECT_TRUE(parsed.frames.empty()) << c.script;
        }
    }
}

TEST(ScriptLimit, DragAcrossTheWholeFloatRangeStaysFinite) {
    const auto parsed = engine::parseScript("drag -3e38 -3e38 3e38 3e38 4");
    ASSERT_EQ(parsed.error, "");
    // One press, four moves and one release.
    ASSERT_EQ(parsed.frames.size(), 6u);
    for (const auto& frame : parsed.frames) {
        EXPECT_TRUE(std::isfinite(frame.position.x) && std::isfinite(frame.position.y));
    }
    EXPECT_FLOAT_EQ(parsed.frames[4].position.x, 3e38f);
    // A quarter of the way: -3e38 + 6e38 / 4 = -1.5e38. The full distance of 6e38 does not fit a
    // float, so a step computed from it in float would be infinite.
    EXPECT_FLOAT_EQ(parsed.frames[1].position.x, -1.5e38f);
}
