/*
 * Checks how the text of a TOML number becomes a 128-bit integer or a double, and when that
 * conversion is refused. Most tests build a Value by hand, so to_integer and to_double meet texts
 * the parser might not let through; one test near the end takes its values from parse_document
 * instead. The larger tests walk a table of cases and put the text in the trace, so a failure
 * names its row. In the tables an empty string or an absent optional marks a result that must not
 * exist.
 */
#include "toml/toml_document.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace merovan::toml {
namespace {

// Sets the kind and the text and leaves the other members at their defaults. The text is not
// checked here, which lets the tests pass malformed numbers or a text that does not fit its kind.
Value number(Kind kind, std::string text) {
    Value value;
    value.kind = kind;
    value.text = std::move(text);
    return value;
}

// Taken from numeric_limits because the lowest value has no plain literal: -9223372036854775808 is
// a minus applied to 9223372036854775808, which is already too large for the signed type.
constexpr auto i64_min = std::numeric_limits<std::int64_t>::min();
constexpr auto i64_max = std::numeric_limits<std::int64_t>::max();
constexpr auto u64_max = std::numeric_limits<std::uint64_t>::max();

TEST(TomlNumbers, integers_convert_up_to_the_128_bit_ranges) {
    struct Case {
        std::string text;
        std::string decimal;  // empty: "integer number overflowed"
        // Nothing here means that the number was read but does not fit the narrower type. In rows
        // with an empty decimal these two members are not looked at.
        std::optional<std::int64_t> i64;
        std::optional<std::uint64_t> u64;
    };
    // The rows sit on both sides of each limit. Accepted numbers run from -2^127 to 2^128 - 1, so
    // the negative end is that of a signed 128-bit type and the positive end that of an unsigned
    // one. The hexadecimal row with a 1 and 32 zeros is 2^128, one past the end, and must fail
    // just as its decimal form does.
    const std::vector<Case> cases = {
        {"0", "0", 0, 0},
        {"-0", "0", 0, 0},
        {"+42", "42", 42, 42},
        {"1_000", "1000", 1000, 1000},
        {"-1", "-1", -1, std::nullopt},
        {"0xDEAD_beef", "3735928559", 3735928559, 3735928559},
        {"0o755", "493", 493, 493},
        {"0b1101", "13", 13, 13},
        {"0x0", "0", 0, 0},
        {"9223372036854775807", "9223372036854775807", i64_max, 9223372036854775807u},
        {"9223372036854775808", "9223372036854775808", std::nullopt, 9223372036854775808u},
        {"-9223372036854775808", "-9223372036854775808", i64_min, std::nullopt},
        {"-9223372036854775809", "-9223372036854775809", std::nullopt, std::nullopt},
        {"18446744073709551615", "18446744073709551615", std::nullopt, u64_max},
        {"0xffff_ffff_ffff_ffff", "18446744073709551615", std::nullopt, u64_max},
        {"18446744073709551616", "18446744073709551616", std::nullopt, std::nullopt},
        {"170141183460469231731687303715884105727", "170141183460469231731687303715884105727", std::nullopt,
         std::nullopt},
        {"-170141183460469231731687303715884105728", "-170141183460469231731687303715884105728", std::nullopt,
         std::nullopt},
        {"-170141183460469231731687303715884105729", "", std::nullopt, std::nullopt},
        {"340282366920938463463374607431768211455", "340282366920938463463374607431768211455", std::nullopt,
         std::nullopt},
        {"0xffffffffffffffffffffffffffffffff", "340282366920938463463374607431768211455", std::nullopt, std::nullopt},
        {"340282366920938463463374607431768211456", "", std::nullopt, std::nullopt},
        {"0x1_0000_0000_0000_0000_0000_0000_0000_0000", "", std::nullopt, std::nullopt},
        {"99999999999999999999999999999999999999999999999999", "", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto integer = to_integer(number(Kind::integer, c.text));
        // An overflowing row ends here, since there is no integer whose conversions could be
        // compared.
        if (c.decimal.empty()) {
            ASSERT_FALSE(integer.has_value());
            EXPECT_EQ(integer.error(), "integer number overflowed");
            continue;
        }
        ASSERT_TRUE(integer.has_value()) << integer.error();
        // The decimal form is normalised, not an echo of the text: "-0" gives "0", "+42" gives
        // "42" and "0b1101" gives "13".
        EXPECT_EQ(integer->to_decimal(), c.decimal);
        // Optionals are compared whole, so a number that wrongly fits fails the test just as a
        // wrong number does.
        EXPECT_EQ(integer->to_i64(), c.i64);
        EXPECT_EQ(integer->to_u64(), c.u64);
    }
}

TEST(TomlNumbers, integers_convert_to_the_nearest_double) {
    struct Case {
        std::string text;
        double value;
    };
    // A double holds 53 significant bits, so larger integers may have to be rounded.
    // 18446744073709551615 is 2^64 - 1 and comes out as 2^64, while -2^127 is a power of two and
    // stays exact.
    const std::vector<Case> cases = {
        {"40", 40.0},
        {"-7", -7.0},
        {"9007199254740993", 9007199254740992.0},  // 2^53 + 1: the tie goes to the even neighbour
        {"18446744073709551615", 18446744073709551616.0},
        {"-170141183460469231731687303715884105728", -1.7014118346046923e38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Value value = number(Kind::integer, c.text);
        // The result is dereferenced without a check, so a row added to this table must lie within
        // the 128-bit range. The next line takes the direct way from the same Value, and both ways
        // must round alike.
        EXPECT_EQ(to_integer(value)->to_double(), c.value);
        EXPECT_EQ(to_double(value), c.value);
    }
}

TEST(TomlNumbers, floats_convert_and_overflow_only_when_not_written_as_inf) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string text;
        std::optional<double> value;  // nothing: "floating-point number overflowed"
    };
    // Overflow is judged by the finished value, not by the exponent alone: 0.000001e310 is 1e304
    // and fits. Numbers too small for a double become zero without an error, as 1000e-1000 does,
    // and a zero stays zero even with an exponent too large for a 64-bit integer.
    const std::vector<Case> cases = {
        {"1.5", 1.5},
        {"+1.5", 1.5},
        {"-2.25", -2.25},
        {"1_000.000_1", 1000.0001},
        {"6.626e-34", 6.626e-34},
        {"5E+22", 5e22},
        {"1e0_1", 10.0},
        {"inf", inf},
        {"+inf", inf},
        {"-inf", -inf},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-999", 0.0},
        {"1e999", std::nullopt},
        {"-1e999", std::nullopt},
        {"1.7976931348623159e308", std::nullopt},  // rounds to infinity
        {"0.000001e310", 1e304},
        {"1000e-1000", 0.0},
        {"0e99999999999999999999", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = to_double(number(Kind::floating, c.text));
        if (!c.value) {
            ASSERT_FALSE(value.has_value());
            EXPECT_EQ(value.error(), "floating-point number overflowed");
            continue;
        }
        ASSERT_TRUE(value.has_value()) << value.error();
        // Exact equality is meant, because both sides are the double nearest to the same decimal
        // number. It cannot tell -0.0 from 0.0, which is why signed zeros have a test of their
        // own.
        EXPECT_EQ(*value, *c.value);
    }
}

TEST(TomlNumbers, signed_zeros_and_nans_keep_their_sign) {
    struct Case {
        std::string text;
        bool nan;
        bool negative;
    };
    // -1e-999 is too small for a double, and the zero it becomes must still carry the minus.
    const std::vector<Case> cases = {
        {"-0.0", false, true}, {"+0.0", false, false}, {"-0e0", false, true}, {"-1e-999", false, true},
        {"nan", true, false},  {"+nan", true, false},  {"-nan", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = to_double(number(Kind::floating, c.text));
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(std::isnan(*value), c.nan);
        // The sign bit is read directly because -0.0 == 0.0 holds and a NaN has no order to
        // compare by.
        EXPECT_EQ(std::signbit(*value), c.negative);
        // A NaN is unequal to everything, itself included, so the value is compared for the zeros
        // alone.
        if (!c.nan) {
            EXPECT_EQ(*value, 0.0);
        }
    }
}

// These texts break TOML's own grammar although common number readers accept some of them: a
// leading zero, a sign before 0x, a point with no digit after it, and "Infinity" spelled out.
TEST(TomlNumbers, values_of_another_kind_or_malformed_text_do_not_convert) {
    EXPECT_FALSE(to_integer(number(Kind::floating, "1.0")).has_value());
    EXPECT_FALSE(to_integer(number(Kind::string, "1")).has_value());
    EXPECT_FALSE(to_integer(number(Kind::integer, "01")).has_value());
    EXPECT_FALSE(to_integer(number(Kind::integer, "-0x1")).has_value());
    EXPECT_FALSE(to_double(number(Kind::string, "1.0")).has_value());
    EXPECT_FALSE(to_double(number(Kind::floating, "1.")).has_value());
    EXPECT_FALSE(to_double(number(Kind::floating, "Infinity")).has_value());
    // A double could hold 2^128, yet an integer past the 128-bit range is refused here too.
    EXPECT_FALSE(to_double(number(Kind::integer, "340282366920938463463374607431768211456")).has_value());
}

TEST(TomlNumbers, numbers_read_from_a_document_convert) {
    // The parser accepts 1e999 as a well-formed float; the overflow shows when the value is
    // converted.
    const auto document = parse_document(
        "big = 18446744073709551615\nlow = -170141183460469231731687303715884105728\n"
        "far = 1e999\nneg = -0.0\n");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(to_integer(document->find("big")->value)->to_u64(), u64_max);
    EXPECT_EQ(to_integer(document->find("low")->value)->to_decimal(), "-170141183460469231731687303715884105728");
    EXPECT_EQ(to_double(document->find("far")->value).error(), "floating-point number overflowed");
    EXPECT_TRUE(std::signbit(*to_double(document->find("neg")->value)));
}

TEST(TomlNumbers, kind_names) {
    EXPECT_EQ(kind_name(Kind::string), "string");
    EXPECT_EQ(kind_name(Kind::integer), "integer");
    // The one name that differs from its enumerator: TOML calls this type float.
    EXPECT_EQ(kind_name(Kind::floating), "float");
    EXPECT_EQ(kind_name(Kind::boolean), "boolean");
    EXPECT_EQ(kind_name(Kind::datetime), "datetime");
    EXPECT_EQ(kind_name(Kind::array), "array");
    EXPECT_EQ(kind_name(Kind::table), "table");
}

}  // namespace
}  // namespace merovan::toml
