/*
 * Folds a layout's inputs one by one into a 64-bit state. Texts, lengths and colours are first
 * turned into integers and all pass through value(). The order of calls counts, so a layout must
 * add its inputs in the same order every frame.
 */
#include "panels/layout_key.hpp"

#include "text/text_digest.hpp"

namespace merovan {
namespace {

// splitmix64's finaliser: every input bit reaches every output bit.
constexpr std::uint64_t mixed(std::uint64_t x) {
    x ^= x >> 30U;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27U;
    x *= 0x94D049BB133111EBULL;
    x ^= x >> 31U;
    return x;
}

}  // namespace

LayoutKey::LayoutKey(const TextMeasurer& fonts) { value(fonts.font_generation()); }

LayoutKey& LayoutKey::value(std::uint64_t value) {
    // mixed(0) is 0, so the added constant keeps a zero input from being folded in as zero.
    state_ = mixed(state_ ^ mixed(value + 0x632BE59BD9B4E019ULL));
    return *this;
}

LayoutKey& LayoutKey::text(std::string_view value) { return this->value(text_digest(value)); }

LayoutKey& LayoutKey::number(float points) {
    return value(static_cast<std::uint64_t>(static_cast<std::uint32_t>(tenths_key(points))));
}

LayoutKey& LayoutKey::rect(const Rect& value) {
    return number(value.min.x).number(value.min.y).number(value.max.x).number(value.max.y);
}

LayoutKey& LayoutKey::colour(Colour value) {
    // Each channel gets its own byte, so swapped channels give another number.
    return this->value((std::uint64_t{value.r} << 24U) | (std::uint64_t{value.g} << 16U) |
                       (std::uint64_t{value.b} << 8U) | value.a);
}

std::uint64_t LayoutKey::digest() const { return state_; }

}  // namespace merovan
