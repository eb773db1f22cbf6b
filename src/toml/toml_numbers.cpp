// Conversion of integer and float texts to numbers, done only when a reader asks for the value.

#include "common/decimal_text.hpp"
#include "toml/toml_document.hpp"
#include "toml/toml_scanner.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace merovan::toml {

namespace {

constexpr Uint128 u128_max = ~Uint128{0};
// Magnitudes of the lowest signed values; each is one more than the largest positive value of its
// type.
constexpr Uint128 i128_min_magnitude = Uint128{1} << 127;
constexpr Uint128 i64_min_magnitude = Uint128{1} << 63;

std::string integer_overflowed() { return "integer number overflowed"; }
std::string float_overflowed() { return "floating-point number overflowed"; }

// Gives 99, above every base used here, for a character that is no hex digit. to_integer does not
// test for it and relies on is_integer_text having accepted the text.
int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

}  // namespace

std::optional<std::int64_t> Integer::to_i64() const {
    if (negative) {
        if (magnitude > i64_min_magnitude) return std::nullopt;
        // 2^63 has no positive counterpart in 64 signed bits, so the cast and negation below
        // cannot produce this value.
        if (magnitude == i64_min_magnitude) return std::numeric_limits<std::int64_t>::min();
        return -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > static_cast<Uint128>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<std::uint64_t> Integer::to_u64() const {
    if (negative || magnitude > std::numeric_limits<std::uint64_t>::max()) return std::nullopt;
    return static_cast<std::uint64_t>(magnitude);
}

std::string Integer::to_decimal() const {
    std::string digits;  // least significant first
    Uint128 rest = magnitude;
    // The loop body runs once even for zero, giving "0". For -120 it collects "021", then the
    // sign, and the reversal yields "-120".
    do {
        digits += static_cast<char>('0' + static_cast<int>(rest % 10));
        rest /= 10;
    } while (rest != 0);
    if (negative) digits += '-';
    std::reverse(digits.begin(), digits.end());
    return digits;
}

double Integer::to_double() const {
    // Even 2^128 - 1 is far inside the range of a double, so no infinity case is needed as in
    // to_float.
    const auto value = static_cast<double>(magnitude);  // rounds to nearest
    return negative ? -value : value;
}

float Integer::to_float() const {
    // From 2^128 - 2^103 up, the nearest float is past the largest one: infinity (converting such a
    // value directly is not defined in C++).
    constexpr Uint128 rounds_to_infinity = u128_max - ((Uint128{1} << 103) - 1);
    // The limit lies halfway between the largest float, 2^128 - 2^104, and 2^128; a tie there
    // rounds up, hence >=. The sign is applied afterwards, so negative values mirror positive
    // ones.
    const float value = magnitude >= rounds_to_infinity ? std::numeric_limits<float>::infinity()
                                                        : static_cast<float>(magnitude);  // rounds to nearest
    return negative ? -value : value;
}

std::expected<Integer, std::string> to_integer(const Value& value) {
    if (value.kind != Kind::integer) return std::unexpected("not an integer: " + std::string(kind_name(value.kind)));
    std::string_view text = value.text;
    if (!detail::is_integer_text(text)) return std::unexpected("invalid integer `" + value.text + "`");
    Integer result;
    unsigned base = 10;
    // A prefix and a sign are alternatives: text after a sign is read as decimal.
    if (text.starts_with("0x") || text.starts_with("0o") || text.starts_with("0b")) {
        base = text[1] == 'x' ? 16 : text[1] == 'o' ? 8 : 2;
        text.remove_prefix(2);
    } else if (text.starts_with('+') || text.starts_with('-')) {
        result.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    for (const char c : text) {
        if (c == '_') continue;
        const auto digit = static_cast<unsigned>(digit_value(c));
        // Tested before multiplying, since unsigned arithmetic would wrap silently. The same test
        // with a limit of 255 and base 10 shows the rule: for digit 6, (255 - 6) / 10 is 24, so 25
        // is refused, while digit 5 allows 25 and reaches 255.
        if (result.magnitude > (u128_max - digit) / base) return std::unexpected(integer_overflowed());
        result.magnitude = result.magnitude * base + digit;
    }
    if (result.negative && result.magnitude > i128_min_magnitude) return std::unexpected(integer_overflowed());
    // Without this, "-0" would keep its sign and to_u64 would refuse it.
    if (result.magnitude == 0) result.negative = false;
    return result;
}

std::expected<double, std::string> to_double(const Value& value) {
    // Integer values are accepted too, and their conversion errors are passed on unchanged.
    if (value.kind == Kind::integer) {
        const auto integer = to_integer(value);
        if (!integer) return std::unexpected(integer.error());
        return integer->to_double();
    }
    if (value.kind != Kind::floating) return std::unexpected("not a float: " + std::string(kind_name(value.kind)));
    if (!detail::is_float_text(value.text)) return std::unexpected("invalid float `" + value.text + "`");
    std::string plain;  // without "+" and "_", as from_chars wants it
    // "+1_000.5e+3" becomes "1000.5e3"; minus signs stay, both in front and in the exponent.
    for (const char c : value.text) {
        if (c != '_' && c != '+') plain += c;
    }
    const bool negative = plain.starts_with('-');
    const std::string_view body = std::string_view(plain).substr(negative ? 1 : 0);
    const double sign = negative ? -1.0 : 1.0;
    // Written infinities must leave here, because the isinf test at the end treats an infinite
    // result as overflow.
    if (body == "inf") return sign * std::numeric_limits<double>::infinity();
    if (body == "nan") return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    double result = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    // from_chars reports this error for values too large and too small alike and leaves result
    // unset. Too large, as in 1e400, is an error; too small, as in -1e-400, becomes a zero that
    // keeps its sign.
    if (error == std::errc::result_out_of_range) {
        if (decimal_text_overflows(body)) return std::unexpected(float_overflowed());
        return sign * 0.0;
    }
    // Stopping before the end of the text counts as invalid too, so no trailing characters are
    // ignored.
    if (error != std::errc() || end != plain.data() + plain.size()) {
        return std::unexpected("invalid float `" + value.text + "`");
    }
    if (std::isinf(result)) return std::unexpected(float_overflowed());
    return result;
}

std::string_view kind_name(Kind kind) {
    switch (kind) {
        case Kind::string: return "string";
        case Kind::integer: return "integer";
        case Kind::floating: return "float";
        case Kind::boolean: return "boolean";
        case Kind::datetime: return "datetime";
        case Kind::array: return "array";
        case Kind::table: return "table";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new Kind is not handled.
    return "value";
}

}  // namespace merovan::toml
