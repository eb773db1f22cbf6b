#include "streams/siphash.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

TEST(SipHash, the_reference_vectors_of_siphash_2_4) {
    // The reference implementation's key 00..0f over messages 00, 01, ... (first, 8th and 16th).
    const std::uint64_t k0 = 0x0706050403020100ULL;
    const std::uint64_t k1 = 0x0f0e0d0c0b0a0908ULL;
    std::string message;
    for (int i = 0; i < 16; ++i) message.push_back(static_cast<char>(i));
    EXPECT_EQ(siphash(message.substr(0, 0), k0, k1, 2, 4), 0x726fdb47dd0e0e31ULL);
    EXPECT_EQ(siphash(message.substr(0, 7), k0, k1, 2, 4), 0xab0200f58b01d137ULL);
    EXPECT_EQ(siphash(message.substr(0, 15), k0, k1, 2, 4), 0xa129ca6149be45e5ULL);
}

TEST(SipHash, siphash_1_3_with_a_zero_key_agrees_with_python) {
    // Python 3.11 hashes bytes with SipHash-1-3; PYTHONHASHSEED=0 gives it the zero key:
    //   PYTHONHASHSEED=0 python3 -c 'print(hex(hash(b"abc\xff") & (2**64 - 1)))'
    struct Case {
        std::string bytes;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {"\xFF", 0x30406ea523c53defULL},
        {"abc\xFF", 0xef09e0f4895a251dULL},
        {"https://a.test/x.m3u8|streamvu_direct_hls|muted|fps:12|w:960|q:6|qsz:2|rms:33\xFF", 0x1e57d239f96c7b86ULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(siphash_1_3(c.bytes), c.hash);
    }
}

}  // namespace
}  // namespace merovan
