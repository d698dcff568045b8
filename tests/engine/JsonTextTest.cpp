// A JSON text read from a file is the file's bytes, padded for the pull reader, which reads it as it
// reads the same text from memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/JsonPull.h"
#include "engine/platform/JsonText.h"
#include "support/HeadlessApp.h"

namespace {

void write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Whether the pull reader finds the text sound, and the reason when it does not.
std::string verdict(std::optional<engine::JsonPull> in, const std::string& openError) {
    if (!in) return "refused: " + openError;
    if (in->skip() && in->finish()) return "sound";
    return "malformed: " + in->error();
}

TEST(JsonText, ReadsAFileWhole) {
    testing_support::TempDir dir;
    const std::string texts[] = {"", "{}", std::string("{\"a\":1}\0x", 9), std::string(200000, ' ') + "[1,2]"};
    for (const std::string& text : texts) {
        write(dir.path() / "t.json", text);
        const auto read = engine::JsonText::readFile(dir.path() / "t.json");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->view(), text);
    }
    EXPECT_FALSE(engine::JsonText::readFile(dir.path() / "missing.json"));
    EXPECT_FALSE(engine::JsonText::readFile(dir.path())) << "a folder is not a text";
}

TEST(JsonText, ThePullReaderReadsAFileAsTheSameTextInMemory) {
    testing_support::TempDir dir;
    // Texts that end in the middle of a token: the indexer looks past the end, into the padding.
    const std::string texts[] = {"12", "-", "tru", "true", "nul", "\"open", "{\"a\":[1,2", "[1e400]", "{\"x\":1.5}", ""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        write(dir.path() / "t.json", text);
        auto file = engine::JsonText::readFile(dir.path() / "t.json");
        ASSERT_TRUE(file);
        std::string fromFile, fromMemory;
        const std::string a = verdict(engine::JsonPull::open(std::move(*file), &fromFile), fromFile);
        const std::string b = verdict(engine::JsonPull::open(text, &fromMemory), fromMemory);
        EXPECT_EQ(a, b);
    }
}

}  // namespace
