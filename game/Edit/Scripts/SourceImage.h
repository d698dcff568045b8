// SourceImage: the picture the constructor turns into an art, and the art name it gives.
//
// What it does: reads a PNG file into RGBA pixels and names the art: after
// the file (its name without ".png", as "17.png" gives "17") or as given.
// What it assumes: the file comes from outside (the command line), so it may
// be missing, not a PNG, or badly named.
// How it works: a value that either holds the image and a decimal art name,
// or says in `error`, in a sentence for the player, why it cannot be used.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Png.h"

struct SourceImage {
    std::string name;
    engine::RgbaImage image;
    std::string error;

    // Whether the image was read and the name is a decimal integer.
    bool usable() const { return error.empty(); }

    // Reads `file`; the art name is `name` when given, else the file's name without its extension.
    static SourceImage load(const std::filesystem::path& file, std::optional<std::string> name = std::nullopt);
    // A source that cannot be used, with the reason.
    static SourceImage refused(std::string reason);
};
