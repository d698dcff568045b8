// World texts of the same string share one layout; each label still shows its own string.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextLabel.h"
#include "support/FontScene.h"

using namespace engine;

namespace {

class SharedLayoutTest : public testing_support::FontScene {
protected:
    TextLabel& label(const std::string& text) {
        return scene->createObject("Number").addComponent<TextLabel>(text, Color{0, 0, 0, 1}, 1.0f);
    }
    const TextLayout& layoutOf(const TextLabel& l) { return l.layout(*graphics.font()); }
    std::size_t shared() { return graphics.findWorld(*scene)->layouts().size(); }
};

TEST_F(SharedLayoutTest, EqualStringsShareOneLayoutAndARenamedLabelShowsItsNewString) {
    TextLabel& a = label("7");
    TextLabel& b = label("7");
    TextLabel& c = label("12");
    EXPECT_EQ(&layoutOf(a), &layoutOf(b));
    EXPECT_NE(&layoutOf(a), &layoutOf(c));
    EXPECT_EQ(layoutOf(c).quads.size(), 2u);
    EXPECT_EQ(shared(), 2u);

    const float widthOf7 = layoutOf(a).width;
    b.setText("12");
    EXPECT_EQ(&layoutOf(b), &layoutOf(c));
    EXPECT_EQ(layoutOf(a).quads.size(), 1u);  // the other "7" keeps its layout
    EXPECT_FLOAT_EQ(layoutOf(a).width, widthOf7);

    a.setText("345");
    EXPECT_EQ(layoutOf(a).quads.size(), 3u);
    EXPECT_EQ(shared(), 2u);  // "7" is held by no one any more: it is gone
}

TEST_F(SharedLayoutTest, LayoutsGoWithTheLastLabelThatHoldsThem) {
    TextLabel& a = label("5");
    TextLabel& b = label("5");
    layoutOf(a);
    layoutOf(b);
    a.object().destroy();
    scene->flushDestroyed();
    EXPECT_EQ(layoutOf(b).quads.size(), 1u);
    EXPECT_EQ(shared(), 1u);
    b.setEnabled(false);  // leaves the world (now empty and dropped); it still measures itself on its own
    EXPECT_EQ(graphics.findWorld(*scene), nullptr);
    EXPECT_EQ(layoutOf(b).quads.size(), 1u);
    EXPECT_GT(b.worldBounds().extents.x, 0.1f);
    label("9");  // the scene's world again, with nothing laid out yet
    EXPECT_EQ(shared(), 0u);
    b.setEnabled(true);
    EXPECT_EQ(layoutOf(b).quads.size(), 1u);
}

TEST_F(SharedLayoutTest, ALabelRenamedOutsideItsWorldSharesTheRightLayoutWhenItComesBack) {
    TextLabel& a = label("5");
    TextLabel& b = label("5");
    EXPECT_EQ(&layoutOf(a), &layoutOf(b));
    b.setEnabled(false);
    b.setText("88");  // laid out on its own while it is in no world
    EXPECT_EQ(layoutOf(b).quads.size(), 2u);
    EXPECT_EQ(shared(), 1u);
    b.setEnabled(true);
    EXPECT_EQ(layoutOf(b).quads.size(), 2u);
    EXPECT_NE(&layoutOf(a), &layoutOf(b));
    EXPECT_EQ(shared(), 2u);
    b.setText("5");  // back to the string of the other label: one layout again
    EXPECT_EQ(&layoutOf(a), &layoutOf(b));
    EXPECT_EQ(shared(), 1u);
    a.setSize(2.0f);  // a new size keeps the layout
    EXPECT_EQ(&layoutOf(a), &layoutOf(b));
}

}  // namespace
