/*
 * Reads and writes one palette entry, pulling members straight from the text in the order written.
 * The entry's own loop handles the outer keys and hands the nested colour object to a channel loop
 * on the same cursor. Both loops run until their object has no more keys, even after a failure,
 * because the caller goes on reading from where the cursor is left.
 */
#include "Scripts/Save/GamesData/ColorEntry.h"

#include "engine/platform/Json.h"
#include "engine/platform/JsonPull.h"

namespace {

std::optional<ColorEntry> fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<ColorEntry> ColorEntry::fromJson(std::string_view text, std::string* error) {
    return engine::JsonPull::readText(text, error, [](engine::JsonPull& in, std::string* why) { return read(in, why); });
}

namespace {

// Reads the channels of "Color" (the first of each name counts); false when one is not a finite number.
bool readChannels(engine::JsonPull& in, engine::Color& colour) {
    bool ok = true;
    bool seen[4] = {};
    while (const auto key = in.nextKey()) {
        float* channels[4] = {&colour.r, &colour.g, &colour.b, &colour.a};
        const std::string_view names[4] = {"r", "g", "b", "a"};
        // `at` ends as the channel's index, 2 for "b", or as 4 for a name that is not a channel.
        int at = 0;
        while (at < 4 && names[at] != *key) ++at;
        // After a bad channel the rest are skipped rather than read, so a later good one cannot
        // turn `ok` back to true.
        if (at == 4 || seen[at] || !ok) {
            in.skip();
            continue;
        }
        seen[at] = true;
        ok = in.read(*channels[at]);
    }
    return ok;
}

}  // namespace

std::optional<ColorEntry> ColorEntry::read(engine::JsonPull& in, std::string* error) {
    if (!in.enterObject()) {
        // The value is passed over before failing, so the cursor does not stay on it.
        in.skip();
        return fail(error, "colour entry is not an object");
    }
    ColorEntry entry;
    bool seenKey = false, seenColor = false;
    // Reasons are held until the loop ends and "Key" is reported first, so an entry with both
    // members wrong gives the same message in whichever order they were written.
    const char* keyError = nullptr;
    const char* colorError = nullptr;
    while (const auto key = in.nextKey()) {
        if (*key == "Key" && !seenKey) {
            // Set before the read, so a wrong first value is final: {"Key":"a","Key":5} fails
            // instead of taking the 5.
            seenKey = true;
            if (!in.read(entry.Key)) keyError = "colour entry: \"Key\" is not a 32-bit integer";
        } else if (*key == "Color" && !seenColor) {
            seenColor = true;
            const engine::JsonValue::Kind kind = in.kind();
            // Null is handled before entering the object, since it would otherwise be refused; the
            // colour then keeps its default of four zeros.
            if (kind == engine::JsonValue::Kind::Null) in.skip();
            else if (!in.enterObject()) {
                in.skip();
                colorError = "colour entry: \"Color\" is not an object";
            } else if (!readChannels(in, entry.Color)) {
                colorError = "colour entry: a channel of \"Color\" is not a finite number";
            }
        } else {
            in.skip();
        }
    }
    if (keyError) return fail(error, keyError);
    if (colorError) return fail(error, colorError);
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
