// JsonPull: reads one JSON text a value at a time, so a caller can spread a large record over frames.
//
// What it must do: let a reader walk a text of several megabytes in steps of its own size (a slice
// of a long array per frame), keep its place between steps, and accept exactly the texts that
// JsonDocument::parse accepts when the whole text is walked: a reader that reads or skips every
// value and ends with finish() has checked every string, number, literal and bracket, and that
// nothing follows the root value. Never throws.
// What it assumes: the caller walks forward only (one pass), and keeps the reader alive while it
// walks; the reader owns its text (a copy, or a JsonText handed over), so the caller's text may go.
// How it works: simdjson's on-demand parser indexes the text once at open (about a third of a full
// parse) and reads values only as the caller asks for them. The reader keeps a stack of the open
// objects and arrays with their iterators, the value under the cursor, and the first syntax error,
// after which every step fails. A value of the wrong kind is not a syntax error: read() returns
// false and passes over the value (still checking it), and ok() stays true.
#pragma once
#include <cstdint>
#include <memory>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/platform/Json.h"
#include "engine/platform/JsonText.h"

namespace engine {

class JsonPull {
public:
    // One field of a flat record read by readFields: its key and where its value goes.
    struct Field {
        std::string_view key;
        std::variant<double*, std::int32_t*, bool*> out;
    };
    // The index readFields gives when no field had the wrong type.
    static constexpr std::size_t kNoField = std::numeric_limits<std::size_t>::max();

    // Copies and indexes `text`; nothing (with a one-line reason) when the indexer refuses it.
    static std::optional<JsonPull> open(std::string_view text, std::string* error = nullptr);
    // Indexes `text` where it lies, keeping it; as above otherwise.
    static std::optional<JsonPull> open(JsonText text, std::string* error = nullptr);

    JsonPull(JsonPull&&) noexcept;
    JsonPull& operator=(JsonPull&&) noexcept;
    ~JsonPull();

    // The kind of the value under the cursor (the root at first); Missing when there is none.
    JsonValue::Kind kind();

    // Opens the object under the cursor; false when it is something else (nothing consumed).
    bool enterObject();
    // Steps to the next member of the innermost open object: its key, the cursor on its value;
    // nothing at the end (the object is closed) or on a syntax error.
    std::optional<std::string_view> nextKey();
    // Walks the object under the cursor at once: `member(key)` is called with the cursor on each
    // member's value, which it may read; a value it leaves is checked and passed over. False when
    // the value is not an object (nothing consumed) or on a syntax error. Quicker than enterObject
    // and nextKey for the many small objects of a record; it cannot be left halfway.
    template <class Member>
    bool members(Member&& member) {
        return walkMembers(&member, [](void* m, std::string_view key) { (*static_cast<Member*>(m))(key); });
    }
    // Reads the object under the cursor into `fields` in one pass: a member whose key is a field's is
    // read into it as read() does (a repeated key counts at its last place), any other member is
    // checked and passed over. `wrong` gets the index of the first field whose member had the wrong
    // type or range (the members after it are only checked), else kNoField. False, as members(), when
    // the value is not an object (nothing consumed) or on a syntax error. This is members() with the
    // reads of plain numbers and literals done in the loop itself, for the blocks of an art record.
    bool readFields(std::span<const Field> fields, std::size_t& wrong);
    // Opens the array under the cursor; false when it is something else (nothing consumed).
    bool enterArray();
    // Steps to the next element of the innermost open array: true with the cursor on it; false at
    // the end (the array is closed) or on a syntax error.
    bool nextItem();

    // Record-field reads of the value under the cursor, as JsonValue::read: null stores the type's
    // zero; the right kind stores the value; any other value (or a number out of range) leaves
    // `out` alone, is passed over and checked, and gives false.
    bool read(std::int32_t& out);
    bool read(float& out);
    bool read(double& out);
    bool read(bool& out);
    // Passes over the value under the cursor, checking everything in it; false on a syntax error.
    bool skip();
    // After the root value: whether the text ends there (else a syntax error).
    bool finish();

    // Reads the whole of `text` with `read(JsonPull&, std::string* why)`, which gives an optional
    // value: that value when the text is sound and `read` accepts it; else nothing, with the syntax
    // error (which comes first) or `read`'s reason in `error`.
    template <class Read>
    static auto readText(std::string_view text, std::string* error, Read read) -> decltype(read(
        std::declval<JsonPull&>(), error)) {
        auto in = open(text, error);
        if (!in) return std::nullopt;
        std::string why;
        auto value = read(*in, &why);
        if (!in->finish()) {
            if (error) *error = in->error();
            return std::nullopt;
        }
        if (!value && error) *error = why;
        return value;
    }

    // Whether no syntax error was found so far, and the first one.
    bool ok() const;
    const std::string& error() const;

private:
    bool walkMembers(void* member, void (*call)(void*, std::string_view));
    // Reads a number (null reads as 0) into a 32-bit integer or a double; another kind is skipped.
    template <class Number>
    bool readNumber(Number& out);

    struct Impl;
    explicit JsonPull(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
