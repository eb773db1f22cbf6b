#include "common/decimal_text.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace merovan {
namespace {

TEST(DecimalText, tells_numbers_too_large_for_a_double_from_numbers_too_small) {
    const struct {
        std::string_view text;
        bool overflows;
    } cases[] = {
        {"1e309", true},
        {"-1.8e308", true},
        {"0.000018e313", true},     // 1.8e308: the first non-zero digit decides, not the exponent alone
        {"180000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
         true},
        {"+4e99999999999999999999", true},  // the exponent saturates instead of wrapping round
        {"1e-400", false},
        {"-2.5E-324", false},
        {"123000e-330", false},
        {"0.0e99999", false},       // zero, whatever its exponent
        {"1e-99999999999999999999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decimal_text_overflows(c.text), c.overflows);
    }
}

}  // namespace
}  // namespace merovan
