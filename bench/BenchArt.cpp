/*
 * Generates the art the benchmarks run on and the folder that holds it. The constructor lays out a
 * fresh temporary folder and copies the shared resources in; each addArt call then writes one
 * record and its grey and coloured pictures under the same name. Failed writes throw, so a run
 * does not go on with half an art.
 */
#include "bench/BenchArt.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "engine/platform/Png.h"

namespace bench {
namespace fs = std::filesystem;

std::string BenchArt::recordText(int side) {
    BlockDataCollection art;
    art.size = 1.0f / static_cast<float>(side);
    for (int k = 1; k <= 14; ++k)
        art.col.push_back({k, {k / 14.0f, 1.0f - k / 14.0f, 0.37f, 1.0f}});
    // Blocks sit at cell centres: side 4 gives step 1.25 and origin -1.875, so x runs -1.875,
    // -0.625, 0.625, 1.875 and y runs the same values downwards.
    const double step = 5.0 / side, origin = -2.5 + step * 0.5;
    art.blocks.reserve(static_cast<std::size_t>(side) * side);
    // 17 and 14 share no factor, so any 14 neighbours in a row carry all 14 numbers; row 0 starts
    // 1, 4, 7.
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            art.blocks.push_back({origin + column * step, -origin - row * step, 1 + (row * 31 + column * 17) % 14,
                                  false});
    return art.toJson();
}

namespace {

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    // A failed open also leaves the stream failed, so this check covers it too.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A 150 x 150 picture, flat grey or in colour, like the packaged ones.
void writePicture(const fs::path& file, bool colour) {
    engine::RgbaImage image{150, 150, std::vector<std::uint8_t>(150 * 150 * 4)};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        // i / 4 is the pixel index, so v follows the column from 50 to 199 and fits a byte.
        const auto v = static_cast<std::uint8_t>((i / 4) % 150 + 50);
        image.pixels[i] = v;
        image.pixels[i + 1] = colour ? static_cast<std::uint8_t>(255 - v) : v;
        image.pixels[i + 2] = colour ? 90 : v;
        image.pixels[i + 3] = 255;
    }
    fs::create_directories(file.parent_path());
    std::string why;
    if (!engine::Png::writeFile(file.string(), image, &why)) throw std::runtime_error(why);
}

}  // namespace

BenchResources::BenchResources() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("tessera-bench-" + std::to_string(rd()) + std::to_string(rd()));
    const fs::path source = TESSERA_SOURCE_RESOURCES;
    // Also creates root_ and Start, which the copies below need.
    fs::create_directories(root_ / "Start" / "Json");
    for (const char* folder : {"fonts", "ui", "DailyTask", "Constructor"})
        fs::copy(source / folder, root_ / folder, fs::copy_options::recursive);
    fs::copy_file(source / "Start" / "newest.json", root_ / "Start" / "newest.json");
}

BenchResources::~BenchResources() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void BenchResources::addArt(const std::string& name, int side) {
    writeText(root_ / "Start" / "Json" / (name + ".json"), BenchArt::recordText(side));
    writePicture(root_ / "Start" / "ImageBlack" / (name + ".png"), false);
    writePicture(root_ / "Start" / "ImageColor" / (name + ".png"), true);
}

}  // namespace bench
