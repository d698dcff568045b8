// Bad stored data: every preference key the game reads is replaced in turn
// with each kind of garbage, then the player goes through a whole session:
// the level (opened straight away, as `--scene Level` does), back to the
// gallery through the level's own control, and the constructor with a save.
// Each scene must open, play and save, and the keys nobody changed must come
// out as they went in: the other started art and its thumbnail, the finished
// art, the player's coins, boosters and unfinished-arts list.
//
// The catalogue is tiny and made per test: gallery arts 1 (3 x 3, played), 2
// (95 blocks, started) and 4 (one block, finished) from the fixtures, 2 x 2
// outline and colour images, the picture of the day 5 and the packaged sample
// image of the constructor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "Edit/Scripts/SettingsArt.h"
#include "Scenes/GameScenes.h"
#include "Scripts/Save/DataManager.h"
#include "Scripts/Save/GamesData/AllProgress.h"
#include "Scripts/Save/GamesData/BlockDataPP.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Png.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "support/HeadlessApp.h"

namespace fs = std::filesystem;

namespace {

// One kind of garbage: how it is stored under a key.
struct Garbage {
    const char* name;
    std::variant<int, std::string> value;
};

std::string deepBrackets() { return std::string(1 << 20, '['); }

const std::vector<Garbage>& garbageKinds() {
    static const std::vector<Garbage> kinds = {
        {"integer", 7},
        {"word", std::string("garbage")},
        {"empty", std::string()},
        {"truncated record", std::string(R"({"mon":0,"ads":0,"procent":40,"blocks":[1,0,1)")},
        {"record of the wrong type", std::string(R"({"procent":"many","blocks":{"a":1},"money":[1]})")},
        {"huge integer", INT_MAX},
        {"huge number in text", std::string("999999999999999999999999999999")},
        {"record with huge numbers",
         std::string(R"({"money":99999999999,"procent":1e300,"blocks":[99999999999],"continueFill":[1e40]})")},
        {"negative count", -5},
        {"record with negative counts",
         std::string(R"({"rate":-1,"lastDailyTask":-7,"money":-100,"countBomb":-3,"countFill":-3,)"
                     R"("countBigBrush":-3,"continueFill":[-2,-1],"procent":-5,"blocks":[-1,-1,-1]})")},
        {"not an art name", std::string("../../../etc/passwd")},
        {"list of bad art names", std::string(R"({"money":700,"continueFill":[2,"x",2147483647,-2147483648]})")},
        {"1 MB of text", std::string(1 << 20, 'x')},
        {"1 MB of brackets", deepBrackets()},
    };
    return kinds;
}

// Every key the game reads (the art keys: the played art 1 and the started art 2's thumbnail).
const std::vector<std::string>& keysRead() {
    static const std::vector<std::string> keys = {
        "level",     "1",           "2.png",          "progress",         "bonusLevel",
        "DayliTask", "oneOpen",     "openCategory",   "sound",            "newDay",
        "oneHelp",   "saveDateRate", "countDateOpenApp", "oneOpenApp",    "language",
    };
    return keys;
}

std::vector<std::uint8_t> tinyPng(std::uint8_t shade) {
    engine::RgbaImage image{2, 2, std::vector<std::uint8_t>(16, shade)};
    return *engine::Png::encode(image);
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void copyInto(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// The small catalogue, made once in a temporary folder.
const fs::path& catalogue() {
    static testing_support::TempDir dir;
    static const bool made = [] {
        const fs::path fixtures = fs::path(TESSERA_TEST_FIXTURES) / "resources";
        const fs::path root = dir.path();
        copyInto(fixtures / "fonts/DejaVuSans.ttf", root / "fonts/DejaVuSans.ttf");
        for (const char* n : {"1", "2", "4"}) {
            copyInto(fixtures / "Start/Json" / (std::string(n) + ".json"), root / "Start/Json" / (std::string(n) + ".json"));
            writeBytes(root / "Start/ImageBlack" / (std::string(n) + ".png"), tinyPng(90));
            writeBytes(root / "Start/ImageColor" / (std::string(n) + ".png"), tinyPng(200));
        }
        copyInto(fixtures / "DailyTask/Json/5.json", root / "DailyTask/Json/5.json");
        writeBytes(root / "DailyTask/ImageBlack/5.png", tinyPng(90));
        writeBytes(root / "DailyTask/ImageColor/5.png", tinyPng(200));
        copyInto(fs::path(TESSERA_SOURCE_RESOURCES) / "Constructor/1.png", root / "Constructor/1.png");
        std::ofstream(root / "Start/newest.json") << R"({"numOneNewImage":1})";
        return true;
    }();
    (void)made;
    return dir.path();
}

std::string startedArt2() {
    BlockDataPP record;
    record.procent = 5;
    record.blocks.assign(95, 0);
    for (int i = 0; i < 5; ++i) record.blocks[static_cast<std::size_t>(i)] = 1;
    return record.toJson();
}

std::string startingProgress() {
    return R"({"rate":0,"lastDailyTask":0,"money":700,"countBomb":3,"countFill":3,"countBigBrush":3,"continueFill":[2]})";
}

// What a returning player has stored: art 2 started (with its thumbnail), art 4 finished, every setting made.
void storeReturningPlayer(engine::Prefs& prefs) {
    prefs.setString("level", "1");
    prefs.setString("2", startedArt2());
    prefs.setString("2.png", engine::Base64::encode(tinyPng(150)));
    prefs.setString("4", "1");
    prefs.setString("progress", startingProgress());
    prefs.setString("bonusLevel", "");
    prefs.setString("DayliTask", "9+");
    prefs.setInt("oneOpen", 1);
    prefs.setInt("openCategory", 1);
    prefs.setInt("sound", 1);
    prefs.setInt("newDay", 9);  // yesterday: the gallery pays the every-day bonus and counts the day
    prefs.setInt("oneHelp", 1);
    prefs.setInt("saveDateRate", 9);
    prefs.setInt("countDateOpenApp", 1);
    prefs.setInt("oneOpenApp", 1);
    prefs.setString("language", "English");
}

std::string textOf(const std::variant<int, std::string>& value) {
    if (const int* n = std::get_if<int>(&value)) return std::to_string(*n);
    return std::get<std::string>(value);
}

void store(engine::Prefs& prefs, const std::string& key, const std::variant<int, std::string>& value) {
    if (const int* n = std::get_if<int>(&value)) prefs.setInt(key, *n);
    else prefs.setString(key, std::get<std::string>(value));
}

// One player's session in a headless game on the small catalogue.
class Session {
public:
    Session() {
        engine::AppOptions o = testing_support::headlessOptions(dir_.path());
        o.resourcesDir = catalogue().string();
        o.date = "2026-03-10";
        o.screenWidth = 360;  // a small screen keeps the 200-odd sessions quick
        o.screenHeight = 780;
        o.language = "English";
        h_ = std::make_unique<testing_support::HeadlessApp>(o);
        registerGameScenes(h_->app().scenes());
    }

    engine::Prefs& prefs() { return h_->app().services().prefs(); }
    engine::Scene& scene() { return h_->scene(); }
    void frames(int n) { h_->frames(n); }
    void open(const std::string& name) { h_->app().scenes().loadSceneNow(name); }

    // A press and a release on a screen point.
    void tap(engine::Vec2 p) {
        h_->input().pressPointer(p);
        frames(1);
        h_->input().releasePointer();
        frames(2);
    }
    // Taps the centre of a shown interface object; false when there is none.
    bool click(std::string_view path) {
        engine::SceneObject* o = scene().findByPath(path);
        if (!o || !o->activeInHierarchy()) return false;
        tap(o->getComponent<engine::Rect>()->pixelRect().center());
        return true;
    }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::HeadlessApp> h_;
};

// Keys the session must leave exactly as they were (unless they hold the garbage).
const std::vector<std::string> kUntouched = {"2", "2.png", "4", "oneHelp"};

class Corruption : public testing::TestWithParam<std::tuple<std::string, std::size_t>> {};

TEST_P(Corruption, EveryScenePlaysAndNothingElseIsDamaged) {
    const auto& [key, kind] = GetParam();
    const Garbage& garbage = garbageKinds()[kind];
    Session s;
    storeReturningPlayer(s.prefs());
    store(s.prefs(), key, garbage.value);
    std::map<std::string, std::string> before;
    for (const std::string& k : kUntouched) before[k] = s.prefs().getString(k);
    const std::string art1Before = s.prefs().getString("1");
    const bool art1HadThumbnail = s.prefs().hasKey("1.png");

    // The level: it opens the art, or says why it cannot; either way there is a way back.
    s.open("Level");
    DataManager* data = s.scene().findWithTag("art")->getComponent<DataManager>();
    for (int i = 0; i < 150 && !data->loaded() && data->loadError().empty(); ++i) s.frames(1);
    const bool artMayBeRefused = key == "level" || key == "1" || key == "bonusLevel";
    if (!artMayBeRefused) {
        ASSERT_TRUE(data->loaded()) << data->loadError();
    }
    const bool loaded = data->loaded();
    const bool daily = !s.prefs().getString("bonusLevel").empty();
    if (loaded) {
        s.frames(30);  // the loading screen has gone
        for (float y : {510.0f, 390.0f, 270.0f})
            for (float x : {60.0f, 180.0f, 300.0f}) s.tap({x, y});
        s.frames(70);  // one more count of the percentage
        ASSERT_TRUE(s.click("Canvas/Top Panel/Menu"));
    } else {
        ASSERT_TRUE(s.click("Message Canvas/ArtMessage/Card/Menu")) << "the refused art offers no way back";
    }
    s.frames(30);
    ASSERT_EQ(s.scene().name(), "Menu");

    const std::string art1 = s.prefs().getString("1");
    if (loaded && !daily) {
        // The level saved: art 1 is started (with a thumbnail that reads) or finished.
        ASSERT_TRUE(art1 == "1" || BlockDataPP::fromJson(art1).has_value()) << "art 1 was not saved: " << art1.substr(0, 80);
        if (art1 != "1") {
            const auto png = engine::Base64::decode(s.prefs().getString("1.png"));
            EXPECT_TRUE(png && engine::Png::decode(*png)) << "art 1 was saved without a thumbnail that reads";
        }
    } else {
        // An art that could not be played (or the picture of the day) leaves art 1's stored state as it was.
        EXPECT_EQ(art1, art1Before);
        EXPECT_EQ(s.prefs().hasKey("1.png"), art1HadThumbnail);
    }

    // The gallery makes its cards and settles.
    s.frames(60);
    ASSERT_EQ(s.scene().name(), "Menu");

    // The constructor opens and saves its art.
    s.open("Constukt");
    s.frames(3);
    SettingsArt* settings = nullptr;
    s.scene().forEachObject([&](engine::SceneObject& o) {
        if (!settings) settings = o.getComponent<SettingsArt>();
    });
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->Save()) << (settings->message ? settings->message->text() : "");
    s.frames(3);
    EXPECT_EQ(s.scene().name(), "Constukt");

    // Nothing the session had no business with has changed (a thumbnail that does not read stays as it was).
    for (const std::string& k : kUntouched) EXPECT_EQ(s.prefs().getString(k), before[k]) << "key " << k << " was changed";
    const auto progress = AllProgress::fromJson(s.prefs().getString("progress"));
    ASSERT_TRUE(progress.has_value()) << "the player progress record does not read afterwards";
    if (key != "progress") {
        EXPECT_EQ(progress->money, 700);
        EXPECT_EQ(progress->countBomb, 3);
        EXPECT_EQ(progress->countFill, 3);
        EXPECT_EQ(progress->countBigBrush, 3);
        EXPECT_NE(std::find(progress->continueFill.begin(), progress->continueFill.end(), 2),
                  progress->continueFill.end())
            << "art 2 fell out of the unfinished-arts list";
    } else if (const std::string text = textOf(garbage.value); !text.empty() && !AllProgress::fromJson(text)) {
        // A player progress record that does not read is kept aside, not lost.
        EXPECT_EQ(s.prefs().getString("progress.corrupt"), text);
    }
    // The day counters are never left out of their range.
    for (const char* counter : {"countDateOpenApp", "newDay", "saveDateRate"})
        EXPECT_GE(s.prefs().getInt(counter), 0) << counter;
}

std::string caseName(const testing::TestParamInfo<Corruption::ParamType>& info) {
    std::string name = std::get<0>(info.param) + "_" + garbageKinds()[std::get<1>(info.param)].name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(KeysTimesGarbage, Corruption,
                         testing::Combine(testing::ValuesIn(keysRead()),
                                          testing::Range<std::size_t>(0, garbageKinds().size())),
                         caseName);

}  // namespace
