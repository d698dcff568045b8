#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Base64.h"

using engine::Base64;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::encode(bytesOf(plain)), encoded) << plain;
        auto decoded = Base64::decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, bytesOf(plain)) << encoded;
    }
}

TEST(Base64Test, RoundTripsEveryByteValueAtEveryPaddingLength) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(255 - i);
    for (std::size_t len : {1u, 2u, 3u, 254u, 255u, 256u}) {
        const std::vector<std::uint8_t> bytes(all.begin(), all.begin() + len);
        const std::string text = Base64::encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
        auto back = Base64::decode(text);
        ASSERT_TRUE(back) << len;
        EXPECT_EQ(*back, bytes);
    }
    EXPECT_EQ(Base64::encode(std::vector<std::uint8_t>{0xFB, 0xFF}), "+/8=");  // the two symbols beyond letters and digits
}

TEST(Base64Test, RefusesMalformedText) {
    const std::string_view bad[] = {
        "Zg",         // missing padding
        "Zg=",        // wrong length
        "Z===",       // too much padding
        "====",       // padding only
        "Zg==Zg==",   // padding before the end
        "Zm=v",       // padding in the middle of a group
        "Zm9v\n",     // line break
        "Zm 9v",      // space
        "Zm-v",       // URL-safe alphabet
        "Zm_v",
        "Zh==",       // bits set after the last byte
        "Zm9=",
        "Zm9v\xC3\xA9",  // non-ASCII
    };
    for (auto text : bad) EXPECT_FALSE(Base64::decode(text)) << text;
}
