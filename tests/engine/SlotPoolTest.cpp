// The scene's slot pool: slots that never overlap, come back for reuse, keep their alignment and
// go back to the right place; and a scene's objects and components living in it through
// destruction in callbacks, replaced components, rebuilt arts and the scene's own end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <stdexcept>
#include <vector>

#include "engine/core/OwnedList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SlotPool.h"

using engine::Component;
using engine::Pooled;
using engine::Scene;
using engine::SceneManager;
using engine::SceneObject;
using engine::SlotPool;

namespace {

std::uintptr_t addressOf(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(SlotPool, AGivenBackSlotIsHandedOutAgainBeforeANewOne) {
    // From less than a pointer up to 5000 bytes, which is more than the pool serves from its
    // slabs.
    for (std::size_t bytes : {1u, 8u, 24u, 40u, 72u, 120u, 136u, 1024u, 5000u}) {
        SCOPED_TRACE(bytes);
        SlotPool pool;
        void* first = pool.take(bytes);
        void* middle = pool.take(bytes);
        void* last = pool.take(bytes);
        const std::size_t held = pool.slabBytes();
        // Static, with no pool passed in: the slot's address alone must lead back to the pool it
        // came from.
        SlotPool::giveBack(middle);
        EXPECT_EQ(pool.slotsInUse(), 2u);
        void* again = pool.take(bytes);
        // Reuse of the very same address is promised only up to the largest slot; for bigger
        // requests only the count of slots in use is checked.
        if (bytes <= SlotPool::kLargestSlot) {
            EXPECT_EQ(again, middle);
            EXPECT_EQ(pool.slabBytes(), held);
        }
        EXPECT_NE(again, first);
        EXPECT_NE(again, last);
        for (void* p : {first, again, last}) SlotPool::giveBack(p);
        EXPECT_EQ(pool.slotsInUse(), 0u);
    }
}

TEST(SlotPool, SlotsOfMixedSizesNeverOverlapAndKeepTheirAlignment) {
    struct Held {
        unsigned char* bytes;
        std::size_t size;
        unsigned char mark;
    };
    SlotPool pool;
    std::mt19937 random(11);
    std::vector<Held> held;
    // True while every byte still holds the mark written when the slot was taken; an overlapping
    // slot would have overwritten some of them.
    auto intact = [](const Held& h) { return std::all_of(h.bytes, h.bytes + h.size, [&](unsigned char b) { return b == h.mark; }); };
    for (int step = 0; step < 30000; ++step) {
        // Takes about twice as often as it gives back, so the set grows while slots keep being
        // reused in between.
        if (held.empty() || random() % 3 != 0) {
            const std::size_t size = 1 + random() % 1400;  // some beyond the largest slot
            auto* bytes = static_cast<unsigned char*>(pool.take(size));
            // The step modulo 256, so slots taken at nearby steps carry different marks.
            const auto mark = static_cast<unsigned char>(step);
            std::memset(bytes, mark, size);
            held.push_back({bytes, size, mark});
            EXPECT_EQ(addressOf(bytes) % 8, 0u);
            // A size divisible by 16 may hold a type that needs 16-byte alignment; other sizes are
            // only promised 8.
            if (size % 16 == 0) {
                EXPECT_EQ(addressOf(bytes) % 16, 0u) << size;
            }
        } else {
            const std::size_t at = random() % held.size();
            // Checked before the slot goes back, since its contents belong to the pool from then
            // on.
            ASSERT_TRUE(intact(held[at])) << "overwritten: a slot of " << held[at].size << " bytes";
            SlotPool::giveBack(held[at].bytes);
            // The last entry fills the gap; the order of the list does not matter here.
            held[at] = held.back();
            held.pop_back();
        }
    }
    for (const Held& h : held) ASSERT_TRUE(intact(h));
    EXPECT_EQ(pool.slotsInUse(), held.size());
    for (const Held& h : held) SlotPool::giveBack(h.bytes);
    EXPECT_EQ(pool.slotsInUse(), 0u);
}

TEST(SlotPool, TakingAndGivingBackTheSameSetTwiceDoesNotGrowThePool) {
    SlotPool pool;
    // Returns the slab size at its peak, before anything is given back.
    auto round = [&pool] {
        std::vector<void*> slots;
        for (int i = 0; i < 20000; ++i)
            for (std::size_t bytes : {24u, 72u, 128u}) slots.push_back(pool.take(bytes));
        const std::size_t held = pool.slabBytes();
        // Slots return in an order unrelated to the one they were taken in. The fixed seed makes
        // both rounds identical.
        std::shuffle(slots.begin(), slots.end(), std::mt19937(3));
        for (void* p : slots) SlotPool::giveBack(p);
        return held;
    };
    const std::size_t first = round();
    // The slabs must at least hold the payload: 20000 * 224 = 4480000 bytes.
    EXPECT_GE(first, 20000u * (24 + 72 + 128));
    EXPECT_EQ(round(), first);
    EXPECT_EQ(pool.slotsInUse(), 0u);
}

// A piece whose second base is not at its front, and one whose constructor throws.
struct Front {
    virtual ~Front() = default;
    char pad[40] = {};
};
struct Back {
    virtual ~Back() = default;
    int value = 7;
};
// The Back part lies behind the Front part, so a Back pointer to this object differs from the
// address of its slot. gone counts destructor runs.
struct Both : Front, Back {
    explicit Both(int& gone) : gone(gone) {}
    ~Both() override { ++gone; }
    int& gone;
};
struct Refuses {
    Refuses() { throw std::runtime_error("no"); }
    char pad[48];
};

TEST(SlotPool, APieceOwnedThroughALaterBaseGoesBackToTheSlotItWasMadeIn) {
    SlotPool pool;
    int gone = 0;
    Pooled<Both> made = pool.make<Both>(gone);
    const void* slot = made.get();
    Pooled<Back> asBack = std::move(made);
    // Asserts the premise: if both addresses were equal, the rest would prove nothing.
    ASSERT_NE(static_cast<const void*>(asBack.get()), slot);
    EXPECT_EQ(asBack->value, 7);
    // The virtual destructor runs through Back, yet the slot has to be returned by its own start
    // and not by the address held here.
    asBack.reset();
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(pool.slotsInUse(), 0u);
    Pooled<Both> next = pool.make<Both>(gone);
    // Getting the same address again shows that the right slot was freed, which the count alone
    // would not.
    EXPECT_EQ(static_cast<const void*>(next.get()), slot);
}

TEST(SlotPool, AConstructorThatThrowsGivesItsSlotBack) {
    SlotPool pool;
    Pooled<Front> kept = pool.make<Front>();
    EXPECT_THROW(pool.make<Refuses>(), std::runtime_error);
    // Only kept is counted, so the slot taken for Refuses went back before the exception left
    // make.
    EXPECT_EQ(pool.slotsInUse(), 1u);
}

TEST(SlotPool, AListOfPooledItemsGivesEveryItemBackThroughAnyMixOfEdits) {
    SlotPool pool;
    std::mt19937 random(5);
    std::vector<int> model;
    {
        // The inner scope ends the list before the pool, so the check after it sees whether the
        // list's destructor returned the items still inside.
        engine::OwnedList<int, SlotPool::Return> list;
        for (int step = 0; step < 3000; ++step) {
            if (model.empty() || random() % 3 != 0) {
                list.push_back(pool.make<int>(step));
                model.push_back(step);
            } else {
                const std::size_t at = random() % model.size();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
            ASSERT_EQ(list.size(), model.size());
        }
        for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(*list[i], model[i]);
        EXPECT_EQ(pool.slotsInUse(), model.size());
    }
    EXPECT_EQ(pool.slotsInUse(), 0u);
}

// Counts the components alive, so a test sees each destroyed exactly once.
int alive = 0;

// The destructor is virtual through Component, so the count also drops when a component is deleted
// by way of its base.
struct Counted : Component {
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
// Small and Large differ by 200 bytes of payload, so the scenes below mix slots of different
// sizes.
struct Small : Counted {};
struct Large : Counted {
    char payload[200] = {};
};
// Destroys one object and makes another when it is destroyed itself.
struct Spawner : Counted {
    // Optional; when null, the callback only creates.
    SceneObject* victim = nullptr;
    // Runs in the middle of a flush or an unload, so each step here changes object or component
    // lists that the scene may be working through.
    void onDestroy() override {
        if (victim) victim->destroy();
        SceneObject& made = scene().createObject("Spawned");
        made.addComponent<Small>();
        object().addComponent<Small>();  // onto the object going now
    }
};

class PooledScene : public ::testing::Test {
protected:
    void SetUp() override {
        // A global, so a failed test before this one could have left it at another value.
        alive = 0;
        manager.registerScene("S", [](Scene&) {});
        manager.registerScene("Other", [](Scene&) {});
        scene = &manager.loadSceneNow("S");
    }
    // An art of `count` blocks shaped like the level's: three components and a child with one.
    SceneObject& makeArt(int count) {
        SceneObject& art = scene->createObject("Art");
        for (int i = 0; i < count; ++i) {
            SceneObject& block = art.createChild("Block");
            block.addComponent<Small>();
            block.addComponent<Large>();
            block.addComponent<Counted>();
            block.createChild("Number").addComponent<Small>();
        }
        return art;
    }
    // Owns the scenes. The scene pointer below is only borrowed and dangles once another scene is
    // loaded or the active one is unloaded.
    SceneManager manager;
    Scene* scene = nullptr;
};

TEST_F(PooledScene, AnArtMadeAndDestroyedTwiceReusesItsMemory) {
    const std::size_t before = scene->pool().slotsInUse();
    // The pool's size while the art stands and once it went.
    auto round = [&] {
        SceneObject& art = makeArt(5000);
        // Four components per block: three on the block and one on its "Number" child.
        EXPECT_EQ(alive, 4 * 5000);
        EXPECT_EQ(art.child(4999).child(0).name(), "Number");
        const std::size_t standing = scene->pool().slabBytes();
        // destroy() only marks the art; flushDestroyed does the removal here, in place of the end
        // of a frame.
        art.destroy();
        scene->flushDestroyed();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(scene->pool().slotsInUse(), before);
        return std::pair(standing, scene->pool().slabBytes());
    };
    const auto first = round();
    // Equal pairs mean that the second art fitted into the memory of the first, both while it
    // stood and after it went.
    EXPECT_EQ(round(), first);
}

TEST_F(PooledScene, AComponentRemovedAndAnotherAddedTakesItsSlot) {
    SceneObject& o = scene->createObject("O");
    o.addComponent<Small>();
    Large& large = o.addComponent<Large>();
    o.addComponent<Counted>();
    // Kept as a plain address because the reference large is dead after the flush.
    const void* slot = &large;
    large.destroy();
    scene->flushDestroyed();
    EXPECT_EQ(o.getComponent<Large>(), nullptr);
    Large& replaced = o.addComponent<Large>();
    EXPECT_EQ(static_cast<const void*>(&replaced), slot);
    ASSERT_EQ(o.components().size(), 3u);
    // The slot is the old one but the place in the list is not: the new component is appended
    // behind Small and Counted.
    EXPECT_EQ(o.components()[2].get(), &replaced);
    EXPECT_EQ(o.getComponent<Large>(), &replaced);
    EXPECT_EQ(alive, 3);
}

TEST_F(PooledScene, ObjectsDestroyedAndMadeInsideDestroyCallbacksAreHandledInTheSameFlush) {
    SceneObject& victim = scene->createObject("Victim");
    victim.addComponent<Large>();
    SceneObject& doomed = scene->createObject("Doomed");
    SceneObject& child = doomed.createChild("Child");
    // A full list of two, the spawner first: the one it adds while it goes moves the list.
    child.addComponent<Spawner>().victim = &victim;
    child.addComponent<Small>();
    doomed.destroy();
    // A single flush has to cope with all of it: Doomed was marked beforehand, and Victim is
    // marked only while the Spawner is going.
    scene->flushDestroyed();
    EXPECT_EQ(scene->find("Doomed"), nullptr);
    EXPECT_EQ(scene->find("Victim"), nullptr);
    SceneObject* spawned = scene->find("Spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned->getComponent<Small>(), nullptr);
    // What is left is the Small on "Spawned". The one the Spawner added to its own dying object
    // must have gone with that object.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(scene->roots().size(), 1u);
}

TEST_F(PooledScene, LeavingTheSceneDestroysEverythingEvenWhatItsCallbacksMake) {
    for (int i = 0; i < 20; ++i) {
        SceneObject& victim = scene->createObject("Victim");
        victim.addComponent<Small>();
        SceneObject& child = scene->createObject("Root").createChild("Child");
        child.addComponent<Spawner>().victim = &victim;
        child.addComponent<Small>();
    }
    makeArt(300);
    // The leaving scene gains new "Spawned" objects while it is being torn down, and they have to
    // go as well; a single pass over the objects present at the start would leave them alive.
    manager.loadSceneNow("Other");
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(manager.activeScene()->pool().slotsInUse(), 0u);
}

TEST_F(PooledScene, ASceneThatGoesWithoutUnloadingStillDestroysEveryComponent) {
    makeArt(100);
    {
        // Built by hand on the stack and not loaded through the manager, so its destructor alone
        // has to clean up.
        Scene standalone(manager, "Alone", 0);
        SceneObject& o = standalone.createObject("O");
        o.addComponent<Large>();
        o.createChild("C").addComponent<Small>();
        EXPECT_EQ(alive, 400 + 2);
    }
    // Only the two standalone components are gone; the manager's own scene keeps its 4 * 100.
    EXPECT_EQ(alive, 400);
    manager.unloadActive();
    EXPECT_EQ(alive, 0);
}

}  // namespace
