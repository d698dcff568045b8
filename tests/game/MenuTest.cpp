// The gallery scene in a headless run over a small packaged catalogue made in each test.
//
// Images tell the card's picture source apart by their width: outline images
// are 2 pixels wide, colour images 4, stored thumbnails 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Scenes/MenuScene.h"
#include "Scripts/Menu/CanvasAds.h"
#include "Scripts/Menu/Category.h"
#include "Scripts/Menu/LoadJson.h"
#include "Scripts/Menu/LoadMenu.h"
#include "Scripts/Menu/MySettings.h"
#include "Scripts/Menu/ScrollLoad.h"
#include "Scripts/Menu/UI/GetImage.h"
#include "Scripts/Menu/UI/PPinTexture.h"
#include "Scripts/Menu/WarningPanel.h"
#include "Scripts/Ads/Ads.h"
#include "Scripts/Ads/InitializeAdMob.h"
#include "Scripts/Ads/InterstitialAdMob.h"
#include "Scripts/Ads/RewardedAdMob.h"
#include "Scripts/Save/DataProgress.h"
#include "Scripts/Save/OneLoad/AndroidOneLoad.h"
#include "Scripts/Translate/GetLanguage.h"
#include "Scripts/UI/Balanse.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Png.h"
#include "engine/sdk/ScriptedAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/HeadlessApp.h"

namespace fs = std::filesystem;
using engine::SceneObject;

namespace {

// The three widths must stay different. All test images have the same height and the same pixel
// bytes, so with two equal widths a check could no longer tell a fallback picture from the
// intended one.
constexpr int kOutlineWidth = 2, kColourWidth = 4, kThumbnailWidth = 3;

// Every byte of the RGBA buffer is 200: width 2 needs 2 x 2 x 4 = 16 bytes. The encoder's result
// is dereferenced unchecked, so the width must be one it can encode.
std::vector<std::uint8_t> pngOfWidth(int width) {
    engine::RgbaImage image{width, 2, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 2 * 4, 200)};
    return *engine::Png::encode(image);
}

// The parent folders are made first, because an output stream does not create them. Opening the
// stream empties an existing file, which lets a later call replace a record or the release mark.
void writeFile(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A packaged art record with `colours` palette entries.
std::string artRecord(int mon = 0, int ads = 0, int colours = 3) {
    // Keys count from 1 and a comma goes before every entry but the first, so two colours give
    // keys 1 and 2 with one comma between them. With colours at 0 the palette is an empty list.
    std::string col;
    for (int k = 1; k <= colours; ++k)
        col += (k > 1 ? "," : "") + std::string("{\"Key\":") + std::to_string(k) +
               ",\"Color\":{\"r\":0.5,\"g\":0.5,\"b\":0.5,\"a\":1}}";
    // The record has one block whatever the number of colours, so a colour count on a card can
    // only come from the palette entries.
    return "{\"mon\":" + std::to_string(mon) + ",\"ads\":" + std::to_string(ads) +
           ",\"procent\":0,\"size\":1,\"col\":[" + col + "],\"blocks\":[{\"x\":0,\"y\":0,\"num\":1,\"fill\":false}]}";
}

// The percentage is stored, not worked out from the block flags: two of the three are set, yet a
// record made with 37 must show 37% on its card. There is no palette in it either, so a started
// picture's colour count has to come from the packaged record.
std::string progressRecord(int procent, int ads = 0) {
    return "{\"mon\":0,\"ads\":" + std::to_string(ads) + ",\"procent\":" + std::to_string(procent) +
           ",\"blocks\":[1,0,1]}";
}

// A thumbnail is kept as Base64 text because it is stored in a string preference, under the art's
// number followed by .png.
std::string thumbnailText() { return engine::Base64::encode(pngOfWidth(kThumbnailWidth)); }

// A packaged catalogue in a temporary resource folder.
class Catalogue {
public:
    // The release mark is written at once, so even a catalogue without arts has its newest.json.
    explicit Catalogue(int numOneNewImage) { newest(numOneNewImage); }
    const fs::path& root() const { return dir_.path(); }

    // Adds art `n` with its record, outline image and colour image.
    Catalogue& art(int n, const std::string& record = artRecord()) {
        writeFile(root() / "Start/Json" / (std::to_string(n) + ".json"), record);
        writeBytes(root() / "Start/ImageBlack" / (std::to_string(n) + ".png"), pngOfWidth(kOutlineWidth));
        writeBytes(root() / "Start/ImageColor" / (std::to_string(n) + ".png"), pngOfWidth(kColourWidth));
        return *this;
    }
    Catalogue& arts(int first, int last) {
        for (int n = first; n <= last; ++n) art(n);
        return *this;
    }
    // Removing a file that does not exist is no error, so a mistyped path would leave the
    // catalogue whole without any notice.
    Catalogue& remove(const std::string& relative) {
        fs::remove(root() / relative);
        return *this;
    }
    // May be called again to replace the mark. A Game created afterwards over the same catalogue
    // then sees the new value.
    Catalogue& newest(int n) {
        writeFile(root() / "Start/newest.json", "{\"numOneNewImage\":" + std::to_string(n) + "}");
        return *this;
    }

private:
    testing_support::TempDir dir_;
};

// A headless game over a catalogue; the level scene is an empty stand-in.
class Game {
public:
    // Only the folder's path is handed to the app, so the catalogue has to outlive the game:
    // declare it first in a test. Both scenes are registered here, since the menu loads the level
    // by name when a picture opens.
    explicit Game(const Catalogue& catalogue) : app_(options(catalogue)) {
        app_.app().scenes().registerScene("Level", [](engine::Scene&) {});
        app_.app().scenes().registerScene("Menu", buildMenuScene);
        prefs().setInt("oneOpen", 1);
    }
    static engine::AppOptions options(const Catalogue& catalogue) {
        engine::AppOptions o = testing_support::headlessOptions({});
        o.dataDir.clear();  // the headless app's own temporary folder
        o.resourcesDir = catalogue.root().string();
        o.screenWidth = 270, o.screenHeight = 585;  // small frames: the layout is the same in canvas units
        return o;
    }

    engine::Prefs& prefs() { return app_.app().services().prefs(); }
    // The cast is not checked at run time: the headless app's services must really hold a
    // ScriptedAds.
    engine::ScriptedAds& ads() { return static_cast<engine::ScriptedAds&>(app_.app().services().ads()); }
    // Loads the scene without running a frame, so a test has to run frames before it looks for
    // cards. Loading it again replaces the scene, and references into the earlier one must not be
    // used any more.
    engine::Scene& menu() { return app_.app().scenes().loadSceneNow("Menu"); }
    engine::Scene& scene() { return app_.scene(); }
    void frames(int n) { app_.frames(n); }

    // Marks arts as in progress (in this order), each with a progress record and a thumbnail.
    void inProgress(const std::vector<int>& arts, int procent = 40) {
        DataProgress progress;
        for (int n : arts) {
            progress.ContinueFillArts(std::to_string(n), 1);
            prefs().setString(std::to_string(n), progressRecord(procent));
            prefs().setString(std::to_string(n) + ".png", thumbnailText());
        }
    }

    // This and the two lookups below dereference without a check, so they work only while the menu
    // is the current scene.
    SceneObject& content() { return *scene().findByPath("Canvas/Gallery/Scroll/content"); }
    LoadJson& loader() { return *scene().find("LoadJson")->getComponent<LoadJson>(); }
    Category& category() { return *scene().findByPath("Canvas/Category")->getComponent<Category>(); }
    // Null when the art has no card, which the bad input cases use as their sign that it was
    // skipped.
    SceneObject* card(const std::string& name) { return content().findChild(name); }

    // All cards in the order they were made, including those hidden by the chosen category;
    // shownCards keeps only the visible ones.
    std::vector<std::string> cards() {
        std::vector<std::string> names;
        for (const auto& c : content().children()) names.push_back(c->name());
        return names;
    }
    std::vector<std::string> shownCards() {
        std::vector<std::string> names;
        for (const auto& c : content().children())
            if (c->activeSelf()) names.push_back(c->name());
        return names;
    }

    // Presses and releases the pointer over a shown UI object, as a player's tap.
    void tap(const SceneObject& o) {
        // The rectangle is empty for an object that is not on screen. The assertion then leaves
        // only this helper, so the test is marked as failed but continues after the tap.
        const auto rect = o.getComponent<engine::Rect>()->screenRect();
        ASSERT_TRUE(rect.has_value()) << o.path() << " is not on screen";
        app_.input().pressPointer({rect->x + rect->w / 2, rect->y + rect->h / 2});
        // A frame has to pass between press and release for both to be noticed. A tap therefore
        // costs two frames, in which the listing routines go on making cards.
        frames(1);
        app_.input().releasePointer();
        frames(1);
    }
    void tap(const std::string& path) {
        SceneObject* o = scene().findByPath(path);
        ASSERT_NE(o, nullptr) << path;
        tap(*o);
    }

private:
    testing_support::HeadlessApp app_;
};

// These helpers find a card's parts by position alone: 0 picture with the lock as its first child,
// 1 percentage, 2 ads marker, 3 coin marker, 4 colour count. Moving a child in the card template
// breaks them, and the scene test at the end checks much of this shape.
std::string procentOf(const SceneObject& card) { return card.child(1).getComponent<engine::Text>()->text(); }
// The card must already have a picture: an empty sprite is dereferenced here without a check.
int pictureWidth(const SceneObject& card) { return card.child(0).getComponent<engine::Image>()->sprite()->texture()->width(); }
bool lockShown(const SceneObject& card) { return card.child(0).child(0).activeSelf(); }
bool adsShown(const SceneObject& card) { return card.child(2).activeSelf(); }
bool coinShown(const SceneObject& card) { return card.child(3).activeSelf(); }
std::string coloursOf(const SceneObject& card) { return card.child(4).child(0).getComponent<engine::Text>()->text(); }

std::vector<std::string> names(std::initializer_list<int> arts) {
    std::vector<std::string> out;
    for (int n : arts) out.push_back(std::to_string(n));
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The newest release: numbers from numOneNewImage upward, six missing numbers stepped over.

struct NewArtsCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* label;
    std::vector<int> arts;  // packaged art numbers
    int numOneNewImage;
    // In listing order, not sorted, since the test compares the whole sequence.
    std::vector<std::string> expected;
};

class MenuNewArts : public testing::TestWithParam<NewArtsCase> {};

TEST_P(MenuNewArts, ListsTheNewestReleaseAndStopsAtTheSeventhMissingNumber) {
    const NewArtsCase& c = GetParam();
    Catalogue catalogue(c.numOneNewImage);
    for (int n : c.arts) catalogue.art(n);
    Game game(catalogue);
    game.menu();
    // Far more frames than the four cards of the longest expected list need at one card a frame,
    // so a wrongly continued listing would have time to show.
    game.frames(30);
    // The menu opens on the newest release (a new value), where scrolling lists nothing more.
    EXPECT_EQ(game.category().activeCategory, Category::kNewArts);
    EXPECT_EQ(game.cards(), c.expected);
}

// The hundred ordinary arts keep the catalogue large. The search makes no more tries than there
// are arts, and with a small catalogue that limit would end it before the gaps could.
std::vector<int> upTo100(std::initializer_list<int> extra) {
    std::vector<int> arts;
    for (int n = 1; n <= 100; ++n) arts.push_back(n);
    arts.insert(arts.end(), extra);
    return arts;
}

// From 100, art 107 lies behind six missing numbers, 101 to 106, and is found; art 108 lies behind
// seven and is not. From 98, the gap of four before 105 is stepped over. With only two arts, 10
// and 12, there are two tries, 10 and 11, so 12 is never reached. A start at 500 finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuNewArts,
    testing::Values(NewArtsCase{"SixGapsSteppedOver", upTo100({107}), 100, names({100, 107})},
                    NewArtsCase{"SeventhGapEnds", upTo100({108}), 100, names({100})},
                    NewArtsCase{"GapAfterAFewNewArts", upTo100({105}), 98, names({98, 99, 100, 105})},
                    NewArtsCase{"NoMoreTriesThanArts", {10, 12}, 10, names({10})},
                    NewArtsCase{"StartAboveEveryArt", upTo100({}), 500, {}}),
    [](const testing::TestParamInfo<NewArtsCase>& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------------------------
// What a card shows.

TEST(MenuCards, OneCardPerArtWhicheverRoutineReachesIt) {
    // Two routines work side by side. In the first frame one lists 9 from the pictures in progress
    // and the other 8 as the newest. In the second, 3 follows, and the newest routine finds that 9
    // already has a card and goes on to 10 without losing a frame.
    Catalogue catalogue(8);
    catalogue.arts(1, 10);
    Game game(catalogue);
    game.inProgress({9, 3});
    game.menu();
    game.frames(2);
    // In progress first (9), then the newest (8) in the same frame; 9 is not listed twice.
    EXPECT_EQ(game.cards(), names({9, 8, 3, 10}));
    game.tap("Canvas/Category/Button1");  // all pictures: the catalogue lists the rest
    game.frames(30);
    std::vector<std::string> all = game.cards();
    EXPECT_EQ(all.size(), 10u);
    // A set drops repeated names, so ten names in it mean ten different cards. The loader's own
    // list of numbers must agree with that count.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 10u);
    EXPECT_EQ(game.loader().allNumberArts.size(), 10u);
}

TEST(MenuCards, ShowTheStateOfTheirArt) {
    Catalogue catalogue(1);
    // Arts 1 to 3 all carry the coin and the ads mark, so a marker missing from a card is due to
    // the player's progress and not to the record. Their colour counts differ, so a count taken
    // from another art would be noticed.
    catalogue.art(1, artRecord(1, 1, 5)).art(2, artRecord(1, 1, 4)).art(3, artRecord(1, 1, 6)).art(4, artRecord(0, 0, 2));
    Game game(catalogue);
    // A finished art has the bare text 1 under its number, in place of a progress record.
    game.prefs().setString("1", "1");  // finished, whatever its record says
    game.inProgress({2}, 37);
    game.menu();
    game.frames(10);
    SceneObject& finished = *game.card("1");
    EXPECT_EQ(procentOf(finished), "100%");
    EXPECT_FALSE(adsShown(finished));
    EXPECT_FALSE(coinShown(finished));
    EXPECT_EQ(coloursOf(finished), "5");
    EXPECT_EQ(pictureWidth(finished), kColourWidth);

    SceneObject& started = *game.card("2");
    EXPECT_EQ(procentOf(started), "37%");
    EXPECT_FALSE(adsShown(started));  // markers only at 0 %
    EXPECT_FALSE(coinShown(started));
    // The progress record has no palette, so this 4 comes from the packaged record although the
    // percentage above comes from the stored one.
    EXPECT_EQ(coloursOf(started), "4");
    EXPECT_EQ(pictureWidth(started), kThumbnailWidth);

    SceneObject& untouched = *game.card("3");
    EXPECT_EQ(procentOf(untouched), "0%");
    EXPECT_TRUE(adsShown(untouched));  // both markers together
    EXPECT_TRUE(coinShown(untouched));
    EXPECT_EQ(coloursOf(untouched), "6");
    EXPECT_EQ(pictureWidth(untouched), kOutlineWidth);
    EXPECT_EQ(untouched.child(3).child(1).child(0).getComponent<engine::Text>()->text(), "300");

    SceneObject& plain = *game.card("4");
    EXPECT_FALSE(adsShown(plain));
    EXPECT_FALSE(coinShown(plain));
}

TEST(MenuCards, EachListingRoutineMakesAtMostOneCardPerFrame) {
    // The arts in progress, 2, 4 and 6, lie below the newest release, so the two routines never
    // meet on the same art and each has a new card to make in both frames.
    Catalogue catalogue(11);
    catalogue.arts(1, 20);
    Game game(catalogue);
    game.inProgress({2, 4, 6});
    game.menu();
    game.frames(1);
    EXPECT_EQ(game.cards().size(), 2u);  // one from each routine in the first frame
    game.frames(1);
    EXPECT_EQ(game.cards().size(), 4u);
}

TEST(MenuCatalogue, ARunWhileStopIsRequestedListsNothingAndEndsAtOnce) {
    // A release mark above every art leaves the newest routine nothing to list, and no picture is
    // in progress. The gallery starts empty, so any card seen later comes from the catalogue run.
    Catalogue catalogue(500);
    catalogue.arts(1, 5);
    Game game(catalogue);
    game.menu();
    game.frames(2);
    LoadJson& loader = game.loader();
    int ends = 0;
    loader.OnLoad.subscribe(nullptr, [&] { ++ends; });
    // True here means that listing should stop: a run started now makes no card and still reports
    // its end within the call.
    loader.activeLoad = true;
    loader.StartCorot();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(game.cards().empty());

    // With the flag cleared, the same call lists the whole catalogue over the next frames.
    // currentI then stands at 5, the number of arts passed, and a further run has nothing left to
    // do.
    loader.activeLoad = false;
    loader.StartCorot();
    game.frames(10);
    EXPECT_EQ(game.cards(), names({1, 2, 3, 4, 5}));
    EXPECT_EQ(loader.currentI, 5);
    EXPECT_EQ(ends, 2);
    loader.StartCorot();  // everything listed: nothing more, the end in the same frame
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(game.cards().size(), 5u);
}

// ---------------------------------------------------------------------------------------------
// Opening a picture: the lock, the ads panel, the level.

struct LockCase {
    // Arts 1 up to this number are started, so it must stay below 7: arts 7 and 8 serve as the
    // untouched and the finished one.
    int inProgress;
    bool locked;
};

class MenuLock : public testing::TestWithParam<LockCase> {};

TEST_P(MenuLock, UntouchedPicturesLockAtFiveInProgress) {
    Catalogue catalogue(1);
    catalogue.arts(1, 8);
    Game game(catalogue);
    std::vector<int> started;
    for (int n = 1; n <= GetParam().inProgress; ++n) started.push_back(n);
    game.inProgress(started);
    game.prefs().setString("8", "1");
    // The stored value equals the catalogue's release mark, so the release is not a new one and
    // the menu opens on all pictures. Without it the category of the newest pictures would be
    // chosen.
    game.prefs().setInt("openCategory", 1);  // open on all pictures
    game.menu();
    game.frames(20);
    SceneObject& untouched = *game.card("7");
    EXPECT_EQ(lockShown(untouched), GetParam().locked);
    // Only untouched pictures lock: a started one and a finished one stay open even when five are
    // in progress.
    EXPECT_FALSE(lockShown(*game.card("1")));
    EXPECT_FALSE(lockShown(*game.card("8")));
    EXPECT_EQ(game.scene().findByPath("Canvas/Category/Button2/Count")->getComponent<engine::Text>()->text(),
              std::to_string(GetParam().inProgress) + "/5");

    game.tap(untouched);
    game.frames(1);
    if (GetParam().locked) {
        EXPECT_TRUE(game.scene().findByPath("Popups/WarningPanel")->activeSelf());
        // The level preference is written when a picture opens, so its absence shows that the tap
        // led nowhere.
        EXPECT_FALSE(game.prefs().hasKey("level"));
        EXPECT_EQ(game.scene().name(), "Menu");
        game.tap("Popups/WarningPanel/Card/Close");
        EXPECT_FALSE(game.scene().findByPath("Popups/WarningPanel")->activeSelf());
        game.tap(*game.card("8"));  // a finished picture still opens
        game.frames(1);
        EXPECT_EQ(game.prefs().getString("level"), "8");
    } else {
        EXPECT_EQ(game.prefs().getString("level"), "7");
    }
    // Both branches end here, the locked one by way of the finished picture.
    EXPECT_EQ(game.scene().name(), "Level");
}

// The two values on either side of the limit: the fifth picture in progress locks the others, the
// fourth does not yet.
INSTANTIATE_TEST_SUITE_P(Cases, MenuLock, testing::Values(LockCase{5, true}, LockCase{4, false}));

TEST(MenuAdsPanel, CancelledThenOpenedForASecondPictureOpensTheSecond) {
    Catalogue catalogue(1);
    // Arts 1 and 2 need the same ads mark, so that both taps lead to the same panel and only the
    // remembered name can differ.
    catalogue.art(1, artRecord(0, 1)).art(2, artRecord(0, 1)).art(3, artRecord(0, 1));
    Game game(catalogue);
    game.inProgress({3});  // started: its progress record carries no ads flag
    game.prefs().setInt("openCategory", 1);
    game.menu();
    game.frames(10);
    // The scripted adverts finish loading only when told to. Without this step the Yes button
    // would find no advert and do nothing.
    game.ads().completeLoads();
    game.frames(2);
    SceneObject& panel = *game.scene().findByPath("Popups/AdsPanel");

    game.tap(*game.card("1"));
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.getComponent<CanvasAds>()->nameLevel, "1");
    game.tap("Popups/AdsPanel/Card/No");
    EXPECT_FALSE(panel.activeSelf());

    game.tap(*game.card("2"));
    EXPECT_TRUE(panel.activeSelf());
    // The panel is one shared object, so its second opening has to replace the name left by the
    // cancelled first one; otherwise the reward would open art 1.
    EXPECT_EQ(panel.getComponent<CanvasAds>()->nameLevel, "2");
    game.tap("Popups/AdsPanel/Card/Yes");
    ASSERT_TRUE(game.ads().showing().has_value());
    EXPECT_FALSE(game.prefs().hasKey("level"));  // nothing opens before the reward
    // Closing the scripted advert yields the reward, and the following frames carry out the change
    // to the level.
    game.ads().closeShown();
    game.frames(2);
    EXPECT_EQ(game.prefs().getString("level"), "2");
    EXPECT_EQ(game.scene().name(), "Level");
}

TEST(MenuAdsPanel, AStartedAdsPictureOpensAtOnceAndNoAdvertMeansNoLevel) {
    Catalogue catalogue(1);
    catalogue.art(1, artRecord(0, 1)).art(2, artRecord(0, 1));
    Game game(catalogue);
    game.inProgress({2});
    game.prefs().setInt("openCategory", 1);
    game.menu();
    game.frames(10);
    // Art 2 is marked for ads in its packaged record, but its stored progress of 40% takes
    // precedence, so the marker is hidden and a tap needs no advert.
    EXPECT_FALSE(adsShown(*game.card("2")));

    game.tap(*game.card("1"));
    // completeLoads was not called in this test, so there is no advert to show. The panel has to
    // stay open and no level may be stored.
    game.tap("Popups/AdsPanel/Card/Yes");  // no advert loaded: nothing happens
    game.frames(2);
    EXPECT_TRUE(game.scene().findByPath("Popups/AdsPanel")->activeSelf());
    EXPECT_FALSE(game.prefs().hasKey("level"));
    game.tap("Popups/AdsPanel/Card/No");

    game.tap(*game.card("2"));
    game.frames(1);
    EXPECT_EQ(game.prefs().getString("level"), "2");
    EXPECT_EQ(game.scene().name(), "Level");
}

// ---------------------------------------------------------------------------------------------
// Categories.

struct FilterCase {
    // The button's index in the category bar: 0 newest, 1 all, 2 in progress, 3 neither started
    // nor finished.
    int category;
    // Written in text order, because the test sorts the names as strings: 101 comes before 2.
    std::vector<std::string> shown;
};

class MenuCategory : public testing::TestWithParam<FilterCase> {};

TEST_P(MenuCategory, ShowsOnlyItsCards) {
    // One art for each state: 1 is finished, 2 in progress, 3 untouched, and 101 untouched and
    // also the newest. Each filter therefore has at least one card to show and, except for all
    // pictures, some to hide.
    Catalogue catalogue(101);
    catalogue.arts(1, 3).art(101);
    Game game(catalogue);
    game.prefs().setString("1", "1");
    game.inProgress({2});
    game.prefs().setInt("openCategory", 101);
    game.menu();
    game.frames(20);
    // All cards have to exist before the button is pressed; a missing card would otherwise look
    // like a hidden one.
    ASSERT_EQ(game.cards().size(), 4u);
    game.tap("Canvas/Category/Button" + std::to_string(GetParam().category));
    std::vector<std::string> shown = game.shownCards();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, GetParam().shown);
    // Exactly one marker may be on. The loop also checks the other three buttons, so a marker left
    // over from the earlier category is caught.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(game.scene().findByPath("Canvas/Category/Button" + std::to_string(i))->child(1).activeSelf(),
                  i == GetParam().category);
}

INSTANTIATE_TEST_SUITE_P(Filters, MenuCategory,
                         testing::Values(FilterCase{0, names({101})}, FilterCase{1, names({1, 101, 2, 3})},
                                         FilterCase{2, names({2})}, FilterCase{3, names({101, 3})}));

TEST(MenuCategory, OpensOnTheNewestReleaseOncePerRelease) {
    Catalogue catalogue(101);
    catalogue.arts(1, 3).art(101);
    {
        // The first game ends with this block. The later one gets its own temporary data folder
        // and so begins without a stored openCategory.
        Game game(catalogue);
        game.menu();
        game.frames(2);
        EXPECT_EQ(game.category().activeCategory, Category::kNewArts);
        // The visit stores the release number it opened for. On the next visit that number equals
        // the catalogue's mark, so the menu opens on all pictures.
        EXPECT_EQ(game.prefs().getInt("openCategory"), 101);
        EXPECT_EQ(game.shownCards(), names({101}));

        game.menu();  // the next visit
        game.frames(2);
        EXPECT_EQ(game.category().activeCategory, Category::kAll);
    }
    catalogue.newest(0);  // a catalogue without a release mark opens on all pictures
    Game fresh(catalogue);
    fresh.menu();
    fresh.frames(1);
    EXPECT_EQ(fresh.category().activeCategory, Category::kAll);
}

TEST(MenuCategory, ACardMadeWhileInProgressIsShownHidesAnUntouchedOne) {
    // The release mark of 500 keeps the newest routine idle, so only art 2 has a card when the
    // category changes. Arts 1 and 3 get theirs afterwards, from the run started by hand.
    Catalogue catalogue(500);
    catalogue.arts(1, 3);
    Game game(catalogue);
    game.inProgress({2});
    game.menu();
    game.frames(2);
    game.tap("Canvas/Category/Button2");
    game.loader().StartCorot();
    game.frames(10);
    // The two late cards exist but are hidden: the category has to be applied to a card when it is
    // made, not just when a button is pressed.
    EXPECT_EQ(game.cards().size(), 3u);
    EXPECT_EQ(game.shownCards(), names({2}));
}

TEST(MenuCategory, CountersShowTheCatalogueAndThePicturesInProgress) {
    Catalogue catalogue(1);
    catalogue.arts(1, 7);
    Game game(catalogue);
    game.menu();
    // After one frame at most two cards can exist, so the 7 must be the number of packaged arts
    // and not of cards made so far.
    game.frames(1);
    EXPECT_EQ(game.scene().findByPath("Canvas/Category/Button1/Count")->getComponent<engine::Text>()->text(), "7");
    EXPECT_EQ(game.scene().findByPath("Canvas/Category/Button2/Count")->getComponent<engine::Text>()->text(), "0/5");
}

// ---------------------------------------------------------------------------------------------
// Endless scrolling.

TEST(MenuScroll, ListsWhileLessThan3000UnitsLieAheadAndStopsAfter) {
    Catalogue catalogue(1000);
    catalogue.arts(1, 90);
    Game game(catalogue);
    game.prefs().setInt("openCategory", 1000);  // all pictures
    game.menu();
    // Enough frames to list all 90 arts at one a frame. If fewer are listed, the distance ahead
    // stopped the run, not a lack of time.
    game.frames(120);
    SceneObject& content = game.content();
    const auto& rect = *content.getComponent<engine::Rect>();
    const std::size_t listed = game.cards().size();
    EXPECT_GE(rect.size().y, ScrollLoad::kAhead);
    EXPECT_LT(listed, 90u);
    // Together these two flags describe a halted listing: the scroll loader is not asking for
    // more, and the catalogue loader has been told to stop.
    EXPECT_FALSE(content.getComponent<ScrollLoad>()->load);
    EXPECT_TRUE(game.loader().activeLoad);

    // Scrolling down starts listing again.
    game.scene().findByPath("Canvas/Gallery/Scroll")->getComponent<engine::ScrollView>()->setOffset({0, 2000});
    game.frames(60);
    EXPECT_GT(game.cards().size(), listed);
    // What lies ahead is the content's height less the distance already scrolled. With 2000 units
    // scrolled and 3000 wanted ahead, the content must have grown to at least 5000.
    EXPECT_GE(rect.size().y - rect.anchoredPosition().y, ScrollLoad::kAhead);

    // At the end of the catalogue the scroll loader removes itself.
    for (int i = 0; i < 20 && content.getComponent<ScrollLoad>(); ++i) {
        // An offset far beyond any possible height goes to the bottom, however much the content
        // has grown since the last round. The loop is bounded, so a loader that never leaves makes
        // the test fail instead of hang.
        game.scene().findByPath("Canvas/Gallery/Scroll")->getComponent<engine::ScrollView>()->setOffset({0, 1e6f});
        game.frames(30);
    }
    EXPECT_EQ(game.cards().size(), 90u);
    // The component is looked up anew each time, because a pointer kept from before would refer to
    // one that has removed itself.
    EXPECT_EQ(content.getComponent<ScrollLoad>(), nullptr);
}

TEST(MenuScroll, NewestAndInProgressNeverListTheCatalogue) {
    Catalogue catalogue(3);
    catalogue.arts(1, 6);
    Game game(catalogue);
    game.menu();
    game.frames(30);
    // Arts 1 and 2 are missing although the content is short and 30 frames have passed: in this
    // category a short list is no reason to read the catalogue.
    EXPECT_EQ(game.cards(), names({3, 4, 5, 6}));
    game.tap("Canvas/Category/Button2");
    game.frames(30);
    EXPECT_EQ(game.cards().size(), 4u);
    game.tap("Canvas/Category/Button3");  // short content: listing starts at the next fixed step
    game.frames(30);
    // The last two cards, 1 and 2, appear only now, as this is the first category here that draws
    // on the catalogue.
    EXPECT_EQ(game.cards().size(), 6u);
}

// ---------------------------------------------------------------------------------------------
// Bad input: every picture that can be shown gets a card with a picture; nothing stops a routine.

struct BadInputCase {
    const char* label;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they reach
    // the files and the preferences through the two arguments.
    void (*damage)(Catalogue&, engine::Prefs&);
    const char* art;        // the damaged art
    int expectedWidth;      // its card's picture, 0: no card
};

class MenuBadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(MenuBadInput, FallsBackToTheOutlineOrSkipsTheArtAndGoesOn) {
    const BadInputCase& c = GetParam();
    Catalogue catalogue(1);
    // Arts 1 and 4 stay untouched, 2 is made in progress and 3 finished below, so each case can
    // pick the art whose state leads to the picture it damages.
    catalogue.arts(1, 4);
    Game game(catalogue);
    game.inProgress({2});
    game.prefs().setString("3", "1");
    // The damage must come after the preferences are written, or they would undo it, and before
    // the menu reads them.
    c.damage(catalogue, game.prefs());
    game.prefs().setInt("openCategory", 1);
    game.menu();
    game.frames(20);
    SceneObject* damaged = game.card(c.art);
    if (c.expectedWidth == 0) {
        EXPECT_EQ(damaged, nullptr);
    } else {
        ASSERT_NE(damaged, nullptr);
        EXPECT_EQ(pictureWidth(*damaged), c.expectedWidth);
    }
    // A card without a picture is never acceptable: an art either falls back to another image or
    // gets no card at all.
    for (const auto& card : game.content().children())
        EXPECT_TRUE(card->child(0).getComponent<engine::Image>()->sprite().has_value()) << card->name();
    // Every other art is listed.
    const std::size_t others = game.cards().size() - (damaged ? 1 : 0);
    EXPECT_EQ(others, 3u);
}

// A started picture tries its thumbnail, then the outline, and gets no card when both are gone. A
// finished one goes from the colour image to the outline, and an untouched one has only the
// outline. An unreadable packaged record means no card, whereas an unreadable progress record
// still leaves the thumbnail in use.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuBadInput,
    testing::Values(
        BadInputCase{"MissingThumbnail", [](Catalogue&, engine::Prefs& p) { p.deleteKey("2.png"); }, "2", kOutlineWidth},
        BadInputCase{"ThumbnailNotBase64", [](Catalogue&, engine::Prefs& p) { p.setString("2.png", "not base64!"); },
                     "2", kOutlineWidth},
        BadInputCase{"ThumbnailNotPng",
                     [](Catalogue&, engine::Prefs& p) { p.setString("2.png", engine::Base64::encode(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6})); },
                     "2", kOutlineWidth},
        BadInputCase{"FinishedWithoutColourImage", [](Catalogue& c, engine::Prefs&) { c.remove("Start/ImageColor/3.png"); },
                     "3", kOutlineWidth},
        BadInputCase{"UntouchedWithoutOutline", [](Catalogue& c, engine::Prefs&) { c.remove("Start/ImageBlack/4.png"); },
                     "4", 0},
        BadInputCase{"StartedWithoutAnyPicture",
                     [](Catalogue& c, engine::Prefs& p) {
                         p.deleteKey("2.png");
                         c.remove("Start/ImageBlack/2.png");
                     },
                     "2", 0},
        BadInputCase{"RecordDoesNotParse",
                     [](Catalogue& c, engine::Prefs&) { writeFile(c.root() / "Start/Json/1.json", "{\"mon\":"); }, "1", 0},
        BadInputCase{"ProgressDoesNotParse", [](Catalogue&, engine::Prefs& p) { p.setString("2", "{broken"); }, "2",
                     kThumbnailWidth}),
    [](const testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.label); });

TEST(MenuBadInput, InProgressEntriesWithoutAPackagedArtAndOddNamesAreSkipped) {
    Catalogue catalogue(500);
    catalogue.arts(1, 3);
    // The file name is not a number, so this otherwise valid record must not be counted:
    // countAllArts stays at 3.
    writeFile(catalogue.root() / "Start/Json/cat.json", artRecord());
    Game game(catalogue);
    // The entry without an art comes first, so art 2 appears only if the routine goes on after
    // skipping it.
    game.inProgress({999, 2});
    // The progress text of art 2 as stored before the gallery opens, kept to compare with the text
    // afterwards.
    const std::string unreadable = game.prefs().getString("2");
    game.menu();
    game.frames(5);
    EXPECT_EQ(game.cards(), names({2}));
    EXPECT_EQ(game.loader().countAllArts, 3);
    EXPECT_EQ(game.prefs().getString("2"), unreadable);  // stored work is never touched by the gallery
}

// ---------------------------------------------------------------------------------------------
// Settings panel and coin label.

TEST(MenuSettings, OpensClosesQuitsAndShowsThePrivacyPage) {
    Catalogue catalogue(1);
    catalogue.arts(1, 2);
    Game game(catalogue);
    game.menu();
    game.frames(2);
    SceneObject& panel = *game.scene().findByPath("Popups/SettingsPanel");
    EXPECT_FALSE(panel.activeSelf());
    game.tap("Canvas/TopBar/Settings");
    EXPECT_TRUE(panel.activeSelf());
    MySettings& settings = *game.scene().findByPath("Canvas/TopBar/Settings")->getComponent<MySettings>();
    settings.Open(panel);  // already shown: nothing changes
    EXPECT_TRUE(panel.activeSelf());

    game.tap("Popups/SettingsPanel/Card/Privacy");
    auto& system = engine::App::get().services().system();
    // Asserted before the first entry is read, since indexing an empty list would be undefined.
    // The system service keeps a record of opened pages, which is what the test reads.
    ASSERT_EQ(system.openedUrls().size(), 1u);
    EXPECT_EQ(system.openedUrls()[0], TESSERA_PRIVACY_URL);

    game.tap("Popups/SettingsPanel/Card/Close");
    EXPECT_FALSE(panel.activeSelf());
    // Closing a closed panel must change nothing, just as opening an open one did above.
    settings.Close(panel);
    EXPECT_FALSE(panel.activeSelf());

    EXPECT_FALSE(system.quitRequested());
    settings.Open(panel);
    // The panel was opened by a direct call and not by a tap, so it needs a frame to be laid out
    // before its button has a place on the screen.
    game.frames(1);
    game.tap("Popups/SettingsPanel/Card/Quit");
    EXPECT_TRUE(system.quitRequested());
}

TEST(MenuCoins, TheCoinLabelShowsTheCoinsAFifthOfASecondAfterItsStart) {
    Catalogue catalogue(1);
    catalogue.arts(1, 1);
    Game game(catalogue);
    // The coins are stored before the menu loads, so an empty label afterwards is due to the delay
    // and not to a missing balance.
    DataProgress().Money(1234);
    game.menu();
    const engine::Text& amount = *game.scene().findByPath("Canvas/TopBar/Coins/Amount")->getComponent<engine::Text>();
    game.frames(6);  // 0.1 s
    EXPECT_EQ(amount.text(), "");
    // These make 18 frames, or 0.3 s in all, which is past the 0.2 s at which the label is filled.
    game.frames(12);
    EXPECT_EQ(amount.text(), "1234");
}

// ---------------------------------------------------------------------------------------------
// The shape of the scene that the code relies on.

TEST(MenuScene, KeepsTheNamesAndPositionsTheGalleryRelieson) {
    Catalogue catalogue(1);
    catalogue.arts(1, 2);
    Game game(catalogue);
    // No frame has run yet, so the checks up to the card see the scene as it was built, with its
    // references already connected.
    engine::Scene& scene = game.menu();

    SceneObject& loader = *scene.find("LoadJson");
    EXPECT_NE(loader.getComponent<LoadJson>(), nullptr);
    EXPECT_NE(loader.getComponent<PPinTexture>(), nullptr);
    EXPECT_NE(loader.getComponent<GetImage>(), nullptr);
    // The component with the lower order runs first, so the loader has to come before the category
    // bar.
    EXPECT_LT(loader.getComponent<LoadJson>()->executionOrder(), game.category().executionOrder());

    LoadMenu& menu = *scene.find("LoadMenu")->getComponent<LoadMenu>();
    // These references are compared with the objects found by path, so a reference to another
    // object of the same type would fail too.
    EXPECT_EQ(menu.content, &game.content());
    EXPECT_EQ(menu.warningPanel, scene.findByPath("Popups/WarningPanel"));
    EXPECT_NE(menu.warningPanel->getComponent<WarningPanel>(), nullptr);
    EXPECT_EQ(menu.adsPanel.get(), scene.findByPath("Popups/AdsPanel")->getComponent<CanvasAds>());
    EXPECT_NE(game.content().getComponent<ScrollLoad>(), nullptr);

    SceneObject& one = *scene.find("OneLoadAndroid");
    EXPECT_TRUE(one.activeSelf());
    EXPECT_NE(one.getComponent<AndroidOneLoad>(), nullptr);

    SceneObject& ads = *scene.find("Ads");
    EXPECT_NE(ads.getComponent<Ads>(), nullptr);
    EXPECT_NE(ads.getComponent<RewardedAdMob>(), nullptr);
    EXPECT_NE(ads.getComponent<InterstitialAdMob>(), nullptr);
    EXPECT_NE(ads.getComponent<InitializeAdMob>(), nullptr);
    EXPECT_NE(scene.find("GetLanguage")->getComponent<GetLanguage>(), nullptr);
    EXPECT_NE(scene.findByPath("Canvas/TopBar/Coins")->getComponent<Balanse>(), nullptr);
    EXPECT_NE(scene.findByPath("Canvas/TopBar/Settings")->getComponent<MySettings>(), nullptr);
    EXPECT_NE(scene.findByPath("Canvas/Gallery/DailyPanel"), nullptr);

    SceneObject& bar = *scene.findByPath("Canvas/Category");
    // A button's position is its category number, so a fifth child or a changed order would shift
    // the meaning of every index.
    ASSERT_EQ(bar.childCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(bar.child(i).getComponent<engine::Button>(), nullptr);
        // The category test reads the marker as child 1 of each button, and the name check makes
        // sure that this position still holds it.
        EXPECT_EQ(bar.child(i).child(1).name(), "Marker");
    }

    // A card made from the template.
    game.frames(3);
    // Asserted because the next line takes the first child, which must exist.
    ASSERT_FALSE(game.cards().empty());
    const SceneObject& card = game.content().child(0);
    EXPECT_NE(card.getComponent<engine::Button>(), nullptr);
    // Five parts, in the order that the helpers near the top of the tests depend on.
    ASSERT_EQ(card.childCount(), 5u);
    EXPECT_NE(card.child(0).getComponent<engine::Image>(), nullptr);
    EXPECT_NE(card.child(0).child(0).getComponent<engine::Image>(), nullptr);
    EXPECT_NE(card.child(1).getComponent<engine::Text>(), nullptr);
    EXPECT_NE(card.child(3).child(1).child(0).getComponent<engine::Text>(), nullptr);
    EXPECT_NE(card.child(4).child(0).getComponent<engine::Text>(), nullptr);
    // The gallery helpers treat every child of the container as a card, so a spacer or a heading
    // placed there would be counted and read as one.
    for (const auto& c : game.content().children()) EXPECT_EQ(c->childCount(), 5u) << "only cards in the container";
}
