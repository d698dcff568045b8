/*
 * Checks the art name first, then opens and decodes the file; the first failure returns a refused
 * source carrying just the reason, so a caller tests usable() before relying on the name or the
 * image.
 */
#include "Edit/Scripts/SourceImage.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "Scripts/ArtName.h"

SourceImage SourceImage::refused(std::string reason) {
    SourceImage source;
    source.error = std::move(reason);
    return source;
}

SourceImage SourceImage::load(const std::filesystem::path& file, std::optional<std::string> name) {
    SourceImage source;
    // A given name replaces the file's stem but must pass the same check.
    source.name = name ? *name : file.stem().string();
    if (!ArtName::valid(source.name))
        return refused("The art name \"" + source.name + "\" is not a whole number: name the image like 17.png.");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refused("The image " + file.string() + " cannot be opened.");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    auto image = engine::Png::decode(bytes, &why);
    if (!image) return refused("The image " + file.string() + " is not a readable PNG (" + why + ").");
    source.image = std::move(*image);
    return source;
}
