// Shared by the constructor's tests: a source image drawn in code, and the
// "Constukt" scene built from it in a headless App.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Edit/Scripts/Pixels/ConvertPixel.h"
#include "Edit/Scripts/Pixels/GetPixels.h"
#include "Edit/Scripts/SettingsArt.h"
#include "Edit/Scripts/SourceImage.h"
#include "Scenes/ConstuktScene.h"
#include "Scripts/Block.h"
#include "Scripts/Data.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Png.h"
#include "engine/ui/Text.h"
#include "support/HeadlessApp.h"

namespace constructor_test {

// A transparent image of w x h pixels.
inline engine::RgbaImage blankImage(int w, int h) {
    engine::RgbaImage img;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return img;
}

// Sets the pixel at (x, y), y counted from the bottom row as the constructor samples.
inline void paint(engine::RgbaImage& img, int x, int y, std::array<std::uint8_t, 4> rgba) {
    const std::size_t at = (static_cast<std::size_t>(img.height - 1 - y) * img.width + x) * 4;
    for (int k = 0; k < 4; ++k) img.pixels[at + k] = rgba[k];
}

// 60 x 40, opaque only at the sampled pixels (i * 6, j * 6): red in even columns, white in odd ones.
// A builder that sampled any other pixel would find nothing there.
inline engine::RgbaImage sampledGrid() {
    engine::RgbaImage img = blankImage(60, 40);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 6; ++j)
            paint(img, i * 6, j * 6, i % 2 == 0 ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                                                : std::array<std::uint8_t, 4>{255, 255, 255, 255});
    return img;
}

inline SourceImage source(engine::RgbaImage img, std::string name = "6") {
    SourceImage s;
    s.name = std::move(name);
    s.image = std::move(img);
    return s;
}

inline void resetSettings() {
    Data::maxNumbers = 14;
    Data::maxStepPixels = 6;
    Data::h = 8;
    Data::s = 2;
    Data::v = 2;
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readText(const std::filesystem::path& file) {
    const auto bytes = readBytes(file);
    return {bytes.begin(), bytes.end()};
}

// A headless run on a small screen: the frames draw quickly.
inline engine::AppOptions smallScreen() {
    engine::AppOptions o;
    o.headless = true;
    o.inMemoryPrefs = true;
    o.scriptedAds = true;
    o.screenWidth = 216;
    o.screenHeight = 468;
    return o;
}

// The constructor scene of one source image, two frames in (the first build has run).
struct ConstructorScene {
    testing_support::HeadlessApp h{smallScreen()};
    engine::SceneObject* art = nullptr;
    SettingsArt* settings = nullptr;

    explicit ConstructorScene(const SourceImage& src) {
        h.load("Constukt", [&src](engine::Scene& s) { buildConstuktSceneFrom(s, src); });
        h.frames(2);
        art = h.scene().find(src.name.empty() ? "Art" : src.name);
        if (auto* panel = h.scene().findByPath("Canvas/SettingsPanel")) settings = panel->getComponent<SettingsArt>();
    }
    std::vector<Block*> blocks() const {
        std::vector<Block*> out;
        for (const auto& c : art->children()) out.push_back(c->getComponent<Block>());
        return out;
    }
    // Applies the settings typed into the panel and waits out the rebuild's delay.
    void apply() {
        settings->UpdateImage();
        h.frames(20);
    }
    std::string message() const { return settings->message->text(); }
    std::filesystem::path saved(const std::string& file) const { return h.dataDir() / "MySave" / file; }
};

}  // namespace constructor_test
