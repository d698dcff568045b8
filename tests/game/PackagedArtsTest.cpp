// The packaged arts and icons that ship in resources/: every record is one the level can play,
// every picture the gallery and the daily panel show is there and readable, and the gallery and
// daily numbers keep apart. The resources are made by scripts/build-arts; these tests catch a
// broken regeneration or a hand edit before a player does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "engine/platform/Json.h"
#include "engine/platform/Png.h"
#include "engine/platform/Resources.h"

namespace {

constexpr int kThumbnailSide = 150;  // the constructor's capture size
constexpr int kIconSide = 128;
constexpr int kMostColours = 14;
constexpr int kFirstDailyArt = 1001;

const engine::Resources& store() {
    static const engine::Resources resources(TESSERA_SOURCE_RESOURCES);
    return resources;
}

// "Start/Json/" -> "Start/Json": the store lists folders without the trailing separator.
std::string folderOf(const std::string& path) { return path.substr(0, path.size() - 1); }

// One packaged art: its series' folders and its name.
struct PackagedArt {
    std::string json, black, color, name;
};

std::vector<PackagedArt> artsIn(const std::string& json, const std::string& black, const std::string& color) {
    std::vector<PackagedArt> arts;
    for (const auto& asset : store().listTexts(folderOf(json))) arts.push_back({json, black, color, asset.name});
    return arts;
}

std::vector<PackagedArt> galleryArts() { return artsIn(Data::pathJsonGame, Data::pathImageBlack, Data::pathImageFill); }
std::vector<PackagedArt> dailyArts() { return artsIn(Data::jsonPathDailyTask, Data::blackPathDailyTask, "DailyTask/ImageColor/"); }

std::vector<PackagedArt> allArts() {
    auto arts = galleryArts();
    for (auto& art : dailyArts()) arts.push_back(std::move(art));
    return arts;
}

std::vector<int> numbersOf(const std::vector<PackagedArt>& arts) {
    std::vector<int> numbers;
    for (const auto& art : arts) numbers.push_back(ArtName::number(art.name).value_or(-1));
    return numbers;
}

std::optional<engine::RgbaImage> texture(const std::string& path, std::string* error) {
    const auto bytes = store().loadPngBytes(path);
    if (!bytes) {
        *error = "missing";
        return std::nullopt;
    }
    return engine::Png::decode(*bytes, error);
}

// Share of the picture's opaque pixels that satisfy `keep`.
template <class Keep>
double shareOfOpaque(const engine::RgbaImage& image, Keep keep) {
    std::size_t opaque = 0, kept = 0;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        if (image.pixels[i + 3] != 255) continue;
        ++opaque;
        if (keep(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2])) ++kept;
    }
    return opaque ? static_cast<double>(kept) / opaque : 0;
}

bool isPaletteColour(const BlockDataCollection& record, int r, int g, int b) {
    const auto near = [](float channel, int value) { return std::abs(std::lround(channel * 255) - value) <= 1; };
    return std::any_of(record.col.begin(), record.col.end(), [&](const ColorEntry& c) {
        return near(c.Color.r, r) && near(c.Color.g, g) && near(c.Color.b, b);
    });
}

bool hasOpaquePixel(const engine::RgbaImage& image) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 0) return true;
    return false;
}

}  // namespace

TEST(PackagedArts, GalleryAndDailyArtsAreNumberedApart) {
    const auto gallery = numbersOf(galleryArts());
    const auto daily = numbersOf(dailyArts());
    ASSERT_GE(gallery.size(), 120u);
    ASSERT_GE(daily.size(), 31u);

    // Gallery arts 1, 2, 3, ... without gaps; daily arts 1001, 1002, ... in the order the daily panel takes them.
    for (std::size_t i = 0; i < gallery.size(); ++i) EXPECT_EQ(gallery[i], static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < daily.size(); ++i) EXPECT_EQ(daily[i], kFirstDailyArt + static_cast<int>(i));
    EXPECT_LT(gallery.back(), daily.front()) << "a daily art's stored state would meet a gallery art's";
}

TEST(PackagedArts, EveryRecordIsOneTheLevelCanPlay) {
    for (const auto& art : allArts()) {
        SCOPED_TRACE(art.json + art.name);
        const auto text = store().loadText(art.json + art.name);
        ASSERT_TRUE(text);
        std::string error;
        const auto record = BlockDataCollection::fromJson(*text, &error);
        ASSERT_TRUE(record) << error;

        // The palette numbers its buttons by position, the blocks take colours by key: keys 1..k in order.
        ASSERT_FALSE(record->col.empty());
        EXPECT_LE(record->col.size(), static_cast<std::size_t>(kMostColours));
        for (std::size_t i = 0; i < record->col.size(); ++i) {
            EXPECT_EQ(record->col[i].Key, static_cast<int>(i) + 1);
            EXPECT_EQ(record->col[i].Color.a, 1.0f);
        }

        // Every block has a colour, no colour is left without blocks, no two blocks share a cell.
        ASSERT_FALSE(record->blocks.empty());
        EXPECT_GT(record->size, 0.0f);
        std::vector<int> blocksOfColour(record->col.size() + 1, 0);
        std::set<std::pair<long, long>> cells;
        for (const auto& block : record->blocks) {
            ASSERT_GE(block.num, 1);
            ASSERT_LE(block.num, static_cast<int>(record->col.size()));
            ++blocksOfColour[block.num];
            EXPECT_FALSE(block.fill);
            cells.insert({std::lround(2 * block.x / record->size), std::lround(2 * block.y / record->size)});
        }
        EXPECT_EQ(std::count(blocksOfColour.begin() + 1, blocksOfColour.end(), 0), 0);
        EXPECT_EQ(cells.size(), record->blocks.size());

        // Untouched, nothing started; the flags follow the art number as the constructor sets them.
        const int number = ArtName::number(art.name).value_or(-1);
        EXPECT_EQ(record->procent, 0);
        EXPECT_EQ(record->mon, number % 2 == 0 && number % 4 != 0 ? 1 : 0);
        EXPECT_EQ(record->ads, number % 4 == 0 ? 1 : 0);
    }
}

TEST(PackagedArts, EveryArtHasItsOutlineAndColourPicture) {
    for (const auto& art : allArts()) {
        for (const auto& folder : {art.black, art.color}) {
            SCOPED_TRACE(folder + art.name);
            std::string error;
            const auto image = texture(folder + art.name, &error);
            ASSERT_TRUE(image) << error;
            EXPECT_EQ(image->width, kThumbnailSide);
            EXPECT_EQ(image->height, kThumbnailSide);
            EXPECT_TRUE(hasOpaquePixel(*image)) << "the picture is empty";
        }
        EXPECT_NE(store().loadPngBytes(art.black + art.name), store().loadPngBytes(art.color + art.name))
            << art.name << ": the outline is the colour picture";
    }
}

TEST(PackagedArts, ColourPictureShowsTheRecordsPaletteAndTheOutlineIsGrey) {
    // The gallery shows these pictures for a finished and an untouched art: they must be of this art.
    for (const auto& art : allArts()) {
        SCOPED_TRACE(art.json + art.name);
        const auto record = BlockDataCollection::fromJson(store().loadText(art.json + art.name).value_or(""));
        ASSERT_TRUE(record);
        std::string error;
        const auto color = texture(art.color + art.name, &error);
        const auto black = texture(art.black + art.name, &error);
        ASSERT_TRUE(color && black) << error;
        EXPECT_GE(shareOfOpaque(*color, [&](int r, int g, int b) { return isPaletteColour(*record, r, g, b); }), 0.95);
        EXPECT_GE(shareOfOpaque(*black, [](int r, int g, int b) { return r == g && g == b; }), 0.95);
    }
}

TEST(PackagedArts, NewestReleaseStartsAtAGalleryArt) {
    const auto text = store().loadText("Start/newest");
    ASSERT_TRUE(text);
    std::string error;
    const auto doc = engine::JsonDocument::parse(*text, &error);
    ASSERT_TRUE(doc) << error;
    const auto first = doc->root()["numOneNewImage"].getInt();
    ASSERT_TRUE(first) << "numOneNewImage is missing or not a whole number";

    // The gallery lists the newest arts from this number up; the older ones come first in the catalogue.
    const auto gallery = numbersOf(galleryArts());
    EXPECT_GT(*first, 1);
    EXPECT_TRUE(std::find(gallery.begin(), gallery.end(), *first) != gallery.end())
        << "no gallery art " << *first;
}

TEST(PackagedArts, IconsAreSquareWithATransparentBackground) {
    for (const char* name : {"bomb", "brush", "fill", "search", "lock", "ad", "coin", "star", "sound_on",
                             "sound_off", "menu", "restart", "settings", "close", "back", "check"}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto image = texture(std::string("ui/") + name, &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, kIconSide);
        EXPECT_EQ(image->height, kIconSide);
        EXPECT_EQ(image->at(0, 0)[3], 0) << "the corner is not transparent";
        EXPECT_TRUE(hasOpaquePixel(*image));
    }
}

TEST(PackagedArts, SourcesNameEveryPackagedFile) {
    std::ifstream in(store().root() / "SOURCES");
    ASSERT_TRUE(in) << "resources/SOURCES is missing";
    std::set<std::string> listed;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string file, picture, source, licence;
        std::getline(fields, file, '\t');
        std::getline(fields, picture, '\t');
        std::getline(fields, source, '\t');
        std::getline(fields, licence, '\t');
        EXPECT_FALSE(source.empty()) << file;
        EXPECT_FALSE(licence.empty()) << file;
        listed.insert(file);
    }
    for (const auto& art : allArts()) EXPECT_TRUE(listed.count(art.json + art.name + ".json")) << art.json + art.name;
}
