// World transforms after any mix of moves, rescales, turns, reparenting, hiding and destruction
// equal what working every world out afresh from the local values gives; moved subtrees are
// reported once, at their top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// The world of an object worked out from the local values up the whole chain, with no cache.
Affine2 freshWorld(const SceneObject& o) {
    // expectSameWorld compares with exact equality, so this arithmetic has to give the same floats
    // as the engine's, not merely close ones.
    const Transform& t = o.transform();
    const float degrees = t.localRotation();
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = degrees == 0 ? 1.0f : std::cos(rad), sn = degrees == 0 ? 0.0f : std::sin(rad);
    const Vec3 s = t.localScale(), p = t.localPosition();
    Affine2 local;
    // (a, b) is the turned and scaled x axis, (c, d) the y axis. A quarter turn with scale (2, 3)
    // gives about a = 0, b = 2, c = -3, d = 0.
    local.a = cs * s.x, local.b = sn * s.x, local.c = -sn * s.y, local.d = cs * s.y;
    local.tx = p.x, local.ty = p.y, local.sz = s.z, local.tz = p.z;
    // The parent's world stands on the left, so the local transform is applied first. The
    // recursion ends at an object without a parent.
    return o.parent() ? freshWorld(*o.parent()) * local : local;
}

// A failed ASSERT_EQ leaves only this function; the calling test goes on to its next object.
void expectSameWorld(const SceneObject& o) {
    const Affine2 want = freshWorld(o), got = o.transform().localToWorld();
    const float w[] = {want.a, want.b, want.c, want.d, want.tx, want.ty, want.sz, want.tz};
    const float g[] = {got.a, got.b, got.c, got.d, got.tx, got.ty, got.sz, got.tz};
    for (int i = 0; i < 8; ++i) ASSERT_EQ(g[i], w[i]) << o.path() << " entry " << i;
}

class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        // The scene is built empty, so each test knows every object it holds.
        manager.registerScene("T", [](Scene&) {});
        scene = &manager.loadSceneNow("T");
    }
    SceneManager manager;
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(TransformTest, RandomChangesAndReadsGiveTheWorldsWorkedOutAfresh) {
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    // Gives 0 to n - 1; n must be above zero, as it is the divisor.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Quarter steps from -5 to 5, which a float holds exactly. Zero and negative values are
    // included, so scales can flatten or mirror an object.
    auto value = [&] { return static_cast<float>(pick(41) - 20) * 0.25f; };
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 60; ++i) {
        // The first object is a root, and so is about one in four of the rest. The others hang
        // under an earlier object, which builds chains of varied depth.
        SceneObject* parent = objects.empty() || pick(4) == 0 ? nullptr : objects[pick(static_cast<int>(objects.size()))];
        objects.push_back(&scene->createObject("O" + std::to_string(i), parent));
    }
    for (int round = 0; round < 3000; ++round) {
        SceneObject& o = *objects[pick(static_cast<int>(objects.size()))];
        // The value 8 falls to the default and changes nothing.
        switch (pick(9)) {
            case 0: o.transform().setLocalPosition({value(), value(), value()}); break;
            case 1: o.transform().setLocalScale({value(), value(), pick(2) ? 1.0f : 0.0f}); break;
            case 2: o.transform().setLocalRotation(static_cast<float>(pick(8) * 15)); break;
            // This sets the world position, where the cases above set local values. Whether the
            // object lands there is not checked, only that its world still agrees with its local
            // values.
            case 3: o.transform().setPosition({value(), value(), 0}); break;
            case 4: {
                // The pick may be the object itself or one of its descendants, so setParent meets
                // those requests too.
                SceneObject* to = pick(5) == 0 ? nullptr : objects[pick(static_cast<int>(objects.size()))];
                o.setParent(to, pick(2) == 0);
                break;
            }
            case 5: o.setActive(!o.activeSelf()); break;
            case 6:
                // Destruction needs more than 20 objects in the list and then happens one time in
                // three, which keeps the tree from thinning out early.
                if (objects.size() > 20 && pick(3) == 0) {
                    // What goes with it is forgotten before it is freed.
                    std::erase_if(objects, [&](SceneObject* x) {
                        // The walk starts at x itself, so it matches the doomed object as well as
                        // everything below it.
                        for (const SceneObject* p = x; p; p = p->parent())
                            if (p == &o) return true;
                        return false;
                    });
                    o.destroy();
                    scene->flushDestroyed();
                }
                break;
            case 7:
                // Reached in about one round of 450, or some seven times in the 3000 rounds.
                if (pick(50) == 0) scene->restartWorldStamps();
                break;
            default: break;
        }
        // Reads in between keep some caches fresh, so later changes meet every mix of states.
        if (pick(3) == 0) (void)objects[pick(static_cast<int>(objects.size()))]->transform().position();
        // A full check reads every world, so running it each round would leave few stale caches
        // for the later changes to meet.
        if (round % 100 == 99)
            for (const SceneObject* x : objects) expectSameWorld(*x);
    }
    for (const SceneObject* x : objects) expectSameWorld(*x);
}

TEST_F(TransformTest, AMovedSubtreeIsReportedOnceAtItsTopAndOnlyWhenSomethingBelowAsked) {
    SceneObject& art = scene->createObject("Art");
    for (int i = 0; i < 50; ++i) {
        SceneObject& block = scene->createObject("Block", &art);
        // The blocks and the numbers ask for different reports, and neither flag is set on Art,
        // the object that moves.
        block.setReportsTransform(true);
        scene->createObject("Number", &block).setReportsDrawnTransform(true);
    }
    SceneObject& quiet = scene->createObject("Quiet");
    scene->createObject("Child", &quiet);
    (void)art.child(0).child(0).transform().position();
    (void)quiet.child(0).transform().position();
    // Setting up the scene may already have filled the lists; clearing them leaves just the moves
    // made below.
    scene->movedObjects().clear();
    scene->movedDrawnObjects().clear();

    art.transform().setLocalScale({5, 5, 0});
    // Nothing in this subtree asked for reports, so its move must appear in neither list.
    quiet.transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(scene->movedObjects(), std::vector<SceneObject*>{&art});
    EXPECT_EQ(scene->movedDrawnObjects(), std::vector<SceneObject*>{&art});
    // Still stale: a second change adds nothing; once read, the next change is reported again.
    art.transform().setLocalPosition({2, 0, 0});
    EXPECT_EQ(scene->movedObjects().size(), 1u);
    (void)art.child(3).transform().position();
    // The read of a block brought Art up to date as well, so this move is reported anew. The list
    // was not cleared in between, hence two entries.
    art.transform().setLocalPosition({3, 0, 0});
    EXPECT_EQ(scene->movedObjects().size(), 2u);
    // Local positions below Art are zero, so its scale of 5 adds nothing and x is Art's own 3.
    EXPECT_EQ(art.child(7).child(0).transform().position().x, 3);
}
