// The first-run import of older stored art states, in the gallery scene and called directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Scenes/MenuScene.h"
#include "Scripts/Save/DataProgress.h"
#include "Scripts/Save/OneLoad/AndroidOneLoad.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Png.h"
#include "engine/ui/Text.h"
#include "support/HeadlessApp.h"

namespace fs = std::filesystem;

namespace {

// A whole art record as older versions stored it under the art name.
std::string storedArtRecord(int procent) {
    // The whole form is recognisable by its size, its colours and blocks stored as objects. Only
    // procent varies between cases: 100 is a finished art, anything used below that an unfinished
    // one.
    return "{\"mon\":0,\"ads\":0,\"procent\":" + std::to_string(procent) +
           ",\"size\":1,\"col\":[{\"Key\":1,\"Color\":{\"r\":1,\"g\":0,\"b\":0,\"a\":1}}],"
           "\"blocks\":[{\"x\":0,\"y\":0,\"num\":1,\"fill\":true}]}";
}

// Today's progress form: blocks are plain numbers, and there is no size or colour list. Its
// procent of 40 equals that of the unfinished old record, so the percentage alone cannot tell the
// two forms apart.
const std::string kProgress = "{\"mon\":0,\"ads\":0,\"procent\":40,\"blocks\":[1,0]}";
// With an empty list there is no first block whose type could be examined, and the record must
// still be recognised as today's form.
const std::string kProgressNoBlocks = "{\"mon\":0,\"ads\":0,\"procent\":40,\"blocks\":[]}";

// Packaged arts 1..3 with their images.
class ImportGame {
public:
    // resources_ has to be declared before app_, since its path goes into the options here.
    // Destruction runs the other way round, so the app is gone before the folder is. The arts are
    // written in the body, which is early enough because no scene is loaded until menu().
    ImportGame() : app_(options(resources_.path())) {
        for (int n = 1; n <= 3; ++n) {
            const fs::path file = resources_.path() / "Start/Json" / (std::to_string(n) + ".json");
            fs::create_directories(file.parent_path());
            std::ofstream(file) << storedArtRecord(0);
            for (const char* folder : {"Start/ImageBlack", "Start/ImageColor"}) {
                const fs::path image = resources_.path() / folder / (std::to_string(n) + ".png");
                fs::create_directories(image.parent_path());
                // 2 x 2 pixels of four bytes each need 16 bytes; all at 255 they give an opaque
                // white image.
                const auto png = *engine::Png::encode({2, 2, std::vector<std::uint8_t>(16, 255)});
                std::ofstream(image, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
            }
        }
        app_.app().scenes().registerScene("Menu", buildMenuScene);
    }
    static engine::AppOptions options(const fs::path& resources) {
        engine::AppOptions o = testing_support::headlessOptions({});
        o.dataDir.clear();
        o.resourcesDir = resources.string();
        o.screenWidth = 270, o.screenHeight = 585;  // small frames: the layout is the same in canvas units
        return o;
    }
    engine::Prefs& prefs() { return app_.app().services().prefs(); }
    engine::Scene& menu() {
        engine::Scene& s = app_.app().scenes().loadSceneNow("Menu");
        app_.frames(2);
        return s;
    }

private:
    testing_support::TempDir resources_;
    testing_support::HeadlessApp app_;
};

// One state of art 2 before and after the start. Arts 1 and 3 are the controls: 1 never has a key,
// and 3 is only in the unfinished-arts list.
struct ImportCase {
    const char* label;
    std::optional<int> oneOpen;            // the flag before the start (none: absent)
    std::optional<std::string> stored;     // under "2" before the start
    bool thumbnail;                        // "2.png" present before the start
    std::optional<std::string> expected;   // under "2" afterwards (none: deleted)
    // Also false where there was no thumbnail to begin with.
    bool thumbnailKept;
};

}  // namespace

class FirstRunImport : public testing::TestWithParam<ImportCase> {};

TEST_P(FirstRunImport, BringsOlderStatesIntoTodaysFormsOnce) {
    const ImportCase& c = GetParam();
    ImportGame game;
    engine::Prefs& prefs = game.prefs();
    // Without a value the key is not written at all, which keeps a fresh install distinct from a
    // stored 0.
    if (c.oneOpen) prefs.setInt("oneOpen", *c.oneOpen);
    if (c.stored) prefs.setString("2", *c.stored);
    if (c.thumbnail) prefs.setString("2.png", "aGVsbG8=");
    // Puts an entry into the unfinished-arts list first, so the comparison at the end works on a
    // list with content.
    DataProgress().ContinueFillArts("3", 1);
    const std::string progressBefore = prefs.getString("progress");

    game.menu();

    EXPECT_EQ(prefs.getInt("oneOpen"), 1);
    // Presence is checked apart from the text, so a deleted key is not confused with one holding
    // an empty text.
    EXPECT_EQ(prefs.hasKey("2"), c.expected.has_value());
    if (c.expected) {
        EXPECT_EQ(prefs.getString("2"), *c.expected);
    }
    EXPECT_EQ(prefs.hasKey("2.png"), c.thumbnailKept);
    EXPECT_FALSE(prefs.hasKey("1"));  // arts without a key stay without one
    EXPECT_EQ(prefs.getString("progress"), progressBefore);  // the unfinished-arts list is untouched
}

// An old record at 100 turns into "1" and one at 40 disappears; both lose their thumbnail. Any
// flag other than 1 lets the import run, so 0 acts like an absent flag. With the flag at 1 even
// the old record at 40 survives with its thumbnail. Texts that are not whole old records,
// including ones that do not parse, stay exactly as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRunImport,
    testing::Values(
        ImportCase{"FreshInstall", std::nullopt, std::nullopt, false, std::nullopt, false},
        ImportCase{"FinishedRecordBecomesTheMarker", std::nullopt, storedArtRecord(100), true, "1", false},
        ImportCase{"UnfinishedRecordIsDeleted", std::nullopt, storedArtRecord(40), true, std::nullopt, false},
        ImportCase{"FlagNotOneStillImports", 0, storedArtRecord(100), true, "1", false},
        ImportCase{"SecondStartSkipsTheImport", 1, storedArtRecord(40), true, storedArtRecord(40), true},
        ImportCase{"ProgressRecordLeftAlone", std::nullopt, kProgress, true, kProgress, true},
        ImportCase{"ProgressRecordWithoutBlocksLeftAlone", std::nullopt, kProgressNoBlocks, true, kProgressNoBlocks,
                   true},
        ImportCase{"FinishedMarkerLeftAlone", std::nullopt, "1", false, "1", false},
        ImportCase{"UnreadableTextLeftAlone", std::nullopt, "{not json", true, "{not json", true}),
    [](const testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.label); });

TEST(FirstRunImportOrder, RunsBeforeTheFirstCardIsMade) {
    ImportGame game;
    // The old form is stored on purpose: the card can show 100% from the "1" marker only if the
    // import has replaced the record before the card reads it.
    game.prefs().setString("2", storedArtRecord(100));
    DataProgress().ContinueFillArts("2", 1);  // so its card is made in the very first frame
    engine::Scene& scene = game.menu();
    const engine::SceneObject* card = scene.findByPath("Canvas/Gallery/Scroll/content/2");
    ASSERT_NE(card, nullptr);
    // Child 1 of a card is its percentage text.
    EXPECT_EQ(card->child(1).getComponent<engine::Text>()->text(), "100%");
}

TEST(FirstRunImportOrder, CalledAgainChangesNothingAndRemovesItsObject) {
    ImportGame game;
    engine::Scene& scene = game.menu();
    EXPECT_EQ(game.prefs().getInt("oneOpen"), 1);
    engine::SceneObject* holder = scene.find("OneLoadAndroid");
    ASSERT_NE(holder, nullptr);  // the first start ran the import and kept the object

    // The flag is already 1, so this record, which a first run would delete, has to survive the
    // second call.
    game.prefs().setString("2", storedArtRecord(40));
    holder->getComponent<AndroidOneLoad>()->OneLoad();
    // Checked before another frame runs: the object is only marked for removal, so holder can
    // still be used here.
    EXPECT_TRUE(holder->destroyRequested());
    EXPECT_EQ(game.prefs().getString("2"), storedArtRecord(40));
}
