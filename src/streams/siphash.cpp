/*
 * Computes a 64-bit keyed hash: the key seeds four words, the input is absorbed eight bytes at a
 * time, and closing rounds mix the state before it is folded into one value.
 */
#include "streams/siphash.hpp"

#include <bit>

namespace merovan {
namespace {

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    void absorb(std::uint64_t word, int rounds) {
        v3 ^= word;
        for (int i = 0; i < rounds; ++i) round();
        v0 ^= word;
    }
};

std::uint64_t little_endian_word(std::string_view bytes) {
    std::uint64_t word = 0;
    // Shifting byte by byte makes the result independent of the host's byte order.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    return word;
}

}  // namespace

std::uint64_t siphash(std::string_view bytes, std::uint64_t k0, std::uint64_t k1, int c, int d) {
    SipState state{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
                   k1 ^ 0x7465646279746573ULL};
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) state.absorb(little_endian_word(bytes.substr(at, 8)), c);
    // At most seven bytes remain, so the top byte is free for the length modulo 256. For 10 bytes,
    // the last two fill the low end and 0x0A goes on top.
    const std::uint64_t last = little_endian_word(bytes.substr(at)) | (std::uint64_t{bytes.size() & 0xFF} << 56);
    state.absorb(last, c);
    state.v2 ^= 0xFF;
    for (int i = 0; i < d; ++i) state.round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

}  // namespace merovan
