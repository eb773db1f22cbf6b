#include "common/decimal_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

TEST(DecimalText, tells_numbers_too_large_for_a_double_from_numbers_too_small) {
    const struct {
        std::string text;
        bool overflows;
    } cases[] = {
        {"1e309", true},
        {"-1.8e308", true},
        {"0.000018e313", true},                // 1.8e308: the first non-zero digit decides, not the exponent alone
        {"18" + std::string(321, '0'), true},  // 1.8e322 without an exponent
        {"+4e99999999999999999999", true},     // the exponent saturates instead of wrapping round
        {"1e-400", false},
        {"-2.5E-324", false},
        {"123000e-330", false},
        {"0.0e99999", false},  // zero, whatever its exponent
        {"1e-99999999999999999999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        EXPECT_EQ(decimal_text_overflows(c.text), c.overflows);
    }
}

}  // namespace
}  // namespace merovan
