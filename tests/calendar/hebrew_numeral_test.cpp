/*
 * Checks the conversion of numbers to Hebrew letters, for plain numerals and for years, which
 * differ in how they treat the thousands and a closing 15 or 16.
 */
#include "calendar/hebrew_numeral.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(HebrewNumeral, writes_letters_with_geresh_or_gershayim) {
    struct Case {
        std::uint16_t n;
        const char* text;
    };
    // A single letter is followed by geresh; with more, gershayim stands before the last one.
    // Hundreds are built up from 400, so 1200 becomes three tavs. A bare 15 uses tet-vav, but 115
    // and 815 keep yod-heh.
    const Case cases[] = {
        {1, "א׳"},       {10, "י׳"},     {11, "י״א"},    {15, "ט״ו"},   {16, "ט״ז"},  {17, "י״ז"},
        {20, "כ׳"},      {23, "כ״ג"},    {30, "ל׳"},     {100, "ק׳"},   {400, "ת׳"},  {786, "תשפ״ו"},
        {999, "תתקצ״ט"}, {1200, "תת״ת"}, {815, "תתי״ה"}, {115, "קי״ה"}, {500, "ת״ק"}, {29, "כ״ט"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(hebrew_numeral(c.n), c.text);
    }
}

TEST(HebrewNumeral, uses_the_hebrew_punctuation_code_points) {
    EXPECT_EQ(hebrew_numeral(1), "\u05D0\u05F3");
    EXPECT_EQ(hebrew_numeral(15), "\u05D8\u05F4\u05D5");
}

TEST(HebrewNumeral, zero_is_empty) { EXPECT_EQ(hebrew_numeral(0), ""); }

TEST(HebrewYearNumeral, drops_the_thousands_and_writes_15_and_16_as_tet_vav_and_tet_zayin) {
    struct Case {
        int year;
        const char* text;
    };
    // Unlike the plain numeral, the 815 left from 5815 ends in tet-vav, and 5000 leaves nothing to
    // write.
    const Case cases[] = {
        {5786, "תשפ״ו"}, {5750, "תש״נ"}, {5815, "תתט״ו"}, {5816, "תתט״ז"}, {5715, "תשט״ו"},
        {5801, "תת״א"},  {5800, "ת״ת"},  {5017, "י״ז"},   {5015, "ט״ו"},   {5000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(hebrew_year_numeral(c.year), c.text);
    }
}

}  // namespace
}  // namespace merovan
