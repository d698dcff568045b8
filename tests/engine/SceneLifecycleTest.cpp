// The scene model: lifecycle order, hiding, destruction, delayed calls, routines, events, scene change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/HeadlessApp.h"

using engine::Component;
using engine::Scene;
using engine::SceneObject;
using testing_support::HeadlessApp;

namespace {

// Shared by all Recorders in this file. The SceneLifecycle fixture empties it before each of its
// tests; the Events test also writes to it but does not read it.
std::vector<std::string> journal;

// Writes every lifecycle call into the journal as "name:call".
class Recorder : public Component {
public:
    // A lower order starts earlier: -10 goes ahead of the default 0.
    explicit Recorder(std::string name, int order = 0) : name_(std::move(name)), order_(order) {}
    int executionOrder() const override { return order_; }
    void awake() override { log("wake"); }
    void onEnable() override { log("enable"); }
    void onDisable() override { log("disable"); }
    void start() override { log("start"); }
    void update() override { log("update"); }
    void onDestroy() override { log("destroy"); }

private:
    void log(const char* what) { journal.push_back(name_ + ":" + what); }
    std::string name_;
    int order_;
};

// Gives the names of the components that received one call, in journal order: "c1:start" yields
// "c1" for "start". The colon in the suffix keeps a call from matching the tail of a longer word.
std::vector<std::string> callsOf(const std::string& call) {
    std::vector<std::string> out;
    for (auto& e : journal)
        if (e.ends_with(":" + call)) out.push_back(e.substr(0, e.find(':')));
    return out;
}

std::size_t indexOf(const std::string& entry) {
    for (std::size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == entry) return i;
    // An entry that did not occur counts as later than every real one, so it fails on the smaller
    // side of EXPECT_LT.
    return journal.size();
}

class SceneLifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    HeadlessApp headless;
};

}  // namespace

TEST_F(SceneLifecycle, EveryWakeAndEnableComesBeforeAnyStartAndStartsFollowTreeOrderAndPriority) {
    headless.load("T", [](Scene& s) {
        auto& a = s.createObject("a");
        a.addComponent<Recorder>("a1");
        a.addComponent<Recorder>("a2", -10);  // must start first
        auto& b = a.createChild("b");
        b.addComponent<Recorder>("b1");
        s.createObject("c").addComponent<Recorder>("c1");
    });
    // Loading wakes the tree at once, parents before children and components in the order they
    // were added. The priority of a2 has no say here; it shows only in the start order after the
    // first frame.
    EXPECT_EQ(callsOf("wake"), (std::vector<std::string>{"a1", "a2", "b1", "c1"}));
    EXPECT_TRUE(callsOf("start").empty());
    headless.frames(1);
    EXPECT_EQ(callsOf("start"), (std::vector<std::string>{"a2", "a1", "b1", "c1"}));
    // c1 is the last to be enabled and a2 the first to start, so this one comparison covers all
    // enables against all starts.
    EXPECT_LT(indexOf("c1:enable"), indexOf("a2:start"));
    EXPECT_LT(indexOf("c1:start"), indexOf("a1:update"));
}

TEST_F(SceneLifecycle, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto& scene = headless.load("T", [](Scene& s) { s.createObject("host"); });
    // Two frames take the scene past its own start-up, so what follows is a true run-time
    // addition.
    headless.frames(2);
    scene.find("host")->addComponent<Recorder>("late");
    // No frame has run since addComponent, so both calls were made inside it.
    EXPECT_EQ(journal, (std::vector<std::string>{"late:wake", "late:enable"}));
    headless.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:wake", "late:enable", "late:start", "late:update"}));
}

TEST_F(SceneLifecycle, HidingASubtreeDisablesAtOnceAndShowingWakesWhatNeverWoke) {
    auto& scene = headless.load("T", [](Scene& s) {
        auto& root = s.createObject("root");
        root.addComponent<Recorder>("r");
        auto& hidden = root.createChild("hidden");
        hidden.addComponent<Recorder>("h");
        // Hidden while the scene is still being built, so h gets no wake call when the load
        // finishes.
        hidden.setActive(false);
    });
    headless.frames(1);
    EXPECT_TRUE(callsOf("wake") == std::vector<std::string>{"r"});
    SceneObject& root = *scene.find("root");
    root.setActive(false);
    EXPECT_EQ(journal.back(), "r:disable");
    root.setActive(true);
    // Showing the root does not show "hidden", whose own flag is still off; otherwise h:enable
    // would be the last entry.
    EXPECT_EQ(journal.back(), "r:enable");
    root.findChild("hidden")->setActive(true);
    EXPECT_EQ(journal.back(), "h:enable");
    // r is listed once although it was disabled and enabled again: waking happens once in a
    // component's life, enabling each time it is shown.
    EXPECT_EQ(callsOf("wake"), (std::vector<std::string>{"r", "h"}));
    EXPECT_EQ(scene.find("hidden"), root.findChild("hidden"));
}

TEST_F(SceneLifecycle, DestructionTakesEffectAtTheEndOfTheFrame) {
    struct Destroyer : Component {
        void update() override {
            // Without this guard a second frame would destroy "kept", which is child 0 by then.
            if (done) return;
            done = true;
            SceneObject& parent = object();
            parent.child(0).destroy();
            // Read straight after destroy() and within the same update, to prove that the child is
            // only marked and still in the list.
            countRightAfter = parent.childCount();
        }
        bool done = false;
        std::size_t countRightAfter = 0;
    };
    auto& scene = headless.load("T", [](Scene& s) {
        auto& p = s.createObject("parent");
        p.createChild("doomed").addComponent<Recorder>("d");
        p.createChild("kept");
        p.addComponent<Destroyer>();
    });
    headless.frames(1);
    SceneObject& parent = *scene.find("parent");
    // Two children were seen during the frame, one is left after it: the removal happened between
    // the update and the return of frames(1).
    EXPECT_EQ(parent.getComponent<Destroyer>()->countRightAfter, 2u);
    EXPECT_EQ(parent.childCount(), 1u);
    EXPECT_EQ(parent.child(0).name(), "kept");
    EXPECT_EQ(callsOf("destroy"), std::vector<std::string>{"d"});
}

TEST_F(SceneLifecycle, DelayedCallOfThreeTenthsFiresEighteenFramesLater) {
    struct Delayed : Component {
        void start() override {
            startFrame = scene().time().frameCount();
            invoke([this] { firedFrame = scene().time().frameCount(); }, 0.3);
        }
        std::uint64_t startFrame = 0, firedFrame = 0;
    };
    auto& scene = headless.load("T", [](Scene& s) { s.createObject("o").addComponent<Delayed>(); });
    headless.frames(30);
    auto* d = scene.find("o")->getComponent<Delayed>();
    // A second lasts 60 frames here, so 0.3 * 60 = 18. The count runs from the frame in which
    // start was called, and rounding in the summed time must not push the call to a 19th frame.
    EXPECT_EQ(d->firedFrame - d->startFrame, 18u);
}

TEST_F(SceneLifecycle, RepeatingCallRunsAtOnceThenEverySecondAndStopsWithItsComponent) {
    struct Repeating : Component {
        void start() override {
            invokeRepeating([this] { frames.push_back(scene().time().frameCount()); }, 0, 1);
        }
        std::vector<std::uint64_t> frames;
    };
    auto& scene = headless.load("T", [](Scene& s) { s.createObject("o").addComponent<Repeating>(); });
    headless.frames(125);
    auto* r = scene.find("o")->getComponent<Repeating>();
    // Counted from the first call, the calls fall at 0, 60 and 120 frames. A fourth would come at
    // 180, beyond the 125 frames run.
    ASSERT_EQ(r->frames.size(), 3u);
    EXPECT_EQ(r->frames[1] - r->frames[0], 60u);
    EXPECT_EQ(r->frames[2] - r->frames[1], 60u);
    // The 70 frames that follow exceed one period of 60, so a repeat that outlived its component
    // would have come due. The pointer r must not be used past this point.
    r->destroy();
    headless.frames(70);
    EXPECT_EQ(scene.scheduler().pending(), 0u);
}

TEST_F(SceneLifecycle, RoutineWaitingAFrameResumesOneFrameLaterAndStopsWhenHidden) {
    struct Stepper : Component {
        void start() override { startRoutine(run()); }
        engine::Routine run() {
            // The loop has no exit of its own; the routine ends only when the scene drops it,
            // which hiding the object brings about.
            for (;;) {
                steps.push_back(scene().time().frameCount());
                co_await engine::WaitFrame{};
            }
        }
        std::vector<std::uint64_t> steps;
    };
    auto& scene = headless.load("T", [](Scene& s) { s.createObject("o").addComponent<Stepper>(); });
    headless.frames(3);
    auto* st = scene.find("o")->getComponent<Stepper>();
    // Frame 1 is in the list because startRoutine runs the body at once, up to its first co_await,
    // inside start().
    EXPECT_EQ(st->steps, (std::vector<std::uint64_t>{1, 2, 3}));
    scene.find("o")->setActive(false);
    headless.frames(3);
    // Hiding does not destroy the component, so st may still be read.
    EXPECT_EQ(st->steps.size(), 3u);
    EXPECT_EQ(scene.runningRoutines(), 0u);
}

TEST_F(SceneLifecycle, NestedRoutineAndWaitSecondsRunInOrder) {
    struct Nested : Component {
        void start() override { startRoutine(outer()); }
        engine::Routine inner() {
            log.push_back("inner-begin");
            co_await engine::WaitFrame{};
            log.push_back("inner-end");
        }
        engine::Routine outer() {
            log.push_back("outer-begin");
            // The inner routine begins in the same frame and runs to its own first wait; the outer
            // one goes on in the frame in which the inner one finishes.
            co_await inner();
            log.push_back("after-inner");
            co_await engine::WaitSeconds{0.5};
            log.push_back("after-wait@" + std::to_string(scene().time().frameCount()));
        }
        std::vector<std::string> log;
    };
    auto& scene = headless.load("T", [](Scene& s) { s.createObject("o").addComponent<Nested>(); });
    headless.frames(1);
    auto* n = scene.find("o")->getComponent<Nested>();
    EXPECT_EQ(n->log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    headless.frames(40);
    // The inner routine ends in frame 2 and the outer one begins its wait in that same frame; 0.5
    // seconds are 30 frames, hence 2 + 30 = 32.
    EXPECT_EQ(n->log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "after-inner", "after-wait@32"}));
}

TEST(Events, OrderSelfUnsubscribeAndDestroyedOwner) {
    HeadlessApp headless;
    auto& scene = headless.load("T", [](Scene& s) {
        s.createObject("a").addComponent<Recorder>("a");
        s.createObject("b").addComponent<Recorder>("b");
    });
    auto* a = scene.find("a")->getComponent<Recorder>();
    auto* b = scene.find("b")->getComponent<Recorder>();
    engine::Event event;
    std::vector<std::string> calls;
    // Declared ahead of the lambda because subscribe returns the id only after the lambda exists.
    // It is captured by reference and read when the event is raised, by which time it has been
    // set.
    engine::Event::Id selfId = 0;
    event.subscribe(a, [&] { calls.push_back("a"); });
    selfId = event.subscribe(nullptr, [&] {
        calls.push_back("once");
        // The subscription removes itself while raise is still going through the list; b, which
        // comes after it, must be called all the same.
        event.unsubscribe(selfId);
    });
    event.subscribe(b, [&] { calls.push_back("b"); });
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "once", "b"}));
    scene.find("a")->destroy();
    headless.frames(1);
    calls.clear();
    event.raise();
    // The subscription of a ended with its owner, and "once" took itself out in the first raise,
    // so b alone remains.
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
}

TEST_F(SceneLifecycle, SceneChangeAtEndOfFrameDropsOldObjectsAndTheirSubscriptions) {
    // Lives outside both scenes, so it outlasts the first one and would call into a dead owner if
    // the subscription were kept.
    engine::Event lasting;
    int calls = 0;
    auto& first = headless.load("First", [&](Scene& s) { s.createObject("old").addComponent<Recorder>("old"); });
    lasting.subscribe(first.find("old")->getComponent<Recorder>(), [&] { ++calls; });
    headless.app().scenes().registerScene("Second", [](Scene& s) { s.createObject("new"); });
    headless.app().scenes().loadScene("Second");
    // loadScene only notes the request; the old scene stays active until the frame ends.
    EXPECT_EQ(headless.scene().name(), "First");
    headless.frames(1);
    EXPECT_EQ(headless.scene().name(), "Second");
    // The reference first is dangling once the scene has changed, so everything is read through
    // headless.scene().
    EXPECT_EQ(headless.scene().find("old"), nullptr);
    EXPECT_NE(headless.scene().find("new"), nullptr);
    EXPECT_EQ(callsOf("destroy"), std::vector<std::string>{"old"});
    lasting.raise();
    EXPECT_EQ(calls, 0);
}

TEST(Transforms, ReparentingKeepsWorldPositionAndScale) {
    HeadlessApp headless;
    auto& scene = headless.load("T", [](Scene& s) {
        auto& art = s.createObject("art");
        art.transform().setLocalScale({5, 5, 0});
        art.transform().setLocalPosition({1, 2, 0});
        auto& block = s.createObject("block");
        block.transform().setPosition({3, 4, 0});
        block.transform().setLocalScale({0.5f, 0.5f, 0});
        block.setParent(&art);
    });
    SceneObject& block = *scene.find("block");
    EXPECT_FLOAT_EQ(block.transform().position().x, 3);
    EXPECT_FLOAT_EQ(block.transform().position().y, 4);
    // The art stands at x = 1 with scale 5 and the block at x = 3, so the local position is (3 -
    // 1) / 5 = 0.4.
    EXPECT_FLOAT_EQ(block.transform().localPosition().x, 0.4f);
    EXPECT_FLOAT_EQ(block.transform().lossyScale().x, 0.5f);
    scene.find("art")->transform().setLocalScale({10, 10, 0});
    // The local position stays at 0.4 and the new scale spreads it: 1 + 0.4 * 10 = 5.
    EXPECT_FLOAT_EQ(block.transform().position().x, 1 + 0.4f * 10);
}
