// The "Constukt" scene's tree and its source image: what other code finds by
// name and position, the controls' bindings, and a source that cannot be used.
#include <gtest/gtest.h>

#include <typeinfo>

#include "ConstructorFixture.h"
#include "Scripts/Level/Prefab/ScreenPrefab.h"
#include "Scripts/Save/DataManager.h"
#include "Scripts/UI/Black.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

using namespace constructor_test;
namespace fs = std::filesystem;

namespace {

// The scene as the program builds it, from the command line's --source (or none).
struct ProgramScene {
    testing_support::HeadlessApp h;
    // The options go in while the app is constructed, because the source image must be known
    // before the scene is built.
    explicit ProgramScene(const std::string& sourceImage) : h(options(sourceImage)) {
        h.load("Constukt", buildConstuktScene);
        // A couple of frames let the freshly loaded scene start up before a test looks at it.
        h.frames(2);
    }
    // Static because it is called from the constructor's initialiser list, before the members
    // exist.
    static engine::AppOptions options(const std::string& sourceImage) {
        engine::AppOptions o = smallScreen();
        o.sourceImage = sourceImage;
        return o;
    }
    SettingsArt& settings() { return *h.scene().findByPath("Canvas/SettingsPanel")->getComponent<SettingsArt>(); }
    // The button is called directly, with no pointer involved, so its place on the small screen
    // does not matter. The path must name an existing button.
    void click(const std::string& path) { h.scene().findByPath(path)->getComponent<engine::Button>()->click(); }
};

}  // namespace

class ConstuktSceneTree : public ::testing::Test {
protected:
    // The panel fields show the settings in force, so leftovers from another test would break the
    // expected "14" and "6".
    void SetUp() override { resetSettings(); }
};

TEST_F(ConstuktSceneTree, TheMainObjectCarriesTheBuilderInOrderAndHoldsOnlyBlocks) {
    testing_support::TempDir work;
    ASSERT_TRUE(engine::Png::writeFile((work.path() / "17.png").string(), sampledGrid()));
    ProgramScene p((work.path() / "17.png").string());
    // The art object is named after the picture file without its extension.
    engine::SceneObject* art = p.h.scene().find("17");
    ASSERT_NE(art, nullptr);
    const auto components = art->components();
    // The exact count comes first, so the fixed indexes below are in range and an extra component
    // is noticed.
    ASSERT_EQ(components.size(), 5u);
    EXPECT_TRUE(dynamic_cast<GetPixels*>(components[0].get()));
    EXPECT_TRUE(dynamic_cast<ConvertPixel*>(components[1].get()));
    EXPECT_TRUE(dynamic_cast<DataManager*>(components[2].get()));
    EXPECT_TRUE(dynamic_cast<Black*>(components[3].get()));
    EXPECT_TRUE(dynamic_cast<ScreenPrefab*>(components[4].get()));
    // The builder and the data manager must both point at the object that carries them, or blocks
    // would be made in one place and looked for in another.
    EXPECT_EQ(art->getComponent<GetPixels>()->panels, art);
    EXPECT_EQ(art->getComponent<DataManager>()->prefab, art);
    EXPECT_EQ(p.settings().art, art);
    ASSERT_EQ(art->childCount(), 60u);
    for (const auto& child : art->children()) {
        EXPECT_NE(child->getComponent<Block>(), nullptr);
        EXPECT_EQ(child->tag(), "block");
    }

    engine::SceneObject* camera = p.h.scene().find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform().position().z, -10);
    EXPECT_NE(camera->getComponent<engine::Camera>(), nullptr);
    int onCaptureLayer = 0;
    // The comparison adds 1 for each object on layer 8; outside a save there must be none.
    p.h.scene().forEachObject([&](engine::SceneObject& o) { onCaptureLayer += o.layer() == 8; });
    EXPECT_EQ(onCaptureLayer, 0);

    SettingsArt& s = p.settings();
    // These must stop the test when null, since two of them are dereferenced next.
    for (auto* field : {s.countNumbers, s.step, s.h, s.s, s.v}) ASSERT_NE(field, nullptr);
    EXPECT_EQ(s.countNumbers->text(), "14");
    EXPECT_EQ(s.step->text(), "6");
    EXPECT_EQ(s.countBlock->text(), "60");
}

TEST_F(ConstuktSceneTree, TheApplyAndSaveControlsRebuildAndWriteTheArt) {
    testing_support::TempDir work;
    ASSERT_TRUE(engine::Png::writeFile((work.path() / "17.png").string(), sampledGrid()));
    ProgramScene p((work.path() / "17.png").string());
    // Doubling the step from 6 to 12 halves the grid both ways, from 10 x 6 to 5 x 3, hence the 15
    // blocks below.
    p.settings().step->setText("12");
    p.click("Canvas/SettingsPanel/Apply");
    // The rebuild is given several frames to finish before the blocks are counted.
    p.h.frames(20);
    EXPECT_EQ(p.h.scene().find("17")->childCount(), 15u);
    p.click("Canvas/SettingsPanel/Save");
    for (const char* file : {"Json/17.json", "ImageColor/17.png", "ImageBlack/17.png"})
        EXPECT_TRUE(fs::exists(p.h.dataDir() / "MySave" / file)) << file;
    // The save must leave the art at this scale, whatever it did to it while making the images.
    EXPECT_EQ(p.h.scene().find("17")->transform().localScale(), (engine::Vec3{5, 5, 0}));
    EXPECT_NE(p.settings().message->text().find("Saved art 17"), std::string::npos);
}

TEST_F(ConstuktSceneTree, WithoutASourceTheSampleIsBuilt) {
    ProgramScene p("");
    engine::SceneObject* art = p.h.scene().find("1");
    ASSERT_NE(art, nullptr);
    EXPECT_GT(art->childCount(), 0u);
    EXPECT_EQ(p.settings().sourceProblem, "");
}

TEST_F(ConstuktSceneTree, ASourceThatCannotBeUsedShowsWhyAndBuildsNothing) {
    testing_support::TempDir work;
    ASSERT_TRUE(engine::Png::writeFile((work.path() / "flower.png").string(), sampledGrid()));
    {
        std::ofstream((work.path() / "5.png").string()) << "not a picture";
    }
    // Three different reasons to refuse: a readable picture whose name is not a number, a good
    // name on a file that is not a PNG, and a file that does not exist.
    for (const fs::path& file : {work.path() / "flower.png", work.path() / "5.png", work.path() / "404.png"}) {
        ProgramScene p(file.string());
        int blocks = 0;
        // The whole scene is searched, because a refused source gives no art name to look up.
        p.h.scene().forEachObject([&](engine::SceneObject& o) { blocks += o.getComponent<Block>() != nullptr; });
        EXPECT_EQ(blocks, 0) << file;
        EXPECT_FALSE(p.settings().sourceProblem.empty()) << file;
        EXPECT_EQ(p.settings().message->text(), p.settings().sourceProblem);
        EXPECT_NE(p.h.scene().findByPath("Canvas/SourceProblem"), nullptr);
        // Save can still be pressed after a refusal, so it has to write nothing by itself.
        p.click("Canvas/SettingsPanel/Save");
        EXPECT_FALSE(fs::exists(p.h.dataDir() / "MySave")) << file;
    }
}
