// The art capture (thumbnail and constructor images), the thumbnail reader
// and the sprite made from a texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Scripts/Data.h"
#include "Scripts/Level/Prefab/ScreenPrefab.h"
#include "Scripts/Menu/UI/GetImage.h"
#include "Scripts/Menu/UI/PPinTexture.h"
#include "engine/app/AppServices.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Png.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/HeadlessApp.h"

namespace fs = std::filesystem;
using Pixel = std::array<std::uint8_t, 4>;

namespace {

// Art 17: a red square left of its root and a blue one right of it, one unit apart.
struct TwoSquares {
    testing_support::HeadlessApp h;
    engine::SceneObject* art = nullptr;
    ScreenPrefab* screen = nullptr;

    TwoSquares() {
        h.load("Level", [this](engine::Scene& s) {
            art = &s.createObject("17");
            screen = &art->addComponent<ScreenPrefab>();
            square(s, {-1, 0, 0}, {1, 0, 0, 1});
            square(s, {1, 0, 0}, {0, 0, 1, 1}).setLayer(3);
        });
        Data::init(h.app().services().dataFolder().rootString());
        h.frames(1);
    }
    engine::SceneObject& square(engine::Scene& s, engine::Vec3 at, engine::Color color) {
        engine::SceneObject& o = s.createObject("Block", art);
        o.transform().setPosition(at);
        o.addComponent<engine::SpriteRenderer>(engine::Sprite::solidSquare(1), color);
        return o;
    }
    engine::Prefs& prefs() { return h.app().services().prefs(); }
};

Pixel at(const engine::RgbaImage& img, int x, int yFromBottom) {
    auto p = img.at(x, img.height - 1 - yFromBottom);
    return {p[0], p[1], p[2], p[3]};
}

engine::RgbaImage decodeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto img = engine::Png::decode(bytes);
    return img ? *img : engine::RgbaImage{};
}

}  // namespace

TEST(ScreenPrefab, ThumbnailOfTwoSquaresIs150By150WithTransparentCorners) {
    TwoSquares t;
    t.screen->AddScreen(false);
    ASSERT_TRUE(t.prefs().hasKey("17.png"));
    auto bytes = engine::Base64::decode(t.prefs().getString("17.png"));
    ASSERT_TRUE(bytes);
    auto img = engine::Png::decode(*bytes);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 150);
    ASSERT_EQ(img->height, 150);
    // The box is 3 x 1 units, so the width fills the picture: 50 pixels a unit, centred vertically.
    for (auto [x, y] : {std::pair{0, 0}, {149, 0}, {0, 149}, {149, 149}}) EXPECT_EQ(at(*img, x, y), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(at(*img, 25, 75), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(*img, 125, 75), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(at(*img, 75, 75), (Pixel{0, 0, 0, 0}));  // the root's own place between them is empty
    EXPECT_EQ(at(*img, 25, 120), (Pixel{0, 0, 0, 0}));  // transparent band above

    // The reader gives the same picture back.
    auto texture = PPinTexture::LoadTextureFromPreferences(t.prefs(), "17.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 150);
    EXPECT_EQ(texture->image().pixels, img->pixels);
    auto sprite = GetImage::Get(texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->region().w, 150);
    EXPECT_EQ(sprite->pivot(), (engine::Vec2{0.5f, 0.5f}));
}

TEST(ScreenPrefab, ACaptureLeavesTheArtOnLayerZeroAndRemovesItsCamera) {
    TwoSquares t;
    t.screen->AddScreen(false);
    t.h.frames(1);
    int onCaptureLayer = 0, cameras = 0;
    t.h.scene().forEachObject([&](engine::SceneObject& o) {
        onCaptureLayer += o.layer() == 8;
        cameras += o.name() == "RenderCamera";
    });
    EXPECT_EQ(onCaptureLayer, 0);
    EXPECT_EQ(cameras, 0);
    for (const auto& child : t.art->children()) EXPECT_EQ(child->layer(), 0);
}

TEST(ScreenPrefab, FileCapturesAlternateColourAndOutlineFolders) {
    TwoSquares t;
    const fs::path colour = fs::path(Data::pathImageColorConstruct) / "17.png";
    const fs::path outline = fs::path(Data::pathImageConstruct) / "17.png";
    ASSERT_TRUE(t.screen->Capture(true));
    EXPECT_TRUE(fs::exists(colour));
    EXPECT_FALSE(fs::exists(outline));
    ASSERT_TRUE(t.screen->Capture(true));
    EXPECT_TRUE(fs::exists(outline));
    fs::remove(colour);
    ASSERT_TRUE(t.screen->Capture(true));
    EXPECT_TRUE(fs::exists(colour));
    const engine::RgbaImage img = decodeFile(colour);
    EXPECT_EQ(img.width, 150);
    EXPECT_EQ(at(img, 25, 75), (Pixel{255, 0, 0, 255}));
}

TEST(ScreenPrefab, AFileCaptureOfAnArtWhoseNameIsNotANumberWritesNothing) {
    TwoSquares t;
    t.art->setName("../17");
    std::string why;
    EXPECT_FALSE(t.screen->Capture(true, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(fs::exists(fs::path(Data::pathImageColorConstruct)));
}

TEST(PPinTexture, GivesNothingForAnAbsentKeyOrAStoredTextThatIsNotAPicture) {
    testing_support::HeadlessApp h;
    engine::Prefs& prefs = h.app().services().prefs();
    const std::uint8_t notPng[] = {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'};
    prefs.setString("1.png", "");
    prefs.setString("2.png", "@@@ not base64 @@@");
    prefs.setString("3.png", engine::Base64::encode(notPng));
    prefs.setString("4.png", engine::Base64::encode(notPng).substr(0, 5));
    prefs.setInt("5.png", 42);
    for (const char* key : {"0.png", "1.png", "2.png", "3.png", "4.png", "5.png"})
        EXPECT_EQ(PPinTexture::LoadTextureFromPreferences(prefs, key), nullptr) << key;
    EXPECT_EQ(prefs.getString("2.png"), "@@@ not base64 @@@");  // left as it was
    EXPECT_FALSE(GetImage::Get(nullptr));
}

TEST(ScreenPrefab, TheCapturesOneWalkMeasuresAsCalculateBoundsAndMovesHiddenPartsToo) {
    TwoSquares t;
    engine::Scene& s = t.h.scene();
    engine::SceneObject& far = t.square(s, {6, 2, 0}, {0, 1, 0, 1});
    far.setActive(false);  // hidden: on the layer, but not measured
    engine::SceneObject& label = s.createObject("Number", &t.square(s, {0, -3, 0}, {1, 1, 0, 1}));
    label.addComponent<engine::SpriteRenderer>(engine::Sprite::solidSquare(1), engine::Color{0, 0, 0, 1});
    label.getComponent<engine::SpriteRenderer>()->setEnabled(false);  // switched off: not measured

    const engine::Bounds expected = ScreenPrefab::CalculateBounds(*t.art);
    const engine::Bounds measured = ScreenPrefab::MoveToLayerAndMeasure(*t.art, 8);
    EXPECT_EQ(measured.center, expected.center);
    EXPECT_EQ(measured.extents, expected.extents);
    EXPECT_EQ(measured.min(), (engine::Vec3{-1.5f, -3.5f, 0}));
    EXPECT_EQ(measured.max(), (engine::Vec3{1.5f, 0.5f, 0}));
    t.h.scene().forEachObject([&](engine::SceneObject& o) {
        if (o.name() != "RenderCamera") {
            EXPECT_EQ(o.layer(), 8) << o.path();
        }
    });
}

TEST(ScreenPrefab, TheThumbnailShowsTheArtAloneAndWhatItShowsNow) {
    TwoSquares t;
    engine::Scene& s = t.h.scene();
    // A green square outside the art, on the art's layer, right between the two squares.
    engine::SceneObject& outside = s.createObject("Outside");
    outside.addComponent<engine::SpriteRenderer>(engine::Sprite::solidSquare(1), engine::Color{0, 1, 0, 1});
    // The art's blue square, moved down by its parent's turn after it was last drawn.
    t.h.frames(1);
    t.art->transform().setLocalRotation(90);
    t.screen->AddScreen(false);
    auto bytes = engine::Base64::decode(t.prefs().getString("17.png"));
    ASSERT_TRUE(bytes);
    auto img = engine::Png::decode(*bytes);
    ASSERT_TRUE(img);
    // Turned a quarter to the left, the art stands 1 x 3 units: 50 pixels a unit, blue above, red below.
    EXPECT_EQ(at(*img, 75, 125), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(at(*img, 75, 25), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(*img, 75, 75), (Pixel{0, 0, 0, 0}));  // no green: it is not part of the art
}
