#pragma once
// An integer as JSON holds it: an unsigned 64-bit value, or a negative one that fits 64 bits signed.
// Every other number (a fraction, an exponent, -0, an integer beyond both ranges) is a double.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace merovan {

struct JsonInteger {
    bool negative = false;        // the value is -magnitude
    std::uint64_t magnitude = 0;  // at most 2^63 when negative

    /// The value as a signed 64-bit integer, when it fits.
    std::optional<std::int64_t> to_i64() const {
        constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        if (!negative) return magnitude <= max ? std::optional(static_cast<std::int64_t>(magnitude)) : std::nullopt;
        if (magnitude == max + 1) return std::numeric_limits<std::int64_t>::min();
        return -static_cast<std::int64_t>(magnitude);
    }
    /// The value as an unsigned 64-bit integer, when it fits.
    std::optional<std::uint64_t> to_u64() const {
        return negative && magnitude != 0 ? std::nullopt : std::optional(magnitude);
    }
    /// The value in decimal ("-1", "18446744073709551615").
    std::string to_decimal() const { return (negative ? "-" : "") + std::to_string(magnitude); }
    /// The nearest double.
    double to_double() const { return negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude); }
    /// The nearest float, in one rounding.
    float to_float() const { return negative ? -static_cast<float>(magnitude) : static_cast<float>(magnitude); }
};

}  // namespace merovan
