#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Writes down every contact call its object receives, as "enter Box2" or "stay Box2".
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
    void onTriggerEnter(Collider& other) override { log_.push_back("enter " + other.object().name()); }
    void onTriggerStay(Collider& other) override { log_.push_back("stay " + other.object().name()); }

private:
    std::vector<std::string>& log_;
};

// Runs a handler on contact begin (painting, switching colliders, removing things).
class OnEnter : public Component {
public:
    explicit OnEnter(std::function<void(Collider&)> fn) : fn_(std::move(fn)) {}
    void onTriggerEnter(Collider& other) override { fn_(other); }

private:
    std::function<void(Collider&)> fn_;
};

using Log = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        manager.registerScene("Level", [](Scene&) {});
        manager.registerScene("Menu", [](Scene&) {});
        scene = &manager.loadSceneNow("Level");
        physics = std::make_unique<Physics>(*scene);
    }

    // A static unit box (a block) at (x, y), logging its contacts into `log`.
    SceneObject& box(const std::string& name, float x, float y, Log* log = nullptr, SceneObject* parent = nullptr) {
        SceneObject& o = scene->createObject(name, parent);
        o.transform().setLocalPosition({x, y, 0});
        o.addComponent<BoxCollider>();
        if (log) o.addComponent<ContactLog>(*log);
        return o;
    }

    // A moving circle (a tool) of the given radius at (x, y).
    SceneObject& tool(const std::string& name, float x, float y, float radius, Log* log = nullptr) {
        SceneObject& o = scene->createObject(name);
        o.transform().setLocalPosition({x, y, 0});
        o.addComponent<Body>();
        o.addComponent<CircleCollider>(radius);
        if (log) o.addComponent<ContactLog>(*log);
        return o;
    }

    // One frame's worth of work that matters here: starts, a fixed step, end-of-frame destruction.
    void step() {
        scene->runStarts();
        physics->step();
        scene->flushDestroyed();
    }

    // Moves the object along x from `from` to `to` in steps of `by`, one fixed step each.
    void drag(SceneObject& o, float from, float to, float by) {
        for (float x = from; x <= to + 1e-4f; x += by) {
            o.transform().setLocalPosition({x, 0, 0});
            step();
        }
    }

    static int count(const Log& log, const std::string& entry) {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    static Log enters(const Log& log) {
        Log out;
        for (auto& e : log)
            if (e.rfind("enter ", 0) == 0) out.push_back(e);
        return out;
    }

    SceneManager manager;
    Scene* scene = nullptr;
    std::unique_ptr<Physics> physics;
};

TEST_F(PhysicsTest, DraggedCircleBeginsContactWithEachBoxOnce) {
    Log toolLog, boxLog;
    for (int i = 0; i < 5; ++i) box("Box" + std::to_string(i), static_cast<float>(i), 0, &boxLog);
    SceneObject& brush = tool("Brush", -2, 0, 0.3f, &toolLog);
    drag(brush, -2, 6, 0.1f);
    EXPECT_EQ(enters(toolLog), (Log{"enter Box0", "enter Box1", "enter Box2", "enter Box3", "enter Box4"}));
    EXPECT_EQ(count(boxLog, "enter Brush"), 5);
}

// Ways a block can be out of play before the brush reaches it.
enum class Removal { SwitchedOff, ObjectHidden, ParentHidden, ColliderDestroyed, ObjectDestroyed };

class PhysicsRemovalTest : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(PhysicsRemovalTest, BoxOutOfPlayGetsNothing) {
    Log toolLog, outLog;
    SceneObject& group = scene->createObject("Group");
    box("Box0", 0, 0);
    SceneObject& out = box("Box1", 1, 0, &outLog, &group);
    box("Box2", 2, 0);
    SceneObject& brush = tool("Brush", -2, 0, 0.3f, &toolLog);
    drag(brush, -2, -0.5f, 0.1f);
    switch (GetParam()) {
        case Removal::SwitchedOff: out.getComponent<BoxCollider>()->setEnabled(false); break;
        case Removal::ObjectHidden: out.setActive(false); break;
        case Removal::ParentHidden: group.setActive(false); break;
        case Removal::ColliderDestroyed: out.getComponent<BoxCollider>()->destroy(); break;
        case Removal::ObjectDestroyed: out.destroy(); break;
    }
    drag(brush, -0.5f, 3, 0.1f);
    EXPECT_EQ(enters(toolLog), (Log{"enter Box0", "enter Box2"}));
    EXPECT_TRUE(outLog.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsRemovalTest,
                         ::testing::Values(Removal::SwitchedOff, Removal::ObjectHidden, Removal::ParentHidden,
                                           Removal::ColliderDestroyed, Removal::ObjectDestroyed));

TEST_F(PhysicsTest, RemovalTakesEffectBeforeTheEndOfTheFrame) {
    // Destruction is deferred, but a removed collider must not be touched in the steps before it.
    Log toolLog;
    SceneObject& block = box("Box", 0, 0);
    tool("Brush", 0, 0, 0.3f, &toolLog);
    block.getComponent<BoxCollider>()->destroy();
    scene->runStarts();
    physics->step();
    physics->step();
    EXPECT_TRUE(toolLog.empty());
    ASSERT_NE(physics->overlapPoint({0, 0}), nullptr);
    EXPECT_EQ(physics->overlapPoint({0, 0})->object().name(), "Brush");  // the brush itself, not the box
}

TEST_F(PhysicsTest, ContinueIsCountedOncePerStepWhileOverlapping) {
    Log toolLog, boxLog;
    SceneObject& block = box("Box", 0, 0, &boxLog);
    SceneObject& brush = tool("Brush", 0, 0, 0.3f, &toolLog);
    for (int i = 0; i < 4; ++i) step();
    EXPECT_EQ(toolLog, (Log{"enter Box", "stay Box", "stay Box", "stay Box"}));
    EXPECT_EQ(boxLog, (Log{"enter Brush", "stay Brush", "stay Brush", "stay Brush"}));

    // Leaving and coming back begins the contact anew.
    toolLog.clear();
    brush.transform().setLocalPosition({5, 0, 0});
    step();
    brush.transform().setLocalPosition({0, 0, 0});
    step();
    step();
    EXPECT_EQ(toolLog, (Log{"enter Box", "stay Box"}));

    // So does switching the box off and on again between two steps.
    toolLog.clear();
    block.getComponent<BoxCollider>()->setEnabled(false);
    block.getComponent<BoxCollider>()->setEnabled(true);
    step();
    EXPECT_EQ(toolLog, (Log{"enter Box"}));
}

TEST_F(PhysicsTest, ToolSwitchedOnOverABlockBeginsThere) {
    // Between presses the brush is switched off: it follows the pointer but touches nothing.
    Log toolLog, boxLog;
    box("Box", 0, 0, &boxLog);
    SceneObject& brush = tool("Brush", 0, 0, 0.3f, &toolLog);
    CircleCollider& area = *brush.getComponent<CircleCollider>();
    area.setEnabled(false);
    step();
    step();
    EXPECT_TRUE(toolLog.empty());
    EXPECT_TRUE(boxLog.empty());
    area.setEnabled(true);  // the press
    step();
    EXPECT_EQ(toolLog, (Log{"enter Box"}));
    EXPECT_EQ(boxLog, (Log{"enter Brush"}));
}

TEST_F(PhysicsTest, GrowingCircleReachesBoxesInOrderOfDistance) {
    Log toolLog;
    // Created out of order, at distances 3, 1, 4 and 2 from the blast's centre.
    box("Far", 0, 3);
    box("Near", 1, 0);
    box("Farthest", -4, 0);
    box("Middle", 0, -2);
    SceneObject& bomb = tool("Bomb", 0, 0, 0.5f, &toolLog);
    for (float scale = 0.3f; scale < 10; scale += 0.25f) {
        bomb.transform().setLocalScale({scale, scale, 0});
        step();
    }
    EXPECT_EQ(enters(toolLog), (Log{"enter Near", "enter Middle", "enter Far", "enter Farthest"}));
}

TEST_F(PhysicsTest, ParentScaledAfterChildrenWerePlacedMovesTheirColliders) {
    SceneObject& art = scene->createObject("Art");
    box("A", 1, 0, nullptr, &art);
    box("B", 2, 0, nullptr, &art);
    step();
    ASSERT_NE(physics->overlapPoint({0.7f, 0}), nullptr);
    EXPECT_EQ(physics->overlapPoint({4.5f, 0}), nullptr);

    art.transform().setLocalScale({2, 2, 0});
    EXPECT_EQ(physics->overlapPoint({0.7f, 0}), nullptr);
    ASSERT_NE(physics->overlapPoint({4.5f, 0}), nullptr);
    EXPECT_EQ(physics->overlapPoint({4.5f, 0})->object().name(), "B");

    Log toolLog;
    tool("Brush", 4.5f, 0, 0.1f, &toolLog);
    step();
    EXPECT_EQ(toolLog, (Log{"enter B"}));
}

// The oldest switched-on box of `boxes` (made in id order) whose world outline holds the point: what the
// point query must find whatever grid the boxes are filed in.
const Collider* bruteForcePoint(const std::vector<BoxCollider*>& boxes, Vec2 point) {
    for (const BoxCollider* b : boxes)
        if (b->takesPart() && b->worldShape().contains(point)) return b;
    return nullptr;
}

// Parents that carry blocks, and how the art is placed before a query: rescaled as the screen fitting does,
// moved, turned, stretched, flattened to nothing, and a block moved in the same step as its parent.
TEST_F(PhysicsTest, BlocksFollowWhatIsDoneToTheirParentAsABruteForceSearchSees) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& art, SceneObject& other, std::vector<SceneObject*>& blocks)> change;
    };
    const Case cases[] = {
        {"fitting rescale", [](SceneObject& art, SceneObject&, auto&) { art.transform().setLocalScale({0.37f, 0.37f, 0}); }},
        {"scale 5 and moved", [](SceneObject& art, SceneObject&, auto&) {
             art.transform().setLocalScale({5, 5, 0});
             art.transform().setLocalPosition({-3.25f, 7.5f, 0});
         }},
        {"turned", [](SceneObject& art, SceneObject&, auto&) { art.transform().setLocalRotation(30); }},
        {"stretched", [](SceneObject& art, SceneObject&, auto&) { art.transform().setLocalScale({2, 0.5f, 0}); }},
        {"flattened, then back", [](SceneObject& art, SceneObject&, auto&) { art.transform().setLocalScale({0, 0, 0}); }},
        {"block moved after its parent", [](SceneObject& art, SceneObject&, auto& blocks) {
             art.transform().setLocalScale({3, 3, 0});
             blocks[5]->transform().setLocalPosition({9, 9, 0});  // already stale: no report of its own
         }},
        {"block moved to a rescaled parent", [](SceneObject& art, SceneObject& other, auto& blocks) {
             other.transform().setLocalScale({4, 4, 0});
             blocks[7]->setParent(&other, false);
             art.transform().setLocalPosition({1, 0, 0});
         }},
        {"block moved under a body", [](SceneObject&, SceneObject& other, auto& blocks) {
             other.addComponent<Body>();
             blocks[2]->setParent(&other, true);
         }},
        {"turned, then turned further", [](SceneObject& art, SceneObject&, auto&) { art.transform().setLocalRotation(20); }},
        {"a group of blocks moved to the art, then the art moved", [](SceneObject& art, SceneObject& other, auto&) {
             other.setParent(&art, true);
             art.transform().setLocalPosition({-1, 4, 0});
         }},
    };
    bool inMenu = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inMenu = !inMenu;  // a fresh scene for every case
        scene = &manager.loadSceneNow(inMenu ? "Menu" : "Level");
        physics.reset();
        physics = std::make_unique<Physics>(*scene);
        SceneObject& art = scene->createObject("Art");
        SceneObject& other = scene->createObject("Other");
        other.transform().setLocalPosition({2, -2, 0});
        std::vector<SceneObject*> blocks;
        std::vector<BoxCollider*> boxes;
        for (int i = 0; i < 36; ++i) {
            blocks.push_back(&box("B" + std::to_string(i), static_cast<float>(i % 6), static_cast<float>(i / 6), nullptr,
                                  i % 9 == 8 ? &other : &art));
            boxes.push_back(blocks.back()->getComponent<BoxCollider>());
        }
        art.transform().setLocalScale({5, 5, 0});
        step();
        c.change(art, other, blocks);
        step();
        if (std::string(c.what) == "flattened, then back") {
            art.transform().setLocalScale({1.5f, 1.5f, 0});
            step();
        }
        if (std::string(c.what) == "turned, then turned further") {  // the frame stays in world units
            art.transform().setLocalRotation(65);
            step();
        }
        if (std::string(c.what) == "a group of blocks moved to the art, then the art moved") {
            art.transform().setLocalScale({2, 2, 0});  // the group's blocks lie two levels below it
            step();
        }
        std::vector<const BoxCollider*> moving;
        for (const BoxCollider* b : boxes)
            if (b->object().parent() == &other && other.getComponent<Body>()) moving.push_back(b);
        for (float y = -12; y <= 40; y += 0.37f)
            for (float x = -12; x <= 40; x += 0.41f) {
                const Collider* expected = bruteForcePoint(boxes, {x, y});
                ASSERT_EQ(physics->overlapPoint({x, y}), expected) << "at " << x << ", " << y;
            }
        EXPECT_EQ(physics->movingCount(), moving.size());
    }
}

TEST_F(PhysicsTest, ABrushOverARescaledArtBeginsWithTheBlocksNowUnderIt) {
    SceneObject& art = scene->createObject("Art");
    for (int i = 0; i < 20; ++i) box("B" + std::to_string(i), static_cast<float>(i), 0, nullptr, &art);
    art.transform().setLocalScale({5, 5, 0});
    Log toolLog;
    SceneObject& brush = tool("Brush", 10, 0, 0.2f, &toolLog);  // world 10: block 2 (8..12 at scale 5)
    step();
    EXPECT_EQ(toolLog, (Log{"enter B2"}));
    art.transform().setLocalScale({0.5f, 0.5f, 0});  // world 10: block 20 would be there; block 19 ends at 9.75
    brush.transform().setLocalPosition({9.5f, 0, 0});
    step();
    EXPECT_EQ(toolLog, (Log{"enter B2", "enter B19"}));
    art.transform().setLocalScale({5, 5, 0});
    brush.transform().setLocalPosition({10, 0, 0});
    step();
    EXPECT_EQ(toolLog, (Log{"enter B2", "enter B19", "enter B2"}));
}

TEST_F(PhysicsTest, PointQuery) {
    box("Left", 0, 0);
    box("Right", 1, 0);
    box("Off", 3, 0).getComponent<BoxCollider>()->setEnabled(false);
    box("Hidden", 5, 0).setActive(false);
    SceneObject& brush = tool("Brush", 8, 0, 0.5f);
    brush.getComponent<CircleCollider>()->setEnabled(false);
    tool("Bomb", 10, 0, 0.5f);

    struct Case {
        Vec2 point;
        const char* expected;  // null: nothing there
    };
    const Case cases[] = {
        {{0.2f, 0.3f}, "Left"},   {{1.4f, -0.4f}, "Right"}, {{0.5f, 0}, "Left"},  // shared edge: the older box
        {{2.0f, 0}, nullptr},     {{0, 0.6f}, nullptr},                           // gaps
        {{3, 0}, nullptr},        {{5, 0}, nullptr},                              // switched off, hidden
        {{8, 0}, nullptr},        {{10.3f, 0}, "Bomb"},                           // moving colliders too
    };
    for (const Case& c : cases) {
        Collider* hit = physics->overlapPoint(c.point);
        SCOPED_TRACE(testing::Message() << "at " << c.point.x << ", " << c.point.y);
        if (!c.expected) {
            EXPECT_EQ(hit, nullptr);
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->object().name(), c.expected);
        }
    }
}

TEST_F(PhysicsTest, StaticPairsAreNeverTestedAndMovingPairsAre) {
    Log boxLog, aLog, bLog;
    box("Box1", 0, 0, &boxLog);
    box("Box2", 0.5f, 0, &boxLog);  // overlaps Box1, both static
    tool("ToolA", 10, 0, 0.5f, &aLog);
    tool("ToolB", 10.5f, 0, 0.5f, &bLog);
    step();
    step();
    EXPECT_TRUE(boxLog.empty());
    EXPECT_EQ(aLog, (Log{"enter ToolB", "stay ToolB"}));
    EXPECT_EQ(bLog, (Log{"enter ToolA", "stay ToolA"}));
}

TEST_F(PhysicsTest, BodyAddedOrRemovedLaterChangesWhatMoves) {
    Log circleLog;
    box("Box", 0, 0);
    SceneObject& circle = scene->createObject("Circle");
    circle.addComponent<CircleCollider>(0.3f);
    circle.addComponent<ContactLog>(circleLog);
    step();
    EXPECT_TRUE(circleLog.empty());  // two static colliders

    Body& body = circle.addComponent<Body>();
    step();
    EXPECT_EQ(circleLog, (Log{"enter Box"}));

    body.setEnabled(false);
    step();
    EXPECT_EQ(physics->movingCount(), 0u);
    EXPECT_EQ(circleLog.size(), 1u);
}

TEST_F(PhysicsTest, ContactsBeginInIdOrderWhateverTheGeometry) {
    Log toolLog;
    box("Second", 0.4f, 0);
    box("First", -0.4f, 0);
    tool("Brush", 0, 0, 1.0f, &toolLog);
    step();
    // Registration order decides, not position: "Second" was made first.
    EXPECT_EQ(toolLog, (Log{"enter Second", "enter First"}));
}

TEST_F(PhysicsTest, HandlersMayChangeCollidersWhileContactsAreDelivered) {
    Log toolLog;
    std::vector<SceneObject*> rest;
    SceneObject& first = box("First", 0, 0);
    SceneObject& doomed = box("Doomed", 0.2f, 0);
    for (int i = 0; i < 50; ++i) {
        rest.push_back(&box("Rest" + std::to_string(i), 0, 0.1f * static_cast<float>(i % 3)));
        rest.back()->getComponent<BoxCollider>()->setEnabled(false);
    }
    // Painting the first block: it removes its own collider, switches off the next
    // one that was about to be told, turns on many others and adds a new collider.
    first.addComponent<OnEnter>([&](Collider&) {
        first.getComponent<BoxCollider>()->destroy();
        doomed.getComponent<BoxCollider>()->setEnabled(false);
        for (SceneObject* o : rest) o->getComponent<BoxCollider>()->setEnabled(true);
        box("Added", 0, 0);
    });
    tool("Brush", 0, 0, 0.5f, &toolLog);
    step();
    EXPECT_EQ(toolLog, (Log{"enter First"}));  // told before the block's own handler ran
    toolLog.clear();
    step();
    EXPECT_EQ(count(toolLog, "enter Added"), 1);
    EXPECT_EQ(static_cast<int>(enters(toolLog).size()), 51);  // the 50 switched on, and the new one
    EXPECT_EQ(count(toolLog, "enter Doomed"), 0);
}

TEST_F(PhysicsTest, WorldMadeAfterTheSceneAdoptsItsColliders) {
    physics.reset();
    Log toolLog;
    box("Box", 0, 0);
    SceneObject& hidden = box("Later", 1, 0);
    hidden.setActive(false);
    tool("Brush", 0.5f, 0, 0.2f, &toolLog);
    EXPECT_EQ(Physics::of(*scene), nullptr);

    physics = std::make_unique<Physics>(*scene);
    EXPECT_EQ(Physics::of(*scene), physics.get());
    EXPECT_EQ(physics->colliderCount(), 3u);
    step();
    EXPECT_EQ(toolLog, (Log{"enter Box"}));
    hidden.setActive(true);
    step();
    EXPECT_EQ(toolLog, (Log{"enter Box", "stay Box", "enter Later"}));
    EXPECT_THROW(Physics second(*scene), std::logic_error);
}

TEST_F(PhysicsTest, SceneChangeWithTheWorldAliveLeavesNothingBehind) {
    box("Box", 0, 0);
    tool("Brush", 0, 0, 0.3f);
    step();
    Physics& old = *physics;
    scene = &manager.loadSceneNow("Menu");  // the old scene's colliders go while its world still exists
    EXPECT_EQ(old.colliderCount(), 0u);
    physics.reset();
    physics = std::make_unique<Physics>(*scene);
    EXPECT_EQ(physics->colliderCount(), 0u);
}

}  // namespace

// Thousands of colliders come and go (freed slots are reused, new ones spill into fresh storage), some
// turned or round: point queries and a tool's contacts must still be what a search of every collider finds.
TEST_F(PhysicsTest, ManyCollidersComingAndGoingAnswerAsABruteForceSearchSees) {
    Log toolLog;
    SceneObject& brush = tool("Brush", -50, -50, 1.3f, &toolLog);  // registered first, as the level's tools are
    SceneObject& art = scene->createObject("Art");
    art.transform().setLocalScale({0.8f, 0.8f, 0});
    std::vector<SceneObject*> objects;
    auto block = [&](float x, float y, int kind) {
        SceneObject& o = scene->createObject("B" + std::to_string(objects.size()), &art);
        o.transform().setLocalPosition({x, y, 0});
        if (kind == 1) o.transform().setLocalRotation(30);
        if (kind == 2)
            o.addComponent<CircleCollider>(0.4f);
        else
            o.addComponent<BoxCollider>();
        objects.push_back(&o);
    };
    for (int i = 0; i < 3000; ++i) block(static_cast<float>(i % 60), static_cast<float>(i / 60), 0);
    step();
    for (std::size_t i = 0; i < objects.size(); i += 5) {
        objects[i]->destroy();
        objects[i] = nullptr;
    }
    step();
    for (int i = 0; i < 1500; ++i) block(static_cast<float>(i % 30) + 0.5f, 55.0f + static_cast<float>(i / 30), i % 3);
    step();

    std::vector<const Collider*> live;  // in registration order, which is id order
    for (SceneObject* o : objects)
        if (o)
            for (auto& c : o->components())
                if (auto* collider = dynamic_cast<const Collider*>(c.get())) live.push_back(collider);
    for (float y = -1; y <= 86; y += 0.53f)
        for (float x = -1; x <= 50; x += 0.61f) {
            const Collider* expected = nullptr;
            for (const Collider* c : live)
                if (c->takesPart() && c->worldShape().contains({x, y})) {
                    expected = c;
                    break;
                }
            ASSERT_EQ(physics->overlapPoint({x, y}), expected) << "at " << x << ", " << y;
        }

    for (const Vec2 at : {Vec2{3.3f, 4.1f}, Vec2{20, 46}, Vec2{11.7f, 60.2f}, Vec2{0.2f, 80}}) {
        toolLog.clear();
        brush.transform().setLocalPosition({at.x, at.y, 0});
        step();
        Log expected;
        const Shape reach = brush.getComponent<CircleCollider>()->worldShape();
        for (const Collider* c : live)
            if (c->takesPart() && Shape::overlap(reach, c->worldShape())) expected.push_back("enter " + c->object().name());
        EXPECT_EQ(toolLog, expected) << "tool at " << at.x << ", " << at.y;
        brush.transform().setLocalPosition({-50, -50, 0});
        step();
    }
}
