/*
 * Finds the place of the first non-zero mantissa digit, shifts it by the written exponent and
 * tests the sign of the sum, without converting anything to a floating type.
 */
#include "common/decimal_text.hpp"

#include <algorithm>
#include <cstdint>

namespace merovan {

bool decimal_text_overflows(std::string_view text) {
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    const std::size_t exponent_at = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponent_at);
    std::int64_t exponent = 0;
    if (exponent_at != std::string_view::npos) {
        std::string_view digits = text.substr(exponent_at + 1);
        const bool negative = digits.starts_with('-');
        if (negative || digits.starts_with('+')) digits.remove_prefix(1);
        for (const char c : digits) {
            // Characters are taken as digits unchecked, so the caller must pass a well-formed
            // number; the cap keeps a long exponent from overflowing the integer.
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);  // saturates
        }
        if (negative) exponent = -exponent;
    }
    const std::size_t point = mantissa.find('.');
    const auto integer_digits = static_cast<std::int64_t>(point == std::string_view::npos ? mantissa.size() : point);
    std::int64_t index = 0;  // position of the first non-zero digit among all mantissa digits
    for (const char c : mantissa) {
        if (c == '.') continue;
        // "0.05e3" has one integer digit and index 2: 1 - 1 - 2 + 3 = 1, so too large.
        if (c != '0') return integer_digits - 1 - index + exponent > 0;
        ++index;
    }
    return false;
}

}  // namespace merovan
