#include "text/text_digest.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace merovan {
namespace {

// SipHash reads its input as little-endian 64-bit words; the state is four 64-bit lanes.
struct SipState {
    std::uint64_t v0;
    std::uint64_t v1;
    std::uint64_t v2;
    std::uint64_t v3;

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

    void compress(std::uint64_t word, int rounds) {
        v3 ^= word;
        for (int i = 0; i < rounds; ++i) round();
        v0 ^= word;
    }
};

// The streaming form, so a text and its terminator (or a list of colours) are hashed without
// building one buffer.
class SipHasher {
public:
    SipHasher(int c, int d, std::uint64_t k0, std::uint64_t k1)
        : c_(c),
          d_(d),
          state_{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
                 k1 ^ 0x7465646279746573ULL} {}

    void write(std::span<const std::uint8_t> bytes) {
        std::size_t i = 0;
        while (i < bytes.size() && length_ % 8 != 0) add(bytes[i++]);
        // Whole words at once while the stream is at a word boundary: a frame that checks a long
        // text pays for one compression per 8 bytes, not for 8 shifts as well.
        for (; i + 8 <= bytes.size(); i += 8) {
            state_.compress(little_endian_word(bytes.data() + i), c_);
            length_ += 8;
        }
        while (i < bytes.size()) add(bytes[i++]);
    }

    void write(std::string_view text) {
        write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

    std::uint64_t finish() {
        state_.compress(tail_ | (static_cast<std::uint64_t>(length_ & 0xFF) << 56), c_);
        state_.v2 ^= 0xFF;
        for (int i = 0; i < d_; ++i) state_.round();
        return state_.v0 ^ state_.v1 ^ state_.v2 ^ state_.v3;
    }

private:
    void add(std::uint8_t byte) {
        tail_ |= static_cast<std::uint64_t>(byte) << (8 * (length_ % 8));
        ++length_;
        if (length_ % 8 == 0) {
            state_.compress(tail_, c_);
            tail_ = 0;
        }
    }

    static std::uint64_t little_endian_word(const std::uint8_t* bytes) {
        std::uint64_t word = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&word, bytes, sizeof word);
        } else {
            for (int b = 7; b >= 0; --b) word = word << 8 | bytes[b];
        }
        return word;
    }

    int c_;
    int d_;
    SipState state_;
    std::uint64_t tail_ = 0;    // bytes of the word being filled, little-endian
    std::uint64_t length_ = 0;  // bytes written so far
};

}  // namespace

std::uint64_t sip_hash(int c, int d, std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> bytes) {
    SipHasher hasher(c, d, k0, k1);
    hasher.write(bytes);
    return hasher.finish();
}

std::uint64_t text_digest(std::string_view text) { return text_digest(text, {}); }

std::uint64_t text_digest(std::string_view first, std::string_view second) {
    SipHasher hasher(1, 3, 0, 0);
    hasher.write(first);
    hasher.write(second);
    static constexpr std::uint8_t terminator[] = {0xFF};
    hasher.write(terminator);
    return hasher.finish();
}

std::uint64_t colours_digest(std::span<const Colour> colours) {
    SipHasher hasher(1, 3, 0, 0);
    for (const Colour& colour : colours) {
        static constexpr std::uint8_t four[] = {4, 0, 0, 0, 0, 0, 0, 0};
        const std::uint8_t bytes[] = {colour.r, colour.g, colour.b, colour.a};
        hasher.write(four);
        hasher.write(bytes);
    }
    return hasher.finish();
}

std::int32_t tenths_key(float points) {
    const double scaled = std::round(static_cast<double>(points) * 10.0);  // halves away from zero
    if (std::isnan(scaled)) return 0;
    if (scaled >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (scaled <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);
}

}  // namespace merovan
