/*
 * Holds decode_base64 and encode_base64 to a strict one-to-one mapping between bytes and text.
 * Known pairs are checked in both directions, a round trip covers the full range of byte values,
 * and texts that are merely close to canonical must fail with an exact message and offset.
 */
#include "images/base64.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(Base64, canonical_texts_decode) {
    // The bytes FB FF split into the values 62, 63 and 60, so the last pair covers both '+' and
    // '/'.
    const std::pair<const char*, std::string> cases[] = {
        {"", ""},        {"Zg==", "f"},          {"Zm8=", "fo"},
        {"Zm9v", "foo"}, {"Zm9vYmFy", "foobar"}, {"+/8=", std::string("\xFB\xFF", 2)},
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(decode_base64(text).value(), bytes);
    }
}

TEST(Base64, encoding_gives_the_canonical_text_and_every_byte_value_comes_back) {
    const std::pair<std::string, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(encode_base64(bytes), text);
    }
    std::string every_byte;
    for (int i = 0; i < 256; ++i) every_byte += static_cast<char>(i);
    // 254, 255 and 256 leave remainders 2, 0 and 1 when divided by 3.
    for (std::size_t length = 254; length <= 256; ++length) {  // the three lengths of the last group
        SCOPED_TRACE(length);
        EXPECT_EQ(decode_base64(encode_base64(every_byte.substr(0, length))).value(), every_byte.substr(0, length));
    }
}

TEST(Base64, anything_not_canonical_is_refused_with_the_reason) {
    // In "Zh==" the 'h' is 33, binary 100001; only its top two bits carry data, so the low four
    // must be zero, as in 'g' (32).
    const std::pair<const char*, const char*> cases[] = {
        {"Zg", "invalid Base64 length 2"},  // padding is required
        {"Zm9v\n", "invalid Base64 length 5"},
        {"Zm9 ", "invalid Base64 symbol 32 at offset 3"},  // no white space
        {"Zm-_", "invalid Base64 symbol 45 at offset 2"},  // not the URL alphabet
        {"Z===", "invalid Base64 padding at offset 1"},
        {"Zg==Zg==", "invalid Base64 padding at offset 2"},  // padding only at the end
        {"Zh==", "invalid Base64: stray bits in the last symbol at offset 1"},
        {"Zm9=", "invalid Base64: stray bits in the last symbol at offset 2"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        const auto decoded = decode_base64(text);
        // Stops here on a wrongly accepted text, since error() needs a failed result.
        ASSERT_FALSE(decoded.has_value());
        EXPECT_EQ(decoded.error(), error);
    }
}

}  // namespace
}  // namespace merovan
