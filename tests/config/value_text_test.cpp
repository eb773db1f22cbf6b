/*
 * Checks how values are written out as text: floats in plain decimal digits without an exponent,
 * strings in double quotes with escapes and a length limit.
 */
#include "config/value_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace merovan {
namespace {

TEST(ValueText, floats_in_plain_decimal_with_a_fraction) {
    struct Case {
        double value;
        std::string_view text;
    };
    // 0.1 + 0.2 needs 17 digits to read back as the same double, so rounding to fewer would show
    // here. Comparing texts also lets NaN be checked, which is not equal to itself.
    const Case cases[] = {
        {2.0, "2.0"},
        {0.5, "0.5"},
        {-74.006, "-74.006"},
        {1e21, "1000000000000000000000.0"},
        {1e-7, "0.0000001"},
        {1.5e-10, "0.00000000015"},
        {123.456, "123.456"},
        {-0.0, "-0.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(float_text(c.value), c.text);
    }
    EXPECT_EQ(found_float(40.0), "floating point `40.0`");
}

TEST(ValueText, quotes_text_with_escapes) {
    EXPECT_EQ(found_string("Brooklyn"), "string \"Brooklyn\"");
    // A long text is quoted in part, cut between characters.
    std::string long_text = std::string(max_quoted_value_bytes - 1, 'x') + "\xD7\xA9" + std::string(10'000'000, 'y');
    // The two-byte letter starts one byte before the limit and would be split there. It is left
    // out whole, and the dots follow the closing quote.
    EXPECT_EQ(found_string(long_text), "string \"" + std::string(max_quoted_value_bytes - 1, 'x') + "\"...");
    EXPECT_EQ(quote_text("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // The length is given because the text holds a NUL, which would otherwise end it after three
    // characters.
    EXPECT_EQ(quote_text(std::string_view("\t\r\n\0\x1b\x7f", 6)), "\"\\t\\r\\n\\0\\u{1b}\\u{7f}\"");
    EXPECT_EQ(quote_text("\xD7\xA9 'x'"), "\"\xD7\xA9 'x'\"");  // Hebrew and single quotes stay
}

}  // namespace
}  // namespace merovan
