#include "engine/platform/JsonPull.h"

#include <simdjson.h>

#include <cmath>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

namespace engine {

namespace od = simdjson::ondemand;

namespace {

// As deep as JsonDocument::parse lets a text nest.
constexpr std::size_t kMaxDepth = simdjson::DEFAULT_MAX_DEPTH;

// One open object or array and where its walk stands.
struct Open {
    bool object = false;
    bool stepped = false;  // an element was visited, so the next step moves past it
    od::object_iterator members{};
    od::object_iterator membersEnd{};
    od::array_iterator items{};
    od::array_iterator itemsEnd{};
};

// Whether a member's key is a field's key: keys are a few letters, so a plain loop beats a call.
bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The index of the field named `key`, or kNoField; the search starts at `from` (where the members'
// usual order puts the next one) and goes round.
std::size_t fieldOf(std::span<const JsonPull::Field> fields, std::string_view key, std::size_t from) {
    for (std::size_t n = 0, i = from; n < fields.size(); ++n, i = i + 1 == fields.size() ? 0 : i + 1)
        if (sameKey(fields[i].key, key)) return i;
    return JsonPull::kNoField;
}

// Stores a parsed number as a 32-bit integer; false for doubles and integers out of its range.
bool store(od::number& n, std::int32_t& out) {
    if (!n.is_int64()) return false;
    const std::int64_t v = n.get_int64();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

// Stores a parsed number as a double; false when it is not finite.
bool store(od::number& n, double& out) {
    const double v = n.as_double();
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

struct JsonPull::Impl {
    explicit Impl(JsonText t) : text(std::move(t)) {}

    JsonText text;
    od::parser parser;
    od::document doc;
    std::vector<Open> open;
    std::size_t nested = 0;  // objects walked at once (members) around the cursor
    od::value value;        // under the cursor, below the root
    bool atRoot = true;     // the cursor is on the root (read through the document)
    bool hasValue = true;   // a value stands under the cursor, not yet consumed
    bool rootDone = false;  // the root value was consumed
    std::string error;

    bool fail(simdjson::error_code code) { return fail(simdjson::error_message(code)); }
    bool fail(std::string_view why) {
        if (error.empty()) error = why;
        hasValue = false;
        return false;
    }
    bool failed() const { return !error.empty(); }

    // The value under the cursor has been consumed; a consumed root ends the text's value.
    void consumed() {
        hasValue = false;
        if (atRoot) rootDone = true;
    }

    simdjson::simdjson_result<od::json_type> type() { return atRoot ? doc.type() : value.type(); }

    // The type of the value under the cursor; nothing when there is none (or on a syntax error).
    std::optional<od::json_type> peek() {
        if (failed() || !hasValue) return std::nullopt;
        od::json_type t;
        if (auto e = type().get(t)) return fail(e), std::nullopt;
        return t;
    }

    template <class Container>
    bool enter(Container& c) {
        if (open.size() + nested >= kMaxDepth) return fail(simdjson::DEPTH_ERROR);
        Open o;
        o.object = std::is_same_v<Container, od::object>;
        if constexpr (std::is_same_v<Container, od::object>) {
            if (auto e = c.begin().get(o.members)) return fail(e);
            if (auto e = c.end().get(o.membersEnd)) return fail(e);
        } else {
            if (auto e = c.begin().get(o.items)) return fail(e);
            if (auto e = c.end().get(o.itemsEnd)) return fail(e);
        }
        open.push_back(o);
        hasValue = false;
        return true;
    }

    // Opens the value under the cursor as a container of `type` (od::object or od::array); false
    // when it is something else.
    template <class Container>
    bool enterValue(od::json_type type) {
        if (peek() != type) return false;
        Container c;
        if (auto e = atRoot ? doc.get(c) : value.get(c)) return fail(e);
        atRoot = false;
        return enter(c);
    }

    // The key of a member. A key without escapes reads as it is written (the indexer has checked its
    // characters); only one with a backslash goes through the unescaping.
    bool keyOf(od::field& field, std::string_view& key) {
        const char* raw = field.key().raw();
        const char* end = raw;
        while (*end != '"' && *end != '\\') ++end;
        key = std::string_view(raw, static_cast<std::size_t>(end - raw));
        if (*end == '\\')
            if (auto e = field.unescaped_key().get(key)) return fail(e);
        return true;
    }

    // Closes the innermost container; closing the root's ends the text's value.
    void close() {
        open.pop_back();
        if (open.empty()) rootDone = true;
    }

    // The number under the cursor, consumed and checked.
    std::optional<od::number> number() {
        od::number n;
        const auto e = atRoot ? doc.get_number().get(n) : value.get_number().get(n);
        consumed();
        if (e) return fail(e), std::nullopt;
        return n;
    }

    // Whether the value under the cursor is the null literal; consumes it when it is.
    bool takeNull() {
        bool isNull = false;
        if (atRoot ? doc.is_null().get(isNull) : value.is_null().get(isNull)) return false;
        if (isNull) consumed();
        return isNull;
    }

    // Puts a member's value under the cursor, for the caller to read or the walk to pass over.
    void underCursor(od::value v) {
        value = v;
        hasValue = true;
    }

    // Walks the object under the cursor: `member(value, key)` for each member, which either reads the
    // value itself or puts it under the cursor (a value left there is checked and passed over). False
    // when the value is not an object (nothing consumed) or on a syntax error.
    template <class Member>
    bool walkObject(JsonPull& self, Member&& member) {
        if (peek() != od::json_type::object) return false;
        if (open.size() + nested >= kMaxDepth) return fail(simdjson::DEPTH_ERROR);
        od::object object;
        if (auto e = atRoot ? doc.get_object().get(object) : value.get_object().get(object)) return fail(e);
        const bool root = atRoot;
        atRoot = false;
        hasValue = false;
        ++nested;
        bool sound = true;
        for (auto item : object) {
            od::field field;
            std::string_view key;
            if (auto e = std::move(item).get(field)) sound = fail(e);
            else sound = keyOf(field, key);
            if (!sound) break;
            member(field.value(), key);
            if (hasValue && !self.skip()) sound = false;
            if (!sound || failed()) break;
        }
        --nested;
        sound = sound && !failed();
        if (sound && root) rootDone = true;
        return sound;
    }

    // Reads a member's value of the target's own kind (a number, or true or false for a bool) straight
    // from `v`, as read() would. A value the plain parse refuses (null, another kind, a bad token) is
    // left as it was, so it goes under the cursor and through read(), which decides and reports it.
    template <class T>
    bool readPlain(JsonPull& self, od::value v, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            bool b = false;
            if (v.get_bool().get(b)) return underCursor(v), self.read(out);
            out = b;
            return true;
        } else {
            od::number n;
            if (v.get_number().get(n)) return underCursor(v), self.read(out);
            return store(n, out);
        }
    }
};

JsonPull::JsonPull(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
JsonPull::JsonPull(JsonPull&&) noexcept = default;
JsonPull& JsonPull::operator=(JsonPull&&) noexcept = default;
JsonPull::~JsonPull() = default;

std::optional<JsonPull> JsonPull::open(std::string_view text, std::string* error) {
    try {
        return open(JsonText::copyOf(text), error);
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory while reading JSON";
    }
    return std::nullopt;
}

std::optional<JsonPull> JsonPull::open(JsonText text, std::string* error) {
    try {
        auto impl = std::make_unique<Impl>(std::move(text));
        const std::string_view view = impl->text.view();
        if (auto e = impl->parser.iterate(view.data(), view.size(), view.size() + JsonText::kPadding).get(impl->doc)) {
            if (error) *error = simdjson::error_message(e);
            return std::nullopt;
        }
        return JsonPull(std::move(impl));
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory while reading JSON";
    } catch (...) {
        if (error) *error = "unexpected failure while reading JSON";
    }
    return std::nullopt;
}

bool JsonPull::ok() const { return !impl_->failed(); }
const std::string& JsonPull::error() const { return impl_->error; }

JsonValue::Kind JsonPull::kind() {
    Impl& p = *impl_;
    const auto t = p.peek();
    if (!t) return JsonValue::Kind::Missing;
    switch (*t) {
        case od::json_type::object: return JsonValue::Kind::Object;
        case od::json_type::array: return JsonValue::Kind::Array;
        case od::json_type::string: return JsonValue::Kind::String;
        case od::json_type::boolean: return JsonValue::Kind::Bool;
        case od::json_type::null: return JsonValue::Kind::Null;
        case od::json_type::number: {
            od::number_type n;
            const auto e = p.atRoot ? p.doc.get_number_type().get(n) : p.value.get_number_type().get(n);
            if (e) return p.fail(e), JsonValue::Kind::Missing;
            return n == od::number_type::floating_point_number ? JsonValue::Kind::Double : JsonValue::Kind::Integer;
        }
    }
    return JsonValue::Kind::Missing;
}

bool JsonPull::enterObject() { return impl_->enterValue<od::object>(od::json_type::object); }

bool JsonPull::walkMembers(void* member, void (*call)(void*, std::string_view)) {
    Impl& p = *impl_;
    return p.walkObject(*this, [&](od::value value, std::string_view key) {
        p.underCursor(value);
        call(member, key);
    });
}

bool JsonPull::readFields(std::span<const Field> fields, std::size_t& wrong) {
    Impl& p = *impl_;
    wrong = kNoField;
    std::size_t next = 0;
    return p.walkObject(*this, [&](od::value value, std::string_view key) {
        const std::size_t at = wrong == kNoField && !fields.empty() ? fieldOf(fields, key, next) : kNoField;
        if (at == kNoField) return p.underCursor(value);  // checked and passed over by the walk
        next = at + 1 == fields.size() ? 0 : at + 1;
        if (!std::visit([&](auto* out) { return p.readPlain(*this, value, *out); }, fields[at].out)) wrong = at;
    });
}

bool JsonPull::enterArray() { return impl_->enterValue<od::array>(od::json_type::array); }

std::optional<std::string_view> JsonPull::nextKey() {
    Impl& p = *impl_;
    if (p.failed() || p.open.empty() || !p.open.back().object) return std::nullopt;
    Open& o = p.open.back();
    if (o.stepped) ++o.members;
    o.stepped = true;
    if (!(o.members != o.membersEnd)) {
        p.close();
        return std::nullopt;
    }
    od::field field;
    if (auto e = (*o.members).get(field)) return p.fail(e), std::nullopt;
    std::string_view key;
    if (!p.keyOf(field, key)) return std::nullopt;
    p.value = field.value();
    p.hasValue = true;
    return key;
}

bool JsonPull::nextItem() {
    Impl& p = *impl_;
    if (p.failed() || p.open.empty() || p.open.back().object) return false;
    Open& o = p.open.back();
    if (o.stepped) ++o.items;
    o.stepped = true;
    if (!(o.items != o.itemsEnd)) {
        p.close();
        return false;
    }
    if (auto e = (*o.items).get(p.value)) return p.fail(e);
    p.hasValue = true;
    return true;
}

template <class Number>
bool JsonPull::readNumber(Number& out) {
    Impl& p = *impl_;
    const auto t = p.peek();
    if (t == od::json_type::null) return p.takeNull() ? (out = 0, true) : p.fail("invalid literal");
    if (t != od::json_type::number) return skip(), false;
    // store() refuses what does not fit: doubles and integers beyond the int64 range are not 32-bit integers.
    auto n = p.number();
    return n && store(*n, out);
}

bool JsonPull::read(std::int32_t& out) { return readNumber(out); }

bool JsonPull::read(double& out) { return readNumber(out); }

bool JsonPull::read(float& out) {
    double d = 0;
    if (!read(d)) return false;
    const float f = JsonValue::floatOf(d);
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

bool JsonPull::read(bool& out) {
    Impl& p = *impl_;
    const auto t = p.peek();
    if (t == od::json_type::null) return p.takeNull() ? (out = false, true) : p.fail("invalid literal");
    if (t != od::json_type::boolean) return skip(), false;
    bool v = false;
    const auto e = p.atRoot ? p.doc.get_bool().get(v) : p.value.get_bool().get(v);
    p.consumed();
    if (e) return p.fail(e);
    out = v;
    return true;
}

bool JsonPull::skip() {
    Impl& p = *impl_;
    switch (kind()) {
        case JsonValue::Kind::Missing: return !p.failed();
        case JsonValue::Kind::Object:
            if (!enterObject()) return false;
            while (nextKey())
                if (!skip()) return false;
            return !p.failed();
        case JsonValue::Kind::Array:
            if (!enterArray()) return false;
            while (nextItem())
                if (!skip()) return false;
            return !p.failed();
        case JsonValue::Kind::Null: return p.takeNull() || p.fail("invalid literal");
        case JsonValue::Kind::Bool: {
            bool b = false;
            return read(b) || !p.failed();
        }
        case JsonValue::Kind::Integer:
        case JsonValue::Kind::Double: return p.number().has_value();
        case JsonValue::Kind::String: {
            std::string_view s;
            const auto e = p.atRoot ? p.doc.get_string().get(s) : p.value.get_string().get(s);
            p.consumed();
            return e ? p.fail(e) : true;
        }
    }
    return false;
}

bool JsonPull::finish() {
    Impl& p = *impl_;
    if (p.failed()) return false;
    if (!p.rootDone) return p.fail("the text ends inside its value");
    const char* at = nullptr;
    // Past the root value the document has no location left unless something follows it.
    if (!p.doc.current_location().get(at)) return p.fail("unexpected text after the value");
    return true;
}

}  // namespace engine
