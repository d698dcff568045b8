/*
 * Reads JSON by letting simdjson fill a tape that the document owns and handing out handles that
 * point into it, and writes JSON by appending to one string. Parsing goes through one parser per
 * thread, but each result gets its own buffers, so a later parse leaves earlier documents intact.
 * Reads into a caller's variable check the whole value before storing it. On the writing side,
 * every value and key first passes through beforeValue(), which decides about the comma from a
 * stack of open containers; begin and end calls must therefore be paired, and each key followed by
 * one value.
 */
#include "engine/platform/Json.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace engine {

namespace dom = simdjson::dom;

static_assert(simdjson::SIMDJSON_VERSION_MAJOR >= 1 && simdjson::SIMDJSON_VERSION_MAJOR <= 3,
              "JsonValue reads simdjson's tape layout; check it against a new major version");

namespace {

// The parser keeps its working buffers between parses; one per thread.
dom::parser& threadParser() {
    thread_local dom::parser parser;
    return parser;
}

}  // namespace

// ---- JsonValue -------------------------------------------------------------

JsonValue JsonValue::operator[](std::string_view key) const {
    // A linear scan, so a lookup costs a walk over the members before the match. For anything but
    // an object members() is empty and the missing value below is returned, which lets lookups be
    // chained.
    for (const JsonMember& m : members())
        if (m.key == key) return m.value;
    return {};
}

std::size_t JsonValue::size() const {
    if (!isArray() && !isObject()) return 0;
    constexpr std::uint32_t saturated = 0xFFFFFF;  // the tape's count field saturates
    const auto count = static_cast<std::uint32_t>((word() >> 32) & saturated);
    // A field of 0xFFFFFF means 16777215 elements or more, so that exact value can't be trusted
    // and the elements are counted one by one below. Nested containers are stepped over whole and
    // add one each.
    if (count < saturated) return count;
    std::size_t n = 0;
    if (isArray())
        for (auto it = items().begin(), end = items().end(); it != end; ++it) ++n;
    else
        for (auto it = members().begin(), end = members().end(); it != end; ++it) ++n;
    return n;
}

// The float that a number written as a float's shortest text stands for. The
// parser gives the nearest double; rounding that to float is right except when
// the double lies exactly halfway between two floats (7.038531e-26 is one such
// text), where the tie could go the wrong way. Then the float whose own
// shortest text reads back as the same double is the one that was written.
float JsonValue::floatOf(double d) {
    const float f = static_cast<float>(d);
    // Either the float is exact or d is beyond the float range and became infinite, which
    // read(float&) then refuses.
    if (static_cast<double>(f) == d || !std::isfinite(f)) return f;
    const float other = std::nextafter(f, d > static_cast<double>(f) ? INFINITY : -INFINITY);
    // The sum of two neighbouring floats is exact in double, so this equality detects a true tie.
    // For 0.1 the double lies off the midpoint and the ordinary rounding stands.
    if ((static_cast<double>(f) + static_cast<double>(other)) / 2 != d) return f;
    for (float candidate : {f, other}) {
        char buf[32];
        const auto written = std::to_chars(buf, buf + sizeof buf, candidate);
        double back = 0;
        std::from_chars(buf, written.ptr, back);
        if (back == d) return candidate;
    }
    return f;
}

bool JsonValue::read(float& out) const {
    if (isAbsent()) return out = 0, true;
    const auto v = getDouble();
    if (!v) return false;
    const float f = floatOf(*v);
    // Checked after narrowing: 1e39 is a finite double but an infinite float, so it fails here
    // with `out` untouched.
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

bool JsonValue::read(std::string& out) const {
    if (isAbsent()) return out.clear(), true;
    const auto v = getString();
    if (!v) return false;
    out.assign(*v);
    return true;
}

bool JsonValue::read(std::vector<std::int32_t>& out) const {
    if (isAbsent()) return out.clear(), true;
    if (!isArray()) return false;
    // Filled aside and moved into `out` at the end, so a bad element halfway leaves the caller's
    // vector as it was.
    std::vector<std::int32_t> values;
    values.reserve(size());
    for (JsonValue item : items()) {
        std::int32_t v;
        // read() alone would take a null element as 0; the extra test makes [1,null] fail.
        if (item.isAbsent() || !item.read(v)) return false;
        values.push_back(v);
    }
    out = std::move(values);
    return true;
}

// ---- JsonDocument ----------------------------------------------------------

struct JsonDocument::Impl {
    dom::document doc;
};

JsonDocument::JsonDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because Impl is complete only in this source file. A moved-from document holds no
// Impl, so root() must not be called on it.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

std::optional<JsonDocument> JsonDocument::parse(std::string_view text, std::string* error) {
    try {
        auto impl = std::make_unique<Impl>();
        // The last argument lets the parser grow its buffers and copy the text into a padded one,
        // so the caller's text needs no padding after its end.
        auto result = threadParser().parse_into_document(impl->doc, text.data(), text.size(), true);
        if (result.error()) {
            if (error) *error = simdjson::error_message(result.error());
            return std::nullopt;
        }
        // The root value sits at tape position 1, after the root word 'r'.
        if (static_cast<char>(impl->doc.tape[0] >> 56) != 'r') {
            if (error) *error = "unexpected layout of the parsed JSON";
            return std::nullopt;
        }
        return JsonDocument(std::move(impl));
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory while parsing JSON";
    } catch (...) {
        if (error) *error = "unexpected failure while parsing JSON";
    }
    return std::nullopt;
}

void JsonDocument::releaseParserBuffers() { threadParser() = dom::parser{}; }

std::size_t JsonDocument::parserCapacity() { return threadParser().capacity(); }

JsonValue JsonDocument::root() const {
    return JsonValue(impl_->doc.tape.get(), reinterpret_cast<const char*>(impl_->doc.string_buf.get()), 1);
}

// ---- JsonWriter ------------------------------------------------------------

void JsonWriter::beforeValue() {
    // The comma was already settled when the key was written. In {"a":1,"b":2} key("a") marks the
    // object as filled, its value clears this flag, and key("b") then writes the comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasElement_.empty()) {
        if (hasElement_.back()) out_.push_back(',');
        hasElement_.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    // Must run before the push below, since it marks the parent as filled; afterwards the top
    // entry belongs to the new object.
    beforeValue();
    out_.push_back('{');
    hasElement_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_.push_back('}');
    if (!hasElement_.empty()) hasElement_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    out_.push_back('[');
    hasElement_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_.push_back(']');
    if (!hasElement_.empty()) hasElement_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // Places the comma for the whole member; afterKey_ is set last so that the value follows the
    // colon directly.
    beforeValue();
    appendEscaped(name);
    out_.push_back(':');
    afterKey_ = true;
    return *this;
}

namespace {

template <class T>
void appendNumber(std::string& out, T v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc{}) {
        out += "null";
        return;
    }
    out.append(buf, end);
}

template <class F>
void appendFloating(std::string& out, F v) {
    // to_chars would write "inf" or "nan" here, which JSON doesn't allow.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (v == 0) v = 0;  // -0 reads back as 0 either way; write "0"
    char buf[64];
    std::to_chars_result written = std::to_chars(buf, buf + sizeof buf, v);
    // The shortest form of a large whole number can be plain digits
    // ("18446744073709552000"); the reader refuses integers of 2^64 and more,
    // or below -2^63, so those (and a few smaller ones, to keep the test
    // simple) are written with an exponent, which it reads as a double.
    const std::string_view text(buf, static_cast<std::size_t>(written.ptr - buf));
    const bool negative = text.front() == '-';
    // 2^64 has 20 digits and 2^63 has 19, so up to 19 digits without a sign, or 18 after a minus,
    // are sure to fit the reader's integers. Longer plain forms are redone with an exponent.
    const std::size_t digits = text.size() - negative;
    if (written.ec == std::errc{} && text.find_first_of(".e") == std::string_view::npos &&
        digits > (negative ? 18u : 19u))
        written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    if (written.ec != std::errc{}) {
        out += "null";
        return;
    }
    out.append(buf, written.ptr);
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not valid.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n;
    std::uint32_t cp;
    if (c < 0x80) return 1;
    // Lead bytes C0 and C1 could only begin overlong forms, and those above F4 only code points
    // past 10FFFF, so they fall through to 0.
    if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
    else return 0;
    if (i + n > s.size()) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts with cp = 2, becomes 0x82 and then
    // 0x20AC.
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;  // overlong or too large
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;                                          // surrogates
    return n;
}

}  // namespace

void JsonWriter::appendEscaped(std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    out_.push_back('"');
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t n = utf8SequenceLength(s, i);
            if (n == 0) {
                out_ += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not valid UTF-8
                // Moves on by one byte, so valid text after a broken sequence survives: E2 82 41
                // gives two replacement characters and then "A".
                ++i;
            } else {
                out_.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            case '\b': out_ += "\\b"; break;
            case '\f': out_ += "\\f"; break;
            default:
                if (c < 0x20) {
                    out_ += "\\u00";
                    out_.push_back(hex[c >> 4]);
                    out_.push_back(hex[c & 0xF]);
                } else {
                    out_.push_back(static_cast<char>(c));
                }
        }
        ++i;
    }
    out_.push_back('"');
}

JsonWriter& JsonWriter::value(std::int32_t v) {
    beforeValue();
    appendNumber(out_, v);
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t v) {
    beforeValue();
    appendNumber(out_, v);
    return *this;
}

JsonWriter& JsonWriter::value(std::uint64_t v) {
    beforeValue();
    appendNumber(out_, v);
    return *this;
}

JsonWriter& JsonWriter::value(float v) {
    beforeValue();
    // Kept as a float: widened to double, 0.6f would come out as 0.6000000238418579.
    appendFloating(out_, v);
    return *this;
}

JsonWriter& JsonWriter::value(double v) {
    beforeValue();
    appendFloating(out_, v);
    return *this;
}

JsonWriter& JsonWriter::value(bool v) {
    beforeValue();
    out_ += v ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view v) {
    beforeValue();
    appendEscaped(v);
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::raw(std::string_view json) {
    beforeValue();
    // Copied unchecked and unescaped, so it must be one complete value or the surrounding text
    // stops being valid JSON.
    out_.append(json);
    return *this;
}

std::string JsonWriter::formatFloat(float v) {
    std::string s;
    appendFloating(s, v);
    return s;
}

std::string JsonWriter::formatDouble(double v) {
    std::string s;
    appendFloating(s, v);
    return s;
}

}  // namespace engine
