// Object names and tags: objects share the scene's copy of equal names, yet each keeps its own.
#include <gtest/gtest.h>

#include "engine/core/NameTable.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

TEST(NameTable, EqualNamesShareAnIdWhoseNameStaysPut) {
    NameTable table;
    const std::uint32_t block = table.idOf("Block");
    // This reference is held while 1000 more names go in, so the address check below fails if
    // growth ever moves a stored string.
    const std::string& name = table.name(block);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(table.name(table.idOf("name " + std::to_string(i))), "name " + std::to_string(i));
    EXPECT_EQ(table.idOf(std::string("Blo") + "ck"), block);
    EXPECT_EQ(&table.name(block), &name);
    EXPECT_EQ(name, "Block");
    EXPECT_EQ(table.name(table.idOf("")), "");
    EXPECT_NE(table.idOf(""), block);
    // "Block", the 1000 numbered names and the empty string make 1002; looking up "Block" again,
    // built at run time, adds nothing.
    EXPECT_EQ(table.size(), 1002u);
}

TEST(NameTable, RenamingOrRetaggingOneObjectLeavesItsTwinsAlone) {
    SceneManager manager;
    manager.registerScene("S", [](Scene&) {});
    Scene& scene = manager.loadSceneNow("S");
    SceneObject& a = scene.createObject("Block");
    SceneObject& b = scene.createObject("Block");
    a.setTag("block");
    b.setTag("block");
    // Addresses are compared, not text: equal names on two objects must be one stored string.
    EXPECT_EQ(&a.name(), &b.name());
    EXPECT_EQ(b.tag(), "block");
    EXPECT_EQ(scene.createObject("C").tag(), "Untagged");

    const std::string& before = a.name();
    a.setName("42");
    a.setTag("art");
    EXPECT_EQ(a.name(), "42");
    EXPECT_EQ(b.name(), "Block");
    EXPECT_EQ(b.tag(), "block");
    EXPECT_EQ(before, "Block");  // a name read earlier stays readable
    EXPECT_EQ(scene.findWithTag("art"), &a);
    // The renamed object no longer answers to its old name, so the search finds its twin.
    EXPECT_EQ(scene.find("Block"), &b);
}
