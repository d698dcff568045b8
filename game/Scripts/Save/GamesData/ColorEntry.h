// One palette entry of an art record: a colour number and its colour.
//
// JSON: {"Key":<int>,"Color":{"r":<float>,"g":<float>,"b":<float>,"a":<float>}}.
// Missing keys read as 0. A key of the wrong type, an integer outside 32 bits
// or a colour channel that is not a finite float fails the read. Channel values
// are kept as written (not clamped): drawing clamps them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class JsonPull;
class JsonWriter;
}  // namespace engine

struct ColorEntry {
    int Key = 0;
    engine::Color Color{0, 0, 0, 0};

    static std::optional<ColorEntry> fromJson(std::string_view text, std::string* error = nullptr);
    std::string toJson() const;

    // Reads the entry under the reader's cursor (used by the art record), passing over all of it
    // even when it fails. A repeated key counts at its first place.
    static std::optional<ColorEntry> read(engine::JsonPull& in, std::string* error = nullptr);
    void writeJson(engine::JsonWriter& out) const;

    friend bool operator==(const ColorEntry&, const ColorEntry&) = default;
};
