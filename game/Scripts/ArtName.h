// ArtName: an art's name is its art number in decimal ("17"). Only such names
// are used in resource paths, file paths and the unfinished-arts list.
#pragma once
#include <charconv>
#include <optional>
#include <string_view>

struct ArtName {
    // Whether the name is a decimal integer (an optional minus, then digits only).
    static bool valid(std::string_view name) { return number(name).has_value(); }
    // The art number, or none when the name is not a decimal integer.
    static std::optional<int> number(std::string_view name) {
        if (name.empty() || name.size() > 10) return std::nullopt;
        int n = 0;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
        if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
        return n;
    }
};
