// Telling colliders, bodies and renderers among components by their type, once per type.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/core/ComponentKind.h"

using namespace engine;

namespace {

// A component that is neither a Collider nor a Body, so that both lookups must answer no for it.
class Plain : public Component {};
// A collider type of the test's own, two steps below Component.
class Ring : public Collider {
public:
    Shape worldShape() const override { return Shape::circle({0, 0}, 1); }
};

TEST(ComponentKind, FindsTheKindThroughDerivedTypesAndAnswersAlikeTheSecondTime) {
    SceneManager manager;
    manager.registerScene("Level", [](Scene&) {});
    Scene& scene = manager.loadSceneNow("Level");
    SceneObject& o = scene.createObject("Thing");
    // The order matters: the cases below pick these parts by index. Ring is there beside the
    // engine's own colliders to show that a type declared outside the engine is found too.
    Component* parts[] = {&o.addComponent<Plain>(), &o.addComponent<BoxCollider>(), &o.addComponent<Body>(),
                          &o.addComponent<Ring>(), &o.addComponent<CircleCollider>(0.5f)};
    struct Case {
        Component* component;
        bool collider, body;
    };
    const Case cases[] = {{parts[0], false, false}, {parts[1], true, false}, {parts[2], false, true},
                          {parts[3], true, false},  {parts[4], true, false}};
    ComponentKind<Collider> colliders;
    ComponentKind<Body> bodies;
    // Both lookups live across the rounds, so round 1 asks them about types they have met before.
    // A yes or a no that was remembered wrongly for a type shows up there.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << typeid(*c.component).name());
            // The pointer itself is compared with what dynamic_cast gives, so a non-null answer
            // that points elsewhere fails as well.
            EXPECT_EQ(colliders.of(*c.component), c.collider ? dynamic_cast<Collider*>(c.component) : nullptr);
            EXPECT_EQ(bodies.of(*c.component), c.body ? dynamic_cast<Body*>(c.component) : nullptr);
            const Component& constant = *c.component;
            EXPECT_EQ(colliders.is(constant), c.collider);
        }
}

}  // namespace
