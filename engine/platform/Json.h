// JSON reading and writing for plain records.
//
// What it must do: parse record texts of up to a few megabytes in a few
// milliseconds, report malformed text to the caller (never crash, never let an
// exception escape), and write records back with their keys in the order the
// caller gives, without whitespace, floats in their shortest round-trip form.
//
// How it works: reading uses simdjson's DOM parser, which validates the text
// and lays it out as a "tape", one 64-bit word per value (its type in the top
// byte), numbers in the word after, strings in a side buffer as a 32-bit length
// and the bytes, arrays and objects as a start word holding the position after
// their end and their element count. `JsonDocument` owns one parsed document;
// `JsonValue` is a small read-only view of one tape position (a copyable handle,
// valid while its document lives). The accessors read the tape directly and are
// inline, so walking a record of 65536 blocks costs little next to the parse.
// Looking up a key that is absent gives a "missing" value whose accessors
// return their defaults, so record readers can chain lookups without checks.
// Writing is a small hand-written `JsonWriter` that appends to one string.
// The parser keeps its working buffers for the next parse (one parser per
// thread); a caller done with a very large record can give them back.
// Game code includes only this header, never the parser's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

class JsonValue {
public:
    enum class Kind : std::uint8_t { Missing, Null, Bool, Integer, Double, String, Array, Object };

    class ArrayIterator;
    class ObjectIterator;
    struct ArrayRange;
    struct ObjectRange;

    // A missing value.
    JsonValue() = default;

    Kind kind() const;
    bool isMissing() const { return tape_ == nullptr; }
    bool isNull() const { return type() == 'n'; }
    // Missing or null: the value record readers treat as "not given".
    bool isAbsent() const { return tape_ == nullptr || type() == 'n'; }
    bool isBool() const { return type() == 't' || type() == 'f'; }
    bool isInteger() const { return type() == 'l' || type() == 'u'; }
    bool isNumber() const { return isInteger() || type() == 'd'; }
    bool isString() const { return type() == '"'; }
    bool isArray() const { return type() == '['; }
    bool isObject() const { return type() == '{'; }

    // The member named `key` of an object (the first, if repeated); missing when
    // absent or when this is not an object.
    JsonValue operator[](std::string_view key) const;
    // Elements of an array, or members of an object; 0 for anything else.
    std::size_t size() const;

    // Exact accessors: a value only when this is of the right kind (and fits).
    std::optional<std::int64_t> getInt() const;  // integers in the int64 range
    std::optional<double> getDouble() const;     // any number
    std::optional<bool> getBool() const;
    std::optional<std::string_view> getString() const;  // valid while the document lives

    // Lenient accessors: the fallback when the value is missing or of another kind.
    std::int64_t asInt(std::int64_t fallback = 0) const { return getInt().value_or(fallback); }
    double asDouble(double fallback = 0) const { return getDouble().value_or(fallback); }
    bool asBool(bool fallback = false) const { return getBool().value_or(fallback); }
    std::string_view asString(std::string_view fallback = {}) const { return getString().value_or(fallback); }

    // Record-field reads. Missing or null stores the type's zero and succeeds; the
    // right kind stores the value and succeeds; a wrong kind, or a number outside
    // the target's range (or not finite as a float), leaves `out` alone and fails.
    bool read(std::int32_t& out) const;
    bool read(std::int64_t& out) const;
    bool read(float& out) const;  // integers are accepted as numbers
    bool read(double& out) const;
    bool read(bool& out) const;
    bool read(std::string& out) const;
    // An array of 32-bit integers; fails on any other element.
    bool read(std::vector<std::int32_t>& out) const;

    // Iteration; empty when this is not an array (or not an object).
    ArrayRange items() const;
    ObjectRange members() const;

    // The float a number read as the double `d` was written as (see read(float&)).
    static float floatOf(double d);

private:
    friend class JsonDocument;
    JsonValue(const std::uint64_t* tape, const char* strings, std::size_t index)
        : tape_(tape), strings_(strings), index_(index) {}

    std::uint64_t word() const { return tape_[index_]; }
    char type() const { return tape_ ? static_cast<char>(word() >> 56) : '\0'; }
    template <class T>
    T next() const {
        T v;
        std::memcpy(&v, &tape_[index_ + 1], sizeof v);
        return v;
    }
    // Tape position of the value after the one at `index`.
    static std::size_t after(const std::uint64_t* tape, std::size_t index);

    const std::uint64_t* tape_ = nullptr;  // null: missing
    const char* strings_ = nullptr;
    std::size_t index_ = 0;
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

class JsonValue::ArrayIterator {
public:
    JsonValue operator*() const { return JsonValue(tape_, strings_, index_); }
    ArrayIterator& operator++() { return index_ = after(tape_, index_), *this; }
    bool operator==(const ArrayIterator& other) const { return index_ == other.index_; }

private:
    friend class JsonValue;
    ArrayIterator(const std::uint64_t* tape, const char* strings, std::size_t index)
        : tape_(tape), strings_(strings), index_(index) {}
    const std::uint64_t* tape_;
    const char* strings_;
    std::size_t index_;
};

class JsonValue::ObjectIterator {
public:
    JsonMember operator*() const {
        return {JsonValue(tape_, strings_, index_).asString(), JsonValue(tape_, strings_, index_ + 1)};
    }
    ObjectIterator& operator++() { return index_ = after(tape_, index_ + 1), *this; }
    bool operator==(const ObjectIterator& other) const { return index_ == other.index_; }

private:
    friend class JsonValue;
    ObjectIterator(const std::uint64_t* tape, const char* strings, std::size_t index)
        : tape_(tape), strings_(strings), index_(index) {}
    const std::uint64_t* tape_;
    const char* strings_;
    std::size_t index_;  // position of the member's key
};

struct JsonValue::ArrayRange {
    ArrayIterator first, last;
    ArrayIterator begin() const { return first; }
    ArrayIterator end() const { return last; }
};

struct JsonValue::ObjectRange {
    ObjectIterator first, last;
    ObjectIterator begin() const { return first; }
    ObjectIterator end() const { return last; }
};

// ---- inline reading (runs for every block of an art) ----

inline JsonValue::Kind JsonValue::kind() const {
    switch (type()) {
        case 'n': return Kind::Null;
        case 't':
        case 'f': return Kind::Bool;
        case 'l':
        case 'u': return Kind::Integer;
        case 'd': return Kind::Double;
        case '"': return Kind::String;
        case '[': return Kind::Array;
        case '{': return Kind::Object;
        default: return Kind::Missing;
    }
}

inline std::size_t JsonValue::after(const std::uint64_t* tape, std::size_t index) {
    switch (static_cast<char>(tape[index] >> 56)) {
        case '[':
        case '{': return static_cast<std::uint32_t>(tape[index]);  // the position after the closing word
        case 'l':
        case 'u':
        case 'd': return index + 2;
        default: return index + 1;
    }
}

inline std::optional<std::int64_t> JsonValue::getInt() const {
    switch (type()) {
        case 'l': return next<std::int64_t>();
        case 'u': {
            const auto v = next<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
            return static_cast<std::int64_t>(v);
        }
        default: return std::nullopt;
    }
}

inline std::optional<double> JsonValue::getDouble() const {
    switch (type()) {
        case 'd': return next<double>();
        case 'l': return static_cast<double>(next<std::int64_t>());
        case 'u': return static_cast<double>(next<std::uint64_t>());
        default: return std::nullopt;
    }
}

inline std::optional<bool> JsonValue::getBool() const {
    switch (type()) {
        case 't': return true;
        case 'f': return false;
        default: return std::nullopt;
    }
}

inline std::optional<std::string_view> JsonValue::getString() const {
    if (type() != '"') return std::nullopt;
    const std::size_t offset = static_cast<std::size_t>(word() & 0x00FFFFFFFFFFFFFFu);
    std::uint32_t length;
    std::memcpy(&length, strings_ + offset, sizeof length);
    return std::string_view(strings_ + offset + sizeof length, length);
}

inline bool JsonValue::read(std::int32_t& out) const {
    if (isAbsent()) return out = 0, true;
    const auto v = getInt();
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(*v);
    return true;
}

inline bool JsonValue::read(std::int64_t& out) const {
    if (isAbsent()) return out = 0, true;
    const auto v = getInt();
    if (!v) return false;
    out = *v;
    return true;
}

inline bool JsonValue::read(double& out) const {
    if (isAbsent()) return out = 0, true;
    const auto v = getDouble();
    if (!v || !std::isfinite(*v)) return false;
    out = *v;
    return true;
}

inline bool JsonValue::read(bool& out) const {
    if (isAbsent()) return out = false, true;
    const auto v = getBool();
    if (!v) return false;
    out = *v;
    return true;
}

inline JsonValue::ArrayRange JsonValue::items() const {
    if (!isArray()) return {{nullptr, nullptr, 0}, {nullptr, nullptr, 0}};
    const std::size_t end = static_cast<std::uint32_t>(word()) - 1;  // the closing word
    return {{tape_, strings_, index_ + 1}, {tape_, strings_, end}};
}

inline JsonValue::ObjectRange JsonValue::members() const {
    if (!isObject()) return {{nullptr, nullptr, 0}, {nullptr, nullptr, 0}};
    const std::size_t end = static_cast<std::uint32_t>(word()) - 1;
    return {{tape_, strings_, index_ + 1}, {tape_, strings_, end}};
}

// One parsed JSON text. Movable; values taken from it stay valid while it lives.
class JsonDocument {
public:
    // Parses `text`; on malformed text (or when memory runs out) gives nothing and
    // writes a one-line reason to `error` when given.
    static std::optional<JsonDocument> parse(std::string_view text, std::string* error = nullptr);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    JsonValue root() const;

    // Frees the working buffers that this thread's parser keeps between parses (about five times the
    // largest text parsed so far, plus a copy of it). Documents already parsed stay valid; the next parse
    // allocates anew. For a caller that has just read one very large record and will not read another soon.
    static void releaseParserBuffers();
    // The longest text this thread's parser can take without allocating, in bytes (0 once released).
    static std::size_t parserCapacity();

private:
    struct Impl;
    explicit JsonDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Writes JSON into one string: keys in the order given, no whitespace.
// Commas are placed automatically. Floats and doubles are written in the
// shortest form that reads back to the same value (0.6f writes "0.6"); a value
// that is not finite (JSON has no NaN or infinity) is written as null.
// Strings are escaped; bytes that are not valid UTF-8 become U+FFFD, so the
// output always parses.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The next member's key (inside an object).
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::int32_t v);
    JsonWriter& value(std::int64_t v);
    JsonWriter& value(std::uint64_t v);
    JsonWriter& value(float v);
    JsonWriter& value(double v);
    JsonWriter& value(bool v);
    JsonWriter& value(std::string_view v);
    JsonWriter& value(const char* v) { return value(std::string_view(v)); }
    JsonWriter& value(const std::string& v) { return value(std::string_view(v)); }
    JsonWriter& null();

    // Appends text that is already valid JSON as one value (a nested record written elsewhere).
    JsonWriter& raw(std::string_view json);

    // Reserves room for about `bytes` of output.
    void reserve(std::size_t bytes) { out_.reserve(bytes); }
    const std::string& str() const { return out_; }
    std::string take() { return std::move(out_); }

    // The shortest round-trip text of a number, as the writer emits it.
    static std::string formatFloat(float v);
    static std::string formatDouble(double v);

private:
    void beforeValue();
    void appendEscaped(std::string_view s);

    std::string out_;
    // One entry per open object or array: whether it already holds an element.
    std::vector<bool> hasElement_;
    bool afterKey_ = false;
};

}  // namespace engine
