// The pull reader accepts exactly the texts the whole-document parser accepts, and reads values as it does.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/JsonPull.h"

namespace {

// Whether walking the whole text with the pull reader finds it sound.
bool pullAccepts(const std::string& text) {
    auto in = engine::JsonPull::open(text);
    return in && in->skip() && in->finish();
}

TEST(JsonPull, AcceptsExactlyWhatTheWholeParserAccepts) {
    const std::string deep(1100, '[');
    const std::string cases[] = {
        "{}", "[]", "17", "\"s\"", "null", "true", " {\"a\" : [1, 2.5, -3e2, \"x\\u00e9\\n\", null, {}]} ",
        "{\"a\":1,\"a\":\"again\"}", "{\"k\\\"ey\":{\"deep\":[[[[]]]]}}", "18446744073709551615", "-9223372036854775808",
        "", "   ", "{", "}", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{} x", "{}{}", "[1] 2", "nul", "tru",
        "[nul]", "[truee]", "[01]", "[1.]", "[-]", "[1e400]", "[123456789012345678901234567890]", "[\"bad \\q\"]",
        "[\"\\ud800\"]", "[\"ctl \x01\"]", "[\"\xff\"]", "{\"a\":[1,{\"b\":}]}", deep + std::string(1100, ']'),
        "[" + std::string(64, ' ') + "]",
    };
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
        std::int32_t i = 5, iv = 5;
        float f = 5, fv = 5;
        double d = 5, dv = 5;
        bool b = false, bv = false;
        // Each read passes over the value, so the cursor goes back to the member for the next kind.
        if (*key == "i" || *key == "big" || *key == "s") {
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
        for (int n = 0; n < 7 && (more = in->nextItem()); ++n) {
            std::int32_t v = -1;
            ASSERT_TRUE(in->members([&](std::string_view key) { EXPECT_TRUE(key == "v" && in->read(v)); }));
            EXPECT_EQ(v, expected++);
        }
    }
    EXPECT_EQ(expected, 1000);
    ASSERT_EQ(in->nextKey(), "after");
    bool after = false;
    EXPECT_TRUE(in->read(after) && after);
    EXPECT_FALSE(in->nextKey());
    EXPECT_TRUE(in->finish());
}

TEST(JsonPull, StopsAtTheFirstSyntaxErrorWithAReason) {
    auto in = engine::JsonPull::open("{\"a\":[1,2,x],\"b\":1}");
    ASSERT_TRUE(in && in->enterObject());
    ASSERT_EQ(in->nextKey(), "a");
    EXPECT_FALSE(in->skip());
    EXPECT_FALSE(in->ok());
    EXPECT_FALSE(in->error().empty());
    EXPECT_FALSE(in->nextKey());
    EXPECT_FALSE(in->finish());
}

}  // namespace
