/*
 * Checks the two readers of a clock time, which turn text such as "7:00" into minutes since
 * midnight. They share the same digit and range rules and differ in white space around the text:
 * parse_hh_mm drops it, while parse_hh_mm_untrimmed refuses the text.
 */
#include "config/time_of_day.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

using std::chrono::minutes;

TEST(TimeOfDay, reads_hours_and_minutes_of_one_or_two_digits) {
    struct Case {
        std::string_view text;
        std::optional<minutes> expected;
    };
    // "06:30" is 6 * 60 + 30 = 390. The largest result is 23 * 60 + 59 = 1439, as 24:00 is
    // refused.
    const Case cases[] = {
        {"06:30", minutes{390}},       {"7:00", minutes{420}},   {"7:5", minutes{425}},      {"00:00", minutes{0}},
        {"23:59", minutes{1439}},      {"0:0", minutes{0}},      {"24:00", std::nullopt},    {"25:00", std::nullopt},
        {"12:60", std::nullopt},       {"7:45pm", std::nullopt}, {"07:00:00", std::nullopt}, {"007:00", std::nullopt},
        {"07:000", std::nullopt},      {"+7:00", std::nullopt},  {"7:-1", std::nullopt},     {"7", std::nullopt},
        {":30", std::nullopt},         {"07:", std::nullopt},    {"07.30", std::nullopt},    {"", std::nullopt},
        {"\xD9\xA7:00", std::nullopt},  // an Arabic-Indic digit is not a digit here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(parse_hh_mm(c.text), c.expected);
        EXPECT_EQ(parse_hh_mm_untrimmed(c.text), c.expected);
    }
}

TEST(TimeOfDay, white_space_around_the_text_is_trimmed_only_by_the_trimming_reader) {
    struct Case {
        std::string_view text;
        std::optional<minutes> trimmed;
    };
    // The third literal is split because a hex escape takes every hex digit that follows it:
    // "\xA0" joined to "07" would be read as one escape.
    const Case cases[] = {
        {" 7:00 ", minutes{420}},
        {"\t06:30\n", minutes{390}},
        {"\xC2\xA0"
         "07:45\xE3\x80\x80",
         minutes{465}},           // NBSP and U+3000
        {"7: 00", std::nullopt},  // inside the text it is never allowed
        {"7 :00", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(parse_hh_mm(c.text), c.trimmed);
        EXPECT_EQ(parse_hh_mm_untrimmed(c.text), std::nullopt);
    }
}

}  // namespace
}  // namespace merovan
