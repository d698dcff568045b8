#include "Scripts/Save/GamesData/ColorEntry.h"

#include "engine/platform/Json.h"

namespace {

std::optional<ColorEntry> fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<ColorEntry> ColorEntry::fromJson(std::string_view text, std::string* error) {
    auto doc = engine::JsonDocument::parse(text, error);
    if (!doc) return std::nullopt;
    return fromJsonValue(doc->root(), error);
}

std::optional<ColorEntry> ColorEntry::fromJsonValue(const engine::JsonValue& value, std::string* error) {
    if (!value.isObject()) return fail(error, "colour entry is not an object");
    ColorEntry entry;
    if (!value["Key"].read(entry.Key)) return fail(error, "colour entry: \"Key\" is not a 32-bit integer");
    const engine::JsonValue color = value["Color"];
    if (!color.isAbsent()) {
        if (!color.isObject()) return fail(error, "colour entry: \"Color\" is not an object");
        if (!color["r"].read(entry.Color.r) || !color["g"].read(entry.Color.g) || !color["b"].read(entry.Color.b) ||
            !color["a"].read(entry.Color.a))
            return fail(error, "colour entry: a channel of \"Color\" is not a finite number");
    }
    return entry;
}

void ColorEntry::writeJson(engine::JsonWriter& out) const {
    out.beginObject();
    out.key("Key").value(Key);
    out.key("Color").beginObject();
    out.key("r").value(Color.r);
    out.key("g").value(Color.g);
    out.key("b").value(Color.b);
    out.key("a").value(Color.a);
    out.endObject();
    out.endObject();
}

std::string ColorEntry::toJson() const {
    engine::JsonWriter out;
    writeJson(out);
    return out.take();
}
