// The pull reader accepts exactly the texts the whole-document parser accepts, and reads values as it does.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/JsonPull.h"

namespace {

// Whether walking the whole text with the pull reader finds it sound.
bool pullAccepts(const std::string& text) {
    // The order counts: skip passes over one value, and finish then refuses whatever follows it,
    // as in "{} x". A text that cannot be opened stops the chain before the reader is used.
    auto in = engine::JsonPull::open(text);
    return in && in->skip() && in->finish();
}

TEST(JsonPull, AcceptsExactlyWhatTheWholeParserAccepts) {
    // With 1100 levels the two readers must also agree on how much nesting they take.
    const std::string deep(1100, '[');
    const std::string cases[] = {
        "{}", "[]", "17", "\"s\"", "null", "true", " {\"a\" : [1, 2.5, -3e2, \"x\\u00e9\\n\", null, {}]} ",
        "{\"a\":1,\"a\":\"again\"}", "{\"k\\\"ey\":{\"deep\":[[[[]]]]}}", "18446744073709551615", "-9223372036854775808",
        "", "   ", "{", "}", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{} x", "{}{}", "[1] 2", "nul", "tru",
        "[nul]", "[truee]", "[01]", "[1.]", "[-]", "[1e400]", "[123456789012345678901234567890]", "[\"bad \\q\"]",
        "[\"\\ud800\"]", "[\"ctl \x01\"]", "[\"\xff\"]", "{\"a\":[1,{\"b\":}]}", deep + std::string(1100, ']'),
        "[" + std::string(64, ' ') + "]",
    };
    // No verdict is written down per case; the whole-document parser supplies the expected answer
    // each time.
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.size() > 80 ? text.substr(0, 80) : text);
        EXPECT_EQ(pullAccepts(text), engine::JsonDocument::parse(text).has_value());
    }
}

TEST(JsonPull, ReadsFieldsAsTheParsedValuesDo) {
    const std::string text =
        R"({"i":-7,"big":3000000000,"d":0.1,"f":7.038531e-26,"n":null,"b":true,"s":"x","o":{"in":[1,2]}})";
    auto in = engine::JsonPull::open(text);
    ASSERT_TRUE(in);
    ASSERT_TRUE(in->enterObject());
    const auto doc = engine::JsonDocument::parse(text);
    ASSERT_TRUE(doc);
    while (const auto key = in->nextKey()) {
        SCOPED_TRACE(std::string(*key));
        const engine::JsonValue v = doc->root()[*key];
        // Both targets start alike, so a read that fails on both sides must also leave the same
        // value behind.
        std::int32_t i = 5, iv = 5;
        float f = 5, fv = 5;
        double d = 5, dv = 5;
        bool b = false, bv = false;
        // Each read passes over the value, so the cursor goes back to the member for the next kind.
        if (*key == "i" || *key == "big" || *key == "s") {
            // "big" holds 3000000000, above the int32 limit of 2147483647, and "s" is no number,
            // so this compares refusals as well as the good read of "i".
            EXPECT_EQ(in->read(i), v.read(iv));
            EXPECT_EQ(i, iv);
        } else if (*key == "d" || *key == "f") {
            EXPECT_EQ(in->read(f), v.read(fv));
            EXPECT_EQ(f, fv);
        } else if (*key == "n") {
            EXPECT_EQ(in->read(d), v.read(dv));
            EXPECT_EQ(d, dv);
        } else if (*key == "b") {
            EXPECT_EQ(in->read(b), v.read(bv));
            EXPECT_EQ(b, bv);
        } else {
            EXPECT_FALSE(in->read(b)) << "an object is not a bool";
        }
        // A value of the wrong kind or range is no syntax error: the reader stays usable and the
        // loop goes on to the next key.
        EXPECT_TRUE(in->ok());
    }
    EXPECT_TRUE(in->finish());
}

TEST(JsonPull, KeepsItsPlaceInALongArrayBetweenSteps) {
    std::string text = "{\"list\":[";
    for (int i = 0; i < 1000; ++i) text += (i ? ",{\"v\":" : "{\"v\":") + std::to_string(i) + "}";
    text += "],\"after\":true}";
    auto in = engine::JsonPull::open(text);
    ASSERT_TRUE(in && in->enterObject());
    ASSERT_EQ(in->nextKey(), "list");
    ASSERT_TRUE(in->enterArray());
    int expected = 0;
    // Steps of 7 elements, as a loader reading a slice per frame.
    for (bool more = true; more;) {
        // The count is tested before nextItem, so a full slice does not consume an eighth element
        // and lose it, and `more` stays true. 1000 elements make 142 slices of 7 and a last one of
        // 6, in which nextItem returns false and ends both loops.
        for (int n = 0; n < 7 && (more = in->nextItem()); ++n) {
            std::int32_t v = -1;
            // Starting v at -1 exposes an element whose member was never offered or read.
            ASSERT_TRUE(in->members([&](std::string_view key) { EXPECT_TRUE(key == "v" && in->read(v)); }));
            EXPECT_EQ(v, expected++);
        }
    }
    EXPECT_EQ(expected, 1000);
    // The end of the array has put the cursor back in the outer object, where the next member is
    // waiting.
    ASSERT_EQ(in->nextKey(), "after");
    bool after = false;
    EXPECT_TRUE(in->read(after) && after);
    EXPECT_FALSE(in->nextKey());
    EXPECT_TRUE(in->finish());
}

// What reading one object of `[<object>,7]` into three fields left: the outcome, the values, the reader's
// state, and whether the rest of the text still reads.
struct FieldsRead {
    // The starting values are ones that a null does not produce, so a field set to zero can be
    // told from a field left alone.
    bool object = false;
    std::size_t wrong = engine::JsonPull::kNoField;
    double d = 5;
    std::int32_t i = 5;
    bool b = true;
    bool ok = false;
    std::string error;
    bool rest = false;

    // Compares every member, the error text included, so both ways of reading must fail with the
    // same message.
    friend bool operator==(const FieldsRead&, const FieldsRead&) = default;
};

// Reads the object under the cursor with `read(in, r)`, then the 7 after it.
template <class Read>
FieldsRead readObject(const std::string& object, Read read) {
    FieldsRead r;
    // The trailing 7 shows where the cursor ended up: a read that stops short of the object's end
    // or runs past it cannot find the 7 as the next item.
    auto in = engine::JsonPull::open("[" + object + ",7]");
    if (!in || !in->enterArray() || !in->nextItem()) return r;
    read(*in, r);
    r.ok = in->ok();
    r.error = in->error();
    // A value that was not read as an object, such as "s" or [1], still has to be passed over. The
    // state and the error were taken before this, so the skip cannot alter them.
    if (!r.object) in->skip();
    std::int32_t seven = 0;
    r.rest = in->nextItem() && in->read(seven) && seven == 7 && !in->nextItem() && in->finish();
    return r;
}

TEST(JsonPull, ReadsFieldsInOnePassAsMemberByMemberReads) {
    const std::string cases[] = {
        R"({"d":1.5,"i":3,"b":false})", R"({"b":false,"i":-3,"d":2})", R"({})", R"({"i":1,"i":2})",
        R"({"d":null,"i":null,"b":null})", R"({"z":{"q":[1,{"r":2}]},"d":0.25,"s":"x\"y"})",
        R"({"d":"x","i":2})", R"({"d":"x","i":"y","b":[]})", R"({"i":1.5})", R"({"i":3000000000})",
        R"({"i":-2147483648,"d":-0.0})", R"({"i":18446744073709551615})", R"({"i":123456789012345678901234567890})",
        R"({"d":123456789012345678901234567890})", R"({"d":1e400})", R"({"b":1})", R"({"b":nul})", R"({"b":tru})",
        R"({"b":truex})", R"({"i":-})", R"({"d":01})", R"({"d":1.})", R"({"\u0064":2.5,"i\u0031":4})",
        R"({"d\"":1,"d":3})", R"({"d":true,"x":[1,2,]})", R"({"i":7,"x":})", R"({"d" 1})", R"([1])", R"("s")",
        R"(null)", R"(12)", R"({"d":1,"d":"no"})", R"({"i":{"d":1}})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const FieldsRead fields = readObject(text, [](engine::JsonPull& in, FieldsRead& r) {
            // A field's position in this array is the number reported in `wrong`: d is 0, i is 1
            // and b is 2. The member-by-member version below maps its keys to the same numbers.
            const engine::JsonPull::Field f[] = {{"d", &r.d}, {"i", &r.i}, {"b", &r.b}};
            r.object = in.readFields(f, r.wrong);
        });
        const FieldsRead members = readObject(text, [](engine::JsonPull& in, FieldsRead& r) {
            r.object = in.members([&](std::string_view key) {
                // After the first refusal the other members go by unread. For {"d":"x","i":2} this
                // leaves wrong at 0 and i at its starting 5, and readFields has to give the same.
                if (r.wrong != engine::JsonPull::kNoField) return;
                const std::size_t at = key == "d" ? 0 : key == "i" ? 1 : key == "b" ? 2 : engine::JsonPull::kNoField;
                // An unknown key counts as read well, and its value is left for members to pass
                // over.
                const bool ok = at == 0 ? in.read(r.d) : at == 1 ? in.read(r.i) : at == 2 ? in.read(r.b) : true;
                if (!ok) r.wrong = at;
            });
        });
        EXPECT_EQ(fields, members) << "object " << fields.object << "/" << members.object << ", wrong " << fields.wrong
                                   << "/" << members.wrong << ", error '" << fields.error << "'/'" << members.error
                                   << "'";
    }
}

TEST(JsonPull, StopsAtTheFirstSyntaxErrorWithAReason) {
    auto in = engine::JsonPull::open("{\"a\":[1,2,x],\"b\":1}");
    ASSERT_TRUE(in && in->enterObject());
    ASSERT_EQ(in->nextKey(), "a");
    // The bare x is the first thing wrong; the 1 and 2 before it are sound.
    EXPECT_FALSE(in->skip());
    EXPECT_FALSE(in->ok());
    EXPECT_FALSE(in->error().empty());
    // The failure is lasting: "b" is well formed, yet it is not offered once the reader has
    // stopped.
    EXPECT_FALSE(in->nextKey());
    EXPECT_FALSE(in->finish());
}

}  // namespace
