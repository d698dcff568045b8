// Sprites, texts and cameras stay safe in their scene's drawing world whichever goes first:
// the Graphics, the scene or the component; and a renderer of the unit square reports it exactly.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A Graphics that a test can end before the scene, and one scene "A" (and an empty "B") to fill.
class WorldLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        graphics.emplace();
        manager.registerScene("A", [](Scene&) {});
        manager.registerScene("B", [](Scene&) {});
        scene = &manager.loadSceneNow("A");
    }
    // A block as the art has it: a tinted unit square with a number below it.
    SceneObject& block(Color color) {
        SceneObject& o = scene->createObject("Block");
        o.addComponent<SpriteRenderer>(Sprite::solidSquare(1.0f), color);
        o.createChild("Number").addComponent<TextLabel>("7", Color{0, 0, 0, 1}, 0.5f);
        return o;
    }

    std::optional<Graphics> graphics;
    SceneManager manager;
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(WorldLinkTest, ComponentsOutliveTheGraphicsAndStillChangeAndLeave) {
    SceneObject& a = block({1, 0, 0, 1});
    SceneObject& b = block({0, 1, 0, 1});
    scene->createObject("Camera").addComponent<Camera>();
    ASSERT_NE(graphics->findWorld(*scene), nullptr);
    graphics.reset();  // the world is no longer the Graphics', only its components'

    a.getComponent<SpriteRenderer>()->setColor({0, 0, 1, 1});
    a.child(0).getComponent<TextLabel>()->setText("12");
    a.getComponent<SpriteRenderer>()->setEnabled(false);  // leaves the world that outlived its Graphics
    a.destroy();
    scene->flushDestroyed();
    EXPECT_EQ(b.getComponent<SpriteRenderer>()->color(), (Color{0, 1, 0, 1}));

    graphics.emplace();  // a new Graphics: what is enabled from now on joins its world
    SpriteRenderer& later = scene->createObject("Later").addComponent<SpriteRenderer>();
    RenderWorld* fresh = graphics->findWorld(*scene);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(later.slotIn(*fresh).has_value());
    EXPECT_FALSE(b.getComponent<SpriteRenderer>()->slotIn(*fresh).has_value());  // still in the old world
    manager.loadSceneNow("B");  // the old world goes with its last component, the new one is dropped
    EXPECT_EQ(graphics->findWorld(*manager.activeScene()), nullptr);
}

TEST_F(WorldLinkTest, TheWorldGoesWithItsLastComponentAndWithTheScene) {
    SceneObject& a = block({1, 0, 0, 1});
    SceneObject& b = block({0, 1, 0, 1});
    a.destroy();
    scene->flushDestroyed();
    ASSERT_NE(graphics->findWorld(*scene), nullptr);
    b.getComponent<SpriteRenderer>()->setEnabled(false);
    ASSERT_NE(graphics->findWorld(*scene), nullptr);  // the number is still registered
    b.child(0).getComponent<TextLabel>()->setEnabled(false);
    EXPECT_EQ(graphics->findWorld(*scene), nullptr);

    b.getComponent<SpriteRenderer>()->setEnabled(true);  // joins a world made anew
    ASSERT_NE(graphics->findWorld(*scene), nullptr);
    const Scene* previous = scene;
    scene = &manager.loadSceneNow("B");
    EXPECT_EQ(graphics->findWorld(*previous), nullptr);
}

namespace {

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
void expectSameSprite(const Sprite& got, const Sprite& want) {
    EXPECT_EQ(got.texture(), want.texture());
    const float g[] = {got.region().x, got.region().y, got.region().w, got.region().h, got.pivot().x, got.pivot().y,
                       got.size().x,   got.size().y,   got.uv().x,     got.uv().y,     got.uv().w,    got.uv().h};
    const float w[] = {want.region().x, want.region().y, want.region().w, want.region().h, want.pivot().x, want.pivot().y,
                       want.size().x,   want.size().y,   want.uv().x,     want.uv().y,     want.uv().w,    want.uv().h};
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(sameBits(g[i], w[i])) << "field " << i << ": " << g[i] << " != " << w[i];
}

}  // namespace

TEST_F(WorldLinkTest, ARendererReportsTheSpriteItWasGivenBitForBit) {
    const Sprite sprites[] = {
        Sprite::solidSquare(1.0f),
        Sprite::solidSquare(2.0f),
        Sprite::solidSquare(-0.0f),
        Sprite::solidSquare(NAN),
        Sprite::fromRegion(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 100.0f),  // a tiny solid square
        Sprite::fromRegion(nullptr, {0, 0, 100, 100}, {0.5f, 0.5f}, 100.0f),  // the unit square's size, other region
        Sprite::fromRegion(nullptr, {0, 0, 1, 1}, {-0.0f, 0.5f}, 1.0f),  // the unit square but for a signed zero
    };
    for (const Sprite& sprite : sprites) {
        SpriteRenderer& r = scene->createObject("S").addComponent<SpriteRenderer>(sprite, Color{1, 1, 1, 1});
        expectSameSprite(r.sprite(), sprite);
        r.setSprite(Sprite::solidSquare(1.0f));
        expectSameSprite(r.sprite(), Sprite::solidSquare(1.0f));
        r.setSprite(sprite);
        expectSameSprite(r.sprite(), sprite);
    }
    EXPECT_TRUE(Sprite::solidSquare(1.0f).isUnitSquare());
    EXPECT_TRUE(Sprite().isUnitSquare());
    EXPECT_FALSE(Sprite::solidSquare(-0.0f).isUnitSquare());
}
