/*
 * Writes files of known content into a temporary folder and reads them back through WholeFile, as
 * text and as bytes. The results are optionals, so an empty file, which gives an empty value,
 * stays distinct from a missing one, which gives none. One test reads a kernel file instead and
 * therefore needs Linux's /proc.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/WholeFile.h"
#include "tests/support/HeadlessApp.h"

using engine::WholeFile;

namespace {

// Text of `size` bytes with every byte value, so a dropped or repeated block shows.
std::string patterned(std::size_t size) {
    std::string text(size, '\0');
    // 131 is odd, so 256 steps pass through every byte value. The i / 997 term shifts the pattern
    // as it goes; without it all 65536-byte blocks would be identical and a swapped one would go
    // unnoticed.
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 131 + i / 997) & 0xFF);
    return text;
}

}  // namespace

TEST(WholeFileTest, ReadsEveryByteWhateverTheSize) {
    testing_support::TempDir dir;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{3'700'000}}) {
        const auto file = dir.path() / ("f" + std::to_string(size));
        const std::string text = patterned(size);
        // The temporary stream closes at the end of this statement, so the data is flushed before
        // the read.
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        const auto asText = WholeFile::readText(file);
        ASSERT_TRUE(asText) << size;
        EXPECT_EQ(*asText, text) << size;
        const auto asBytes = WholeFile::readBytes(file);
        ASSERT_TRUE(asBytes) << size;
        EXPECT_EQ(std::string(asBytes->begin(), asBytes->end()), text) << size;
    }
}

TEST(WholeFileTest, HoldsAFileReadAtItsSizeOnDiskOnce) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "record";
    const std::string text = patterned(3'700'000);
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    const auto asText = WholeFile::readText(file);
    ASSERT_TRUE(asText);
    // A string grown piece by piece would usually end with spare capacity.
    EXPECT_EQ(asText->capacity(), text.size());
}

TEST(WholeFileTest, ReadsAFileLongerThanItsSizeOnDisk) {
    // Files of the kernel report size 0 and still hold text.
    const auto status = WholeFile::readText("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->rfind("Name:", 0), 0u);
    EXPECT_NE(status->find("\nPid:"), std::string::npos);
}

TEST(WholeFileTest, GivesNothingForAMissingFileOrAFolder) {
    testing_support::TempDir dir;
    EXPECT_FALSE(WholeFile::readText(dir.path() / "missing"));
    EXPECT_FALSE(WholeFile::readBytes(dir.path()));
}
