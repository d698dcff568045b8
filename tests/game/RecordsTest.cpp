/*
 * Checks how four save records, an art, the player's progress on it, the player's overall progress
 * and a palette entry, turn into JSON and back. Each toJson text is compared literally, which
 * fixes key order and number format, then fed to fromJson, which gives either a record or an empty
 * result and, where asked, a reason. Later tests feed hand-written text: missing keys, unknown
 * keys, wrong types, out-of-range numbers and duplicates. The last two drive ArtRecordReader,
 * where step must return true before take hands over the record, and hold it to the same result
 * and error order as a read in one go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Save/GamesData/AllProgress.h"
#include "Scripts/Save/GamesData/BlockData.h"
#include "Scripts/Save/GamesData/ArtRecordReader.h"
#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "Scripts/Save/GamesData/BlockDataPP.h"
#include "Scripts/Save/GamesData/ColorEntry.h"

namespace {

// A 3 x 3 art with two colours, as the constructor would write it.
BlockDataCollection smallArt() {
    BlockDataCollection art;
    art.mon = 1;
    art.size = 0.6f;
    art.col = {{1, {1.0f, 0.5f, 0.0f, 1.0f}}, {2, {0.1f, 0.2f, 0.3f, 0.4f}}};
    // Rows run downwards from y = 0.6 and columns rightwards from x = -0.6. The numbers form a
    // chessboard: row 0, column 0 gives 1 + 0 % 2 = 1 and its neighbour gives 2. Just the middle
    // row is filled, so both fill values occur.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            art.blocks.push_back({-0.6 + column * 0.6, 0.6 - row * 0.6, 1 + (row + column) % 2, row == 1});
    return art;
}

}  // namespace

TEST(Records, ArtRecordWritesItsKeysInOrderAndReadsBack) {
    BlockDataCollection art;
    art.mon = 1;
    // The nearest float to 0.6 is not exactly 0.6, and widened to double it would print extra
    // digits. The expected text "size":0.6 therefore needs a writer that prints the shortest form
    // of the float.
    art.size = 0.6f;
    art.col = {{1, {1.0f, 0.5f, 0.0f, 1.0f}}};
    // These values cover the number format: a negative, five decimals, a zero written without a
    // fraction, and a tiny value that comes out in exponent form as -1e-05.
    art.blocks = {{-1.5, 12.34567, 1, false}, {0.0, -0.00001, 1, true}};
    // ads and procent were never set here, yet they must appear as 0: the writer leaves no key
    // out.
    EXPECT_EQ(art.toJson(),
              "{\"mon\":1,\"ads\":0,\"procent\":0,\"size\":0.6,"
              "\"col\":[{\"Key\":1,\"Color\":{\"r\":1,\"g\":0.5,\"b\":0,\"a\":1}}],"
              "\"blocks\":[{\"x\":-1.5,\"y\":12.34567,\"num\":1,\"fill\":false},"
              "{\"x\":0,\"y\":-1e-05,\"num\":1,\"fill\":true}]}");

    const BlockDataCollection original = smallArt();
    std::string error;
    // The assertion on the next line must come before the dereference, because a refused text
    // gives an empty result.
    auto back = BlockDataCollection::fromJson(original.toJson(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, original);
}

TEST(Records, ProgressRecordsWriteTheirKeysInOrderAndReadBack) {
    BlockDataPP pp;
    pp.procent = 42;
    pp.blocks = {1, 0, 1};
    EXPECT_EQ(pp.toJson(), "{\"mon\":0,\"ads\":0,\"procent\":42,\"blocks\":[1,0,1]}");
    // An empty result is unequal to any record, so a refused text fails this comparison too and
    // needs no separate check.
    EXPECT_EQ(BlockDataPP::fromJson(pp.toJson()), pp);

    AllProgress progress;
    progress.money = 700;
    progress.countBomb = progress.countFill = progress.countBigBrush = 3;
    // With nothing in continueFill the key is still written, as an empty array.
    EXPECT_EQ(progress.toJson(),
              "{\"rate\":0,\"lastDailyTask\":0,\"money\":700,\"countBomb\":3,\"countFill\":3,\"countBigBrush\":3,"
              "\"continueFill\":[]}");
    // The ids are deliberately unsorted: a reader or writer that sorted them would break the
    // comparison below.
    progress.continueFill = {5, 3, 9};
    progress.rate = 1;
    progress.lastDailyTask = 12;
    EXPECT_EQ(AllProgress::fromJson(progress.toJson()), progress);

    // Quarters and halves are exact in binary, so the expected text has no rounding in it.
    const ColorEntry entry{3, {0.25f, 0.75f, 1.0f, 0.5f}};
    EXPECT_EQ(entry.toJson(), "{\"Key\":3,\"Color\":{\"r\":0.25,\"g\":0.75,\"b\":1,\"a\":0.5}}");
    EXPECT_EQ(ColorEntry::fromJson(entry.toJson()), entry);
    const BlockData block{2.5, -3.75, 4, true};
    EXPECT_EQ(BlockData::fromJson(block.toJson()), block);
}

TEST(Records, MissingKeysReadAsZeroFalseOrEmpty) {
    auto art = BlockDataCollection::fromJson("{}");
    ASSERT_TRUE(art);
    EXPECT_EQ(*art, BlockDataCollection{});

    // Gaps at every depth: the first colour lacks its Color, the second lacks its Key and three
    // channels, and the first block is wholly empty.
    art = BlockDataCollection::fromJson(R"({"size":2,"col":[{"Key":1},{"Color":{"g":1}}],"blocks":[{},{"num":2}]})");
    ASSERT_TRUE(art);
    EXPECT_EQ(art->size, 2.0f);
    ASSERT_EQ(art->col.size(), 2u);
    // The alpha of a missing Color reads as 0 like the other channels, not as an opaque 1.
    EXPECT_EQ(art->col[0], (ColorEntry{1, {0, 0, 0, 0}}));
    EXPECT_EQ(art->col[1], (ColorEntry{0, {0, 1, 0, 0}}));
    ASSERT_EQ(art->blocks.size(), 2u);
    EXPECT_EQ(art->blocks[0], (BlockData{0, 0, 0, false}));
    EXPECT_EQ(art->blocks[1].num, 2);

    // The records are built by position: procent is the third member of BlockDataPP, and money the
    // third of AllProgress.
    EXPECT_EQ(BlockDataPP::fromJson("{\"procent\":5}"), (BlockDataPP{0, 0, 5, {}}));
    EXPECT_EQ(AllProgress::fromJson("{\"money\":10}"), (AllProgress{0, 0, 10, 0, 0, 0, {}}));
    // null reads like a missing key.
    EXPECT_EQ(AllProgress::fromJson("{\"money\":null,\"continueFill\":null}"), AllProgress{});
}

TEST(Records, ReadsTextFromOtherWritersIgnoringUnknownKeysAndSpacing) {
    // "version" and the nested "extra" belong to no record, so the reader has to skip whole
    // values, arrays and objects included. The y of -7 shows that a coordinate may be written
    // without a fraction.
    const char* text = R"({
        "mon" : 0, "ads" : 1, "procent" : 0, "size" : 1.0, "version" : "2",
        "col" : [ { "Key" : 1, "Color" : { "r" : 0.2, "g" : 0.4, "b" : 0.6, "a" : 1.0 } } ],
        "blocks" : [ { "x" : 1.23456, "y" : -7, "num" : 1, "fill" : true, "extra" : [1, {"deep": null}] } ]
    })";
    std::string error;
    auto art = BlockDataCollection::fromJson(text, &error);
    ASSERT_TRUE(art) << error;
    EXPECT_EQ(art->ads, 1);
    EXPECT_EQ(art->col[0].Color.b, 0.6f);
    EXPECT_EQ(art->blocks[0], (BlockData{1.23456, -7, 1, true}));
}

TEST(Records, RefusesMalformedTextsAndWrongTypesWithAMessage) {
    // Whole-number fields refuse fractions, strings, booleans and values outside int: 3000000000
    // is above 2147483647. That range check comes before clamping, so a procent of -9999999999 is
    // an error and not 0. The last text simply stops in the middle.
    const char* artCases[] = {
        "",
        "not json",
        "[]",
        "17",
        "{\"mon\":1.5}",
        "{\"mon\":\"1\"}",
        "{\"mon\":3000000000}",
        "{\"procent\":-9999999999}",
        "{\"size\":\"big\"}",
        "{\"size\":1e300}",  // beyond float
        "{\"col\":{}}",
        "{\"col\":[1]}",
        "{\"col\":[{\"Key\":1,\"Color\":[1,1,1,1]}]}",
        "{\"col\":[{\"Key\":1,\"Color\":{\"r\":\"red\"}}]}",
        "{\"blocks\":\"many\"}",
        "{\"blocks\":[{\"x\":1},7]}",
        "{\"blocks\":[{\"fill\":1}]}",
        "{\"blocks\":[{\"num\":true}]}",
        "{\"blocks\":[{\"x\":1e400}]}",
        "{\"blocks\":[{\"x\":1}",
    };
    for (const char* text : artCases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(BlockDataCollection::fromJson(text, &error));
        EXPECT_NE(error.find("art record"), std::string::npos) << error;
    }
    std::string error;
    // Indexes in messages count from zero, so the bad third block is reported as blocks[2].
    EXPECT_FALSE(BlockDataCollection::fromJson("{\"blocks\":[{},{},{\"y\":\"0\"}]}", &error));
    EXPECT_NE(error.find("blocks[2]"), std::string::npos) << error;

    const char* progressCases[] = {"", "1", "[1,0,1]", "{\"blocks\":[1,\"0\"]}", "{\"blocks\":[1,0.5]}",
                                   "{\"blocks\":{}}", "{\"procent\":true}", "{\"blocks\":[5000000000]}"};
    for (const char* text : progressCases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(BlockDataPP::fromJson(text));
    }
    // 1e3 is refused for money although its value is whole: an integer must be written without an
    // exponent.
    const char* playerCases[] = {"", "{\"money\":", "[]", "{\"money\":\"700\"}", "{\"money\":1e3}",
                                 "{\"continueFill\":[\"12\"]}", "{\"continueFill\":12}", "{\"rate\":99999999999}"};
    for (const char* text : playerCases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AllProgress::fromJson(text));
    }
}

TEST(Records, ClampsPercentagesAndNegativeCounts) {
    // Percentages are brought into 0 to 100 instead of being refused: 150 and 101 become 100, and
    // -3 becomes 0.
    EXPECT_EQ(BlockDataCollection::fromJson("{\"procent\":150}")->procent, 100);
    EXPECT_EQ(BlockDataCollection::fromJson("{\"procent\":-3}")->procent, 0);
    EXPECT_EQ(BlockDataPP::fromJson("{\"procent\":101}")->procent, 100);

    auto progress = AllProgress::fromJson(
        R"({"rate":-1,"lastDailyTask":-2,"money":-50,"countBomb":-1,"countFill":-2,"countBigBrush":-3,"continueFill":[-4]})");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->money, 0);
    EXPECT_EQ(progress->countBomb, 0);
    EXPECT_EQ(progress->countFill, 0);
    EXPECT_EQ(progress->countBigBrush, 0);
    // Not counts: kept as written.
    EXPECT_EQ(progress->rate, -1);
    EXPECT_EQ(progress->lastDailyTask, -2);
    EXPECT_EQ(progress->continueFill, std::vector<int>{-4});
}

TEST(Records, ConstructorPositionsSurviveTheRoundTripExactly) {
    BlockDataCollection art;
    // This makes 4001 blocks, with x from 11.98 to 12.02 in steps of 0.00001 and y from 246.9 down
    // to -246.9. The sums and products carry binary rounding, so a writer that cut digits could
    // shift a position.
    for (int i = -2000; i <= 2000; ++i) art.blocks.push_back({i * 0.00001 + 12.0, -i * 0.12345, 1, false});
    auto back = BlockDataCollection::fromJson(art.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->blocks, art.blocks);
}

TEST(ArtRecordReaderSteps, ReadsTheSameRecordInSlicesAsAtOnce) {
    BlockDataCollection art;
    art.size = 0.25f;
    art.col = {{1, {0.1f, 0.2f, 0.3f, 1}}, {2, {1, 0, 0.5f, 1}}};
    for (int i = 0; i < 50; ++i) art.blocks.push_back({i * 0.5, -i * 0.25, 1 + i % 2, i % 7 == 0});
    // Blocks first and an unknown key among them: the walk follows the text's order.
    const std::string text = R"({"blocks":)" + art.toJson().substr(art.toJson().find("\"blocks\":") + 9,
                                                                   std::string::npos);
    // The second text drops the closing brace of the blocks-first text, appends size, col and the
    // unknown x, and closes it again. The 9 above is the length of "blocks": with its quotes and
    // colon. mon, ads and procent are absent there and read as 0, which equals their value in art.
    for (const std::string& t : {art.toJson(), text.substr(0, text.size() - 1) + R"(,"size":0.25,"col":[{"Key":1,"Color":{"r":0.1,"g":0.2,"b":0.3,"a":1}},{"Key":2,"Color":{"r":1,"g":0,"b":0.5,"a":1}}],"x":[1,{}]})"}) {
        SCOPED_TRACE(t.substr(0, 60));
        ArtRecordReader reader(t);
        int steps = 0;
        while (!reader.step(7)) ++steps;
        // The loop counts calls that returned false. Seven calls of 7 cover 49 blocks, and the
        // eighth reads the last one and returns true, so it is not counted. The two colours add no
        // step of their own.
        EXPECT_EQ(steps, 7);  // 50 blocks, 7 a step
        std::string error;
        EXPECT_EQ(reader.take(&error), art) << error;
    }
}

TEST(ArtRecordReaderSteps, GivesReasonsInTheRecordsKeyOrderAndMalformedTextFirst) {
    struct Case {
        const char* text;
        // Null means that the text must be accepted.
        const char* reason;
    };
    // Where several fields are wrong, the record's own key order decides: mon is reported before
    // blocks although blocks comes first in the text. Among blocks the lowest index wins. Broken
    // syntax outranks a wrong type found earlier in the text. Of a repeated key the first value
    // counts, and the second is not even checked for its type.
    const Case cases[] = {
        {R"({"blocks":[{"x":"a"}],"mon":"b"})", "\"mon\""},
        {R"({"col":7,"size":"big"})", "\"size\""},
        {R"({"blocks":[{},{"num":1.5},{"num":true}]})", "blocks[1]"},
        {R"({"mon":"b","blocks":[1,2,})", "malformed JSON"},
        {R"({"mon":1} trailing)", "malformed JSON"},
        {R"([{"mon":1}])", "not a JSON object"},
        {R"({"mon":1,"mon":"second is not read"})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto record = BlockDataCollection::fromJson(c.text, &error);
        // Accepted texts leave the loop body here, because searching for a null reason below would
        // be undefined.
        if (!c.reason) {
            EXPECT_TRUE(record) << error;
            continue;
        }
        EXPECT_FALSE(record);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
