// Script steps become the expected input frames; bad scripts and options are refused.
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"
#include "engine/app/Script.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::ScriptPlayer;
using K = engine::ScriptAction::Kind;

namespace {
// What the pointer reports in one frame. In the frame of a release, held and released are both
// true.
struct FrameState {
    bool pressed, held, released;
    float x, y;
};

// Runs a script to its end and records the pointer once per frame.
std::vector<FrameState> play(const std::string& script, bool mobile = false) {
    auto parsed = engine::parseScript(script);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so work
    // only in void functions.
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    ScriptPlayer player(parsed.frames);
    Input input;
    input.setMobile(mobile);
    std::vector<FrameState> out;
    while (!player.finished()) {
        // The order matters: the player first feeds this frame's actions to the input, then
        // input.beginFrame turns them into the state that is read below, and endFrame moves the
        // script on. Reading before input.beginFrame would record the previous frame.
        player.beginFrame(input, nullptr);
        input.beginFrame();
        out.push_back({input.pointerPressed(), input.pointerHeld(), input.pointerReleased(), input.pointerPosition().x,
                       input.pointerPosition().y});
        player.endFrame();
    }
    return out;
}
}  // namespace

TEST(Script, TapIsAPressThenAReleaseInTheNextFrame) {
    auto frames = play("# a comment\ntap 10 20\nwait 1\n");
    // The comment line costs no frame; the tap takes two and the wait one.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(frames[0].pressed && frames[0].held && !frames[0].released);
    EXPECT_TRUE(!frames[1].pressed && frames[1].held && frames[1].released);
    EXPECT_TRUE(!frames[2].held);
    EXPECT_EQ(frames[0].x, 10);
    EXPECT_EQ(frames[0].y, 20);
}

TEST(Script, DragMovesEvenlyOverItsFramesAndWorksAsOneFingerOnAPhone) {
    // The same script must give the same pointer path from a mouse and, in mobile mode, from a
    // single finger.
    for (bool mobile : {false, true}) {
        auto frames = play("drag 0 0 100 50 4", mobile);
        ASSERT_EQ(frames.size(), 6u);
        EXPECT_TRUE(frames[0].pressed);
        // Frame 0 is the press at the start, so frame 2 is the second of four moves, halfway: (50,
        // 25). The release has a frame of its own after the last move.
        EXPECT_FLOAT_EQ(frames[2].x, 50);
        EXPECT_FLOAT_EQ(frames[2].y, 25);
        EXPECT_FLOAT_EQ(frames[4].x, 100);
        EXPECT_TRUE(frames[5].released);
    }
}

TEST(Script, TwoFingerPinchReportsPositionsAndMovement) {
    // Each touch line fills one frame. No finger is lifted, so both still count after the third.
    auto parsed = engine::parseScript("touch 0 100 100\ntouch 1 200 100\ntouch 1 260 100\n");
    ASSERT_TRUE(parsed.error.empty());
    ScriptPlayer player(parsed.frames);
    Input input;
    for (int i = 0; i < 3; ++i) {
        player.beginFrame(input, nullptr);
        input.beginFrame();
        player.endFrame();
    }
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(1).position.x, 260);
    // Movement is measured against the frame before: finger 1 went from 200 to 260, while finger 0
    // had no action in that frame and reports 0.
    EXPECT_EQ(input.touch(1).deltaPosition.x, 60);
    EXPECT_EQ(input.touch(0).deltaPosition.x, 0);
}

TEST(Script, MalformedLinesRefuseTheScriptWithTheirLineNumber) {
    // Paired by index with line[]. The fourth script has a good first line, which shows that one
    // bad line discards the frames already parsed.
    const char* bad[] = {"tap 1\n", "wait -1\n", "fly 1 2\n", "wait 1\ndrag 0 0 1 1 0\n", "click\n"};
    const char* line[] = {"line 1", "line 1", "line 1", "line 2", "line 1"};
    for (int i = 0; i < 5; ++i) {
        auto parsed = engine::parseScript(bad[i]);
        EXPECT_TRUE(parsed.frames.empty()) << bad[i];
        EXPECT_TRUE(parsed.error.starts_with(line[i])) << parsed.error;
    }
}

TEST(CommandLine, RefusesBadValuesAndUnknownOptions) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{"t", "--headless", "--frames", "10", "--screen", "1080x2340"}, true},
        {{"t", "--frames", "ten"}, false},
        {{"t", "--frames"}, false},
        {{"t", "--screen", "1080by2340"}, false},
        {{"t", "--pref", "level=17", "--pref-int", "sound=0"}, true},
        {{"t", "--pref-int", "sound=on"}, false},
        {{"t", "--fly"}, false},
    };
    for (auto& c : cases) {
        auto r = engine::parseCommandLine(c.args);
        // A refused command line yields no options at all, only an error text.
        EXPECT_EQ(r.options.has_value(), c.ok) << c.args.back();
        if (!c.ok) {
            EXPECT_FALSE(r.error.empty());
        }
    }
    auto r = engine::parseCommandLine({"t", "--pref", "level=17", "--screen", "720x1280"});
    ASSERT_TRUE(r.options);
    // --pref keeps its value as text, even when it looks like a number.
    EXPECT_EQ(r.options->prefStrings.at(0).second, "17");
    EXPECT_EQ(r.options->screenWidth, 720);
}
