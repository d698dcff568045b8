/*
 * Checks the JSON writer and the whole-document parser, mostly against each other: text is
 * written, parsed again and compared with what went in. The writer's tests fix the exact text of
 * numbers, strings and commas, since other readers of the output depend on it. The parser's tests
 * cover refusal of malformed text, lookups that yield missing values instead of failing, and reads
 * into typed variables. The last tests deal with lifetime: a value must stay readable when its
 * document moves, when another text is parsed, and when the parser's shared buffers are released.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

using engine::JsonDocument;
using engine::JsonValue;
using engine::JsonWriter;

TEST(JsonWriter, WritesFloatsAndDoublesInTheirShortestRoundTripForm) {
    struct FloatCase {
        float value;
        const char* text;
    };
    // The shortest text is the one that identifies the float, not its exact value: 0.6f is about
    // 0.60000002 as a double, yet "0.6" is enough. Negative zero loses its sign, and exponents
    // have at least two digits.
    const FloatCase floats[] = {
        {0.6f, "0.6"},   {0.1f, "0.1"},     {1.0f, "1"},         {-2.5f, "-2.5"},
        {0.0f, "0"},     {-0.0f, "0"},      {1e-7f, "1e-07"},    {3.4028235e38f, "3.4028235e+38"},
        {0.3f, "0.3"},   {16777216.0f, "16777216"},
    };
    for (const FloatCase& c : floats) EXPECT_EQ(JsonWriter::formatFloat(c.value), c.text) << c.text;

    struct DoubleCase {
        double value;
        const char* text;
    };
    const DoubleCase doubles[] = {
        {0.6, "0.6"}, {12.34567, "12.34567"}, {1.0 / 3.0, "0.3333333333333333"}, {-76.8, "-76.8"}, {1e300, "1e+300"},
        // Whole numbers of 2^64 and more, or below -2^63, take an exponent: the reader refuses such integers.
        {9223372036854775808.0, "9223372036854775808"}, {18446744073709551616.0, "1.8446744073709552e+19"},
        {-1.844674407370955e20, "-1.844674407370955e+20"}, {-9223372036854777856.0, "-9.223372036854778e+18"},
        {-9223372036854775808.0, "-9.223372036854776e+18"},
    };
    // Besides the exact text, each double must come back equal after parsing, which also proves
    // that the parser takes the chosen form. The limits differ by sign: 2^63 is written in plain
    // digits, while -2^63 already has an exponent.
    for (const DoubleCase& c : doubles) {
        EXPECT_EQ(JsonWriter::formatDouble(c.value), c.text) << c.text;
        auto doc = JsonDocument::parse(JsonWriter::formatDouble(c.value));
        ASSERT_TRUE(doc) << c.text;
        EXPECT_EQ(doc->root().getDouble(), c.value) << c.text;
    }

    // JSON has no NaN or infinity.
    EXPECT_EQ(JsonWriter::formatFloat(std::numeric_limits<float>::quiet_NaN()), "null");
    // Infinity is written as null whatever its sign.
    EXPECT_EQ(JsonWriter::formatDouble(-std::numeric_limits<double>::infinity()), "null");
}

TEST(JsonWriter, FloatsReadBackBitForBit) {
    // Random bit patterns, and the one kind of text that lands exactly between two floats.
    std::mt19937 rng(1234);
    std::vector<float> values = {7.038531e-26f, -7.038531e-26f, 0.6f, std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max()};
    // The generator has a fixed seed, so each run tries the same values.
    while (values.size() < 20000) {
        // Taking the 32 random bits as a float spreads the values over all exponents, very small
        // and very large ones included, which random decimal numbers would hardly do.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // Patterns that are NaN or infinite are dropped because they would be written as null and
        // could not come back.
        if (std::isfinite(f)) values.push_back(f);
    }
    JsonWriter out;
    out.beginArray();
    for (float f : values) out.value(f);
    out.endArray();
    auto doc = JsonDocument::parse(out.str());
    ASSERT_TRUE(doc);
    std::size_t i = 0;
    for (JsonValue v : doc->root().items()) {
        float back = 0;
        ASSERT_TRUE(v.read(back));
        // Compares bits because == takes 0 and -0 for equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(values[i]))
            << JsonWriter::formatFloat(values[i]);
        ++i;
    }
    // The loop checks only the elements it is given, so a list cut short would pass without this
    // count.
    EXPECT_EQ(i, values.size());
}

TEST(JsonWriter, KeepsKeyOrderAndPlacesCommas) {
    JsonWriter out;
    out.beginObject();
    // The keys are deliberately not in alphabetical order, so a writer that sorted them would be
    // noticed.
    out.key("z").value(1);
    // Empty containers in the middle of the array test the comma rule: none after an opening
    // bracket, one after a closing bracket when another value follows.
    out.key("a").beginArray().value(true).value(false).null().beginObject().endObject().beginArray().endArray();
    out.endArray();
    // This is -(2^53 + 1), which a double cannot hold; a detour through double would end in 992
    // instead of 993.
    out.key("m").value(std::int64_t{-9007199254740993});
    // The largest unsigned 64-bit number, which would turn into -1 if it were treated as signed.
    out.key("u").value(std::uint64_t{18446744073709551615u});
    out.key("s").value("text");
    // Raw text goes in unquoted and unescaped but still gets its comma and colon like any other
    // value.
    out.key("raw").raw("{\"x\":1}");
    out.endObject();
    EXPECT_EQ(out.str(),
              "{\"z\":1,\"a\":[true,false,null,{},[]],\"m\":-9007199254740993,\"u\":18446744073709551615,"
              "\"s\":\"text\",\"raw\":{\"x\":1}}");
}

TEST(JsonWriter, EscapesStringsSoTheyReadBackUnchanged) {
    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"quote \" and \\ slash /", "\"quote \\\" and \\\\ slash /\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x01\x1f", 2) + std::string(1, '\0'), "\"\\u0001\\u001f\\u0000\""},
        {"Привет, 世界 😀", "\"Привет, 世界 😀\""},
    };
    for (const Case& c : cases) {
        JsonWriter out;
        out.value(c.text);
        EXPECT_EQ(out.str(), c.json);
        auto doc = JsonDocument::parse(out.str());
        ASSERT_TRUE(doc) << c.json;
        EXPECT_EQ(doc->root().asString(), c.text);
    }
    // Bytes that are not UTF-8 become U+FFFD, so the output still parses.
    for (const std::string& bad : {std::string("a\xff" "b"), std::string("\xc0\xaf"), std::string("\xed\xa0\x80"),
                                  std::string("\xe2\x82")}) {
        // The bad strings are a byte that UTF-8 never uses, an overlong slash, an encoded
        // surrogate and a three-byte character cut off after two. Each serves as key and as value,
        // as both are escaped.
        JsonWriter out;
        out.beginObject().key(bad).value(bad).endObject();
        auto doc = JsonDocument::parse(out.str());
        ASSERT_TRUE(doc) << out.str();
        EXPECT_NE((*doc->root().members().begin()).key.find("\xEF\xBF\xBD"), std::string_view::npos);
    }
}

TEST(JsonDocument, ReportsMalformedTextWithoutThrowing) {
    // Among these, 1e400 is beyond the range of a double, the 5000 brackets are both unclosed and
    // very deep, and the last text is a sound object followed by a NUL, kept by giving the length
    // 8.
    const std::string cases[] = {
        "",          "   ",           "{",           "{\"a\":}",       "[1,2",           "nul",
        "{\"a\":1}}", "{\"a\" 1}",     "{a:1}",       "[1,]",           "\"unterminated", "\"\xff\"",
        "01",        "1e400",         "[-]",         "{\"a\":1,}",     "tru",            std::string(5000, '['),
        std::string("{\"a\":1}\0", 8),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        std::string error;
        EXPECT_FALSE(JsonDocument::parse(text, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(JsonDocument::parse("{"));  // no error string asked for
}

TEST(JsonValue, LooksUpMembersIteratesAndGivesDefaults) {
    auto doc = JsonDocument::parse(
        R"({"i":-7,"d":2.5,"t":true,"f":false,"n":null,"s":"hi","a":[1,[2,3],{"k":4},5],"o":{"x":1,"y":{"z":2}},)"
        R"("big":9223372036854775808,"huge":1e300,"i32max":2147483647,"i32over":2147483648,"e":[],"eo":{}})");
    ASSERT_TRUE(doc);
    const JsonValue root = doc->root();
    ASSERT_TRUE(root.isObject());
    // Counts the members of the root only; those inside "a" and "o" do not add to it.
    EXPECT_EQ(root.size(), 14u);

    EXPECT_EQ(root["i"].getInt(), -7);
    EXPECT_EQ(root["i"].getDouble(), -7.0);
    EXPECT_EQ(root["d"].getDouble(), 2.5);
    // A fraction is refused as an integer, not cut to 2, whereas an integer is readily given as a
    // double.
    EXPECT_EQ(root["d"].getInt(), std::nullopt);
    EXPECT_EQ(root["t"].getBool(), true);
    EXPECT_EQ(root["f"].getBool(), false);
    EXPECT_TRUE(root["n"].isNull());
    EXPECT_EQ(root["s"].getString(), "hi");
    EXPECT_EQ(root["s"].getInt(), std::nullopt);
    EXPECT_EQ(root["o"]["y"]["z"].asInt(), 2);

    // Missing keys and lookups through non-objects give missing values and defaults.
    EXPECT_TRUE(root["absent"].isMissing());
    // A missing value can be looked into again, so callers can chain keys and check once at the
    // end.
    EXPECT_TRUE(root["absent"]["deeper"].isMissing());
    EXPECT_TRUE(root["i"]["x"].isMissing());
    EXPECT_EQ(root["absent"].asInt(5), 5);
    EXPECT_EQ(root["absent"].asString("none"), "none");
    EXPECT_EQ(root["absent"].size(), 0u);
    EXPECT_EQ(root["absent"].items().begin(), root["absent"].items().end());

    // Arrays keep their order; nested values are stepped over whole.
    const JsonValue a = root["a"];
    // The inner array and the inner object count as one element each.
    EXPECT_EQ(a.size(), 4u);
    std::vector<JsonValue::Kind> kinds;
    for (JsonValue v : a.items()) kinds.push_back(v.kind());
    EXPECT_EQ(kinds, (std::vector<JsonValue::Kind>{JsonValue::Kind::Integer, JsonValue::Kind::Array,
                                                    JsonValue::Kind::Object, JsonValue::Kind::Integer}));
    EXPECT_EQ(root["e"].size(), 0u);
    EXPECT_EQ(root["e"].items().begin(), root["e"].items().end());
    EXPECT_EQ(root["eo"].members().begin(), root["eo"].members().end());

    // Object members in text order.
    std::vector<std::string> keys;
    for (const auto& m : root["o"].members()) keys.emplace_back(m.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"x", "y"}));

    // Numbers beyond a target's range.
    EXPECT_EQ(root["big"].getInt(), std::nullopt);
    // 2^63 is one more than a signed 64-bit integer holds, but a double can represent it.
    EXPECT_TRUE(root["big"].getDouble());
    std::int32_t i32 = 99;
    EXPECT_TRUE(root["i32max"].read(i32));
    EXPECT_EQ(i32, 2147483647);
    EXPECT_FALSE(root["i32over"].read(i32));
    EXPECT_EQ(i32, 2147483647);  // unchanged on failure
    float f = 1;
    // 1e300 is finite as a double but far above the float maximum of about 3.4e38, so the read
    // refuses it and does not store infinity.
    EXPECT_FALSE(root["huge"].read(f));
    double d = 0;
    EXPECT_TRUE(root["huge"].read(d));
}

TEST(JsonValue, RecordReadsTreatMissingAndNullAsZeroAndRefuseWrongKinds) {
    auto doc = JsonDocument::parse(R"({"n":null,"i":3,"s":"x","list":[1,2,3],"mixed":[1,"2"],"nulls":[null]})");
    ASSERT_TRUE(doc);
    const JsonValue root = doc->root();
    // None of the targets starts out empty or zero, so a read that succeeds without writing is
    // caught.
    std::int32_t i = 9;
    bool b = true;
    std::string s = "old";
    std::vector<std::int32_t> list = {7};
    // Unlike the optional getters, read treats null and missing as success and resets the target,
    // so a record's absent fields end up at zero.
    EXPECT_TRUE(root["n"].read(i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(root["missing"].read(b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(root["missing"].read(s));
    EXPECT_EQ(s, "");
    EXPECT_FALSE(root["s"].read(i));
    EXPECT_FALSE(root["i"].read(b));
    EXPECT_FALSE(root["i"].read(s));
    EXPECT_TRUE(root["list"].read(list));
    EXPECT_EQ(list, (std::vector<std::int32_t>{1, 2, 3}));
    // The 1 is readable before the "2" is refused, yet the list checked below is still the earlier
    // one: a failed read must not leave part of an array in the target.
    EXPECT_FALSE(root["mixed"].read(list));
    // The leniency toward null covers the value itself, not the elements of an array.
    EXPECT_FALSE(root["nulls"].read(list));
    EXPECT_FALSE(root["i"].read(list));
    EXPECT_EQ(list, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(JsonDocument, ValuesStayValidWhenTheDocumentMoves) {
    auto doc = JsonDocument::parse(R"({"name":"seventeen"})");
    ASSERT_TRUE(doc);
    // Taken before the move, so the value must not depend on where the JsonDocument object itself
    // lies.
    const JsonValue name = doc->root()["name"];
    JsonDocument moved = std::move(*doc);
    auto other = JsonDocument::parse(R"({"name":"other"})");  // the parser is reused; the first document is not
    ASSERT_TRUE(other);
    EXPECT_EQ(name.asString(), "seventeen");
    EXPECT_EQ(moved.root()["name"].asString(), "seventeen");
}

// Giving back the parser's buffers after a large record must leave the records already read intact
// and the next parse working, also when it is smaller or larger than the one before.
TEST(JsonDocument, ReleasingTheParserBuffersKeepsParsedRecordsAndLaterParsesWork) {
    // A text of 20000 objects makes the parser's buffers grow well beyond what the small texts
    // need.
    JsonWriter big;
    big.beginObject().key("blocks").beginArray();
    for (int i = 0; i < 20000; ++i) big.beginObject().key("x").value(i).key("name").value("block").endObject();
    big.endArray().endObject();
    auto record = JsonDocument::parse(big.str());
    ASSERT_TRUE(record);
    EXPECT_GE(JsonDocument::parserCapacity(), big.str().size());

    JsonDocument::releaseParserBuffers();
    EXPECT_EQ(JsonDocument::parserCapacity(), 0u);
    // Everything from here on is read after the release, so it has to come from the record's own
    // storage.
    const JsonValue blocks = record->root()["blocks"];
    ASSERT_EQ(blocks.size(), 20000u);
    std::int64_t sum = 0;
    for (const JsonValue block : blocks.items()) {
        ASSERT_EQ(block["name"].asString(), "block");
        sum += block["x"].asInt();
    }
    // The sum of 0 to 19999 is 199990000; it catches damaged numbers, which the element count
    // alone would miss.
    EXPECT_EQ(sum, std::int64_t{20000} * 19999 / 2);

    for (const char* text : {R"({"a":[1,2,3]})", R"([true,{"b":"c"}])"}) {
        auto later = JsonDocument::parse(text);
        ASSERT_TRUE(later) << text;
        JsonDocument::releaseParserBuffers();  // also right after a small parse, and twice in a row
        JsonDocument::releaseParserBuffers();
        EXPECT_TRUE(later->root().isObject() || later->root().isArray()) << text;
    }
    std::string error;
    // A failing parse must also work from released buffers and still give its reason.
    EXPECT_FALSE(JsonDocument::parse("{\"a\":", &error));
    EXPECT_FALSE(error.empty());
    // The buffers have to grow to the large size again. The temporary document lives until the end
    // of this full expression, so the size is read while it still exists.
    EXPECT_EQ(JsonDocument::parse(big.str())->root()["blocks"].size(), 20000u);
}
