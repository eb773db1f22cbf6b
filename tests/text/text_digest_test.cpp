/*
 * Pins hashes and rounded keys to fixed values. The generic sip_hash is checked against a known
 * vector, text_digest against independently computed numbers, and colours_digest against sip_hash
 * run over a hand-written byte layout. The tests share no state, so their order does not matter.
 */
#include "text/text_digest.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

namespace merovan {
namespace {

TEST(TextDigest, sip_hash_2_4_matches_the_published_vector) {
    // The reference implementation's vector: key 00..0f, message 00..0e.
    std::array<std::uint8_t, 15> message{};
    std::iota(message.begin(), message.end(), std::uint8_t{0});
    // The key goes in as two words, lowest byte first: 00..07 becomes 0x0706050403020100. Fifteen
    // bytes make one full 8-byte word and a 7-byte tail.
    EXPECT_EQ(sip_hash(2, 4, 0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL, message), 0xa129ca6149be45e5ULL);
}

TEST(TextDigest, is_sip_hash_1_3_with_a_zero_key_over_the_bytes_and_0xff) {
    // Independent values: CPython 3.11 hashes bytes with SipHash-1-3 and a zero key when
    // PYTHONHASHSEED=0, so hash(b + b"\xff") & (2**64 - 1) is the digest of b.
    struct Case {
        std::string text;
        std::uint64_t digest;
    };
    std::string sixty_four(64, '\0');
    // Bytes 0 to 63; the string's explicit length keeps the leading zero byte from ending it.
    std::iota(sixty_four.begin(), sixty_four.end(), '\0');
    const Case cases[] = {
        {"", 0x30406ea523c53defULL},         {"a", 0x719b50b9a4f0e9f3ULL},
        {"abc", 0xef09e0f4895a251dULL},      {"hello world", 0x7161eb5598bec7cfULL},
        {sixty_four, 0x682a848564e4f385ULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(text_digest(c.text), c.digest);
    }
}

TEST(TextDigest, colours_are_hashed_as_counted_byte_arrays) {
    const std::array<Colour, 2> colours{opaque(1, 2, 3), Colour{4, 5, 6, 7}};
    // Each colour is its channel count, 4, as eight little-endian bytes, then r, g, b, a: 2 * (8 +
    // 4) = 24 bytes, with no closing 0xff.
    const std::array<std::uint8_t, 24> bytes{4, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 255, 4, 0, 0, 0, 0, 0, 0, 0, 4, 5, 6, 7};
    EXPECT_EQ(colours_digest(colours), sip_hash(1, 3, 0, 0, bytes));
    EXPECT_NE(colours_digest(colours), colours_digest(std::array{opaque(1, 2, 3), Colour{4, 5, 6, 8}}));
}

TEST(TextDigest, keys_are_whole_tenths_rounded_half_away_from_zero_and_saturated) {
    struct Case {
        float points;
        std::int32_t key;
    };
    // 123.44 gives 1234.4 tenths, so 1234. Infinity saturates like any value too large, while NaN
    // becomes 0.
    const Case cases[] = {
        {0.0F, 0},
        {123.44F, 1234},
        {123.46F, 1235},
        {0.25F, 3},  // 2.5 rounds away from zero
        {-0.25F, -3},
        {1e10F, std::numeric_limits<std::int32_t>::max()},
        {-1e10F, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<std::int32_t>::max()},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(tenths_key(c.points), c.key);
    }
}

}  // namespace
}  // namespace merovan
