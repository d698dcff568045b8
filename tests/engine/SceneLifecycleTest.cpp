#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

TEST(SceneSmoke, Builds) {
    engine::SceneManager m;
    m.registerScene("A", [](engine::Scene& s) { s.createObject("Main Camera"); });
    auto& s = m.loadSceneNow("A");
    EXPECT_NE(s.find("Main Camera"), nullptr);
}
