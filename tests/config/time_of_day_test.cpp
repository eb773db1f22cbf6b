#include "config/time_of_day.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(TimeOfDay, parses_strict_24_hour_times) {
    struct Case {
        std::string_view text;
        std::optional<int> minutes;
    };
    const Case cases[] = {
        {"07:05", 7 * 60 + 5},
        {"7:05", 7 * 60 + 5},
        {"7:5", 7 * 60 + 5},
        {"0:00", 0},
        {"23:59", 23 * 60 + 59},
        {"  07:05 \t", 7 * 60 + 5},
        {"\xC2\xA0" "07:05", 7 * 60 + 5},  // NBSP is trimmed
        {"24:00", std::nullopt},
        {"07:60", std::nullopt},
        {"07:05:00", std::nullopt},
        {"7.05", std::nullopt},
        {"1:30 pm", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"007:05", std::nullopt},
        {"07:005", std::nullopt},
        {":05", std::nullopt},
        {"07:", std::nullopt},
        {"+7:05", std::nullopt},
        {"7 :05", std::nullopt},
        {"\xD9\xA7:05", std::nullopt},  // Arabic-Indic digit seven
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(parse_hh_mm(c.text), c.minutes);
    }
}

}  // namespace
}  // namespace merovan
