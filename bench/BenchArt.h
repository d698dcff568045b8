// Art records and a resource folder for the whole-program benchmarks.
//
// BenchArt writes the record of a square art as the constructor would: side x
// side blocks spaced 5 x size apart around the origin with size = 1 / side
// (so the art is 5 units wide at the level's creation scale of 5), colour
// numbers 1..14 in a pattern that gives every number blocks all over the art.
// BenchResources is a temporary resource folder holding such records next to
// the game's fonts, icons and daily pictures, with an outline and a colour
// picture for each art, so the real scenes run on it; it is removed when the
// object goes.
#pragma once
#include <filesystem>
#include <string>

namespace bench {

class BenchArt {
public:
    // The JSON text of a side x side art record.
    static std::string recordText(int side);
};

class BenchResources {
public:
    BenchResources();
    ~BenchResources();
    BenchResources(const BenchResources&) = delete;
    BenchResources& operator=(const BenchResources&) = delete;

    // Adds the art `name` (a decimal number) of side x side blocks with its two pictures.
    void addArt(const std::string& name, int side);
    const std::filesystem::path& path() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace bench
