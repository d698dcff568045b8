// Laid-out world texts shared by every label that shows the same string.
//
// What it must do: give each label the layout of its string in an atlas, laid out once however
// many labels show it (an art's 65,536 numbers are a dozen strings), and free a layout once no
// label holds it, so a scene whose texts keep changing does not pile up layouts. What it
// assumes: every acquire is matched by one release with the same atlas and string. How it
// works: a table per atlas from string to layout and a count of holders; the table's nodes never
// move, so a holder keeps a plain reference until it releases. Each layout sits in an entry with
// its count, so a release is a decrement through the reference (hiding an art's numbers gives
// back 65,536 holds); only the last one looks its string up to free the entry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/TextLayout.h"

namespace engine {

class Font;

class TextLayoutCache {
public:
    // The shared layout of `text` in `atlas`, laid out by `font` on first use; the caller holds it until release.
    const TextLayout& acquire(const Font& font, GlyphAtlas& atlas, std::string_view text);
    // Gives back one hold on a layout acquire returned; the last hold frees it.
    void release(const TextLayout& layout);
    // How many distinct layouts are held.
    std::size_t size() const;

private:
    // A shared layout and what its release needs: the count, the atlas and the string it is filed under.
    struct Entry : TextLayout {
        std::uint32_t holders = 0;
        const GlyphAtlas* filedIn = nullptr;
        const std::string* text = nullptr;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
    std::unordered_map<const GlyphAtlas*, Table> tables_;
};

}  // namespace engine
