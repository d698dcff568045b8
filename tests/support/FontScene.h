// A drawing world with the game's font and one empty loaded scene "S", for tests of what the
// renderer keeps (layouts, captures) without a screen.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Graphics.h"

namespace testing_support {

class FontScene : public ::testing::Test {
protected:
    // Loads the font and the empty scene; fixtures that add to the scene call this first.
    void SetUp() override {
        ASSERT_TRUE(graphics.loadFont(TESSERA_SOURCE_RESOURCES "/fonts/DejaVuSans.ttf"));
        manager.registerScene("S", [](engine::Scene&) {});
        scene = &manager.loadSceneNow("S");
    }

    engine::Graphics graphics;
    engine::SceneManager manager;
    engine::Scene* scene = nullptr;
};

}  // namespace testing_support
