/*
 * Checks the name built from a civil date and an extension, from ordinary dates to years that do
 * not fit four digits.
 */
#include "content/day_file_name.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono;

// Padding applies to the digits after the sign, so year -5 gives -0005, and a longer year such as
// 12345 is not cut.
TEST(DayFileName, is_the_padded_civil_date_and_the_extension) {
    struct Case {
        year_month_day date;
        std::string_view extension;
        std::string_view name;
    };
    const Case cases[] = {
        {year{2026} / February / 13, ".toml", "2026-02-13.toml"},
        {year{2029} / December / 1, ".html", "2029-12-01.html"},
        {year{999} / January / 5, ".toml", "0999-01-05.toml"},
        {year{12345} / March / 7, ".toml", "12345-03-07.toml"},
        {year{-5} / March / 7, ".toml", "-0005-03-07.toml"},  // still a plain name inside the folder
        {year{-32767} / January / 1, "", "-32767-01-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(day_file_name(c.date, c.extension), c.name);
    }
}

}  // namespace
}  // namespace merovan
