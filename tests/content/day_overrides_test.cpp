/*
 * Checks the two parsers that turn the TOML text of a day's file into a record of optional fields
 * or an error message. The tests pass the text directly, without a file. Most of them compare the
 * whole record with an expected one, so a field filled by mistake shows up as well as a missing
 * one.
 */
#include "content/day_overrides.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

// The eleven values all differ, so two keys that fill each other's fields would be noticed.
TEST(DayOverrides, every_key_fills_its_field) {
    const auto parsed = parse_day_overrides(R"(
yom_chabad_he = "יום חב״ד"
hayom_yom_he = "היום יום"
hayom_yom_en = "Hayom Yom"
tehillim_he = "תהלים"
shiurei_limud_he = "שיעורים"
jewish_history_he = "היסטוריה"
daily_thought_he = "מחשבה"
laws_and_customs_he = "הלכות"
mispalelim_he = ["א", "ב"]
ticker_text = "Ticker"
bottom_status_he = "הודעה"
)");
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    DayOverrides expected;
    expected.yom_chabad_he = "יום חב״ד";
    expected.hayom_yom_he = "היום יום";
    expected.hayom_yom_en = "Hayom Yom";
    expected.tehillim_he = "תהלים";
    expected.shiurei_limud_he = "שיעורים";
    expected.jewish_history_he = "היסטוריה";
    expected.daily_thought_he = "מחשבה";
    expected.laws_and_customs_he = "הלכות";
    expected.mispalelim_he = std::vector<std::string>{"א", "ב"};
    expected.ticker_text = "Ticker";
    expected.bottom_status_he = "הודעה";
    EXPECT_EQ(*parsed, expected);
}

TEST(DayOverrides, missing_keys_are_not_given_and_empty_ones_are) {
    // The text starts with a byte order mark, which must be skipped and not become part of the
    // first key.
    const auto parsed = parse_day_overrides("\uFEFFdaily_thought_he = \"\"\nmispalelim_he = []\n");
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    EXPECT_EQ(parsed->daily_thought_he, "");
    EXPECT_EQ(parsed->mispalelim_he, std::vector<std::string>{});
    EXPECT_EQ(parsed->yom_chabad_he, std::nullopt);
    EXPECT_EQ(parsed->ticker_text, std::nullopt);
    EXPECT_EQ(parse_day_overrides(""), DayOverrides{});
}

TEST(DayOverrides, unknown_keys_are_ignored_whatever_their_value) {
    // daily_thought_he stands under [section] here, so it is a key of that table and not the known
    // top-level one; its number is therefore no type error.
    const auto parsed = parse_day_overrides(R"(
extra = 5
ticker_text = "kept"
nested.deep = [1, 2]
[section]
daily_thought_he = 7
)");
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    DayOverrides expected;
    expected.ticker_text = "kept";
    EXPECT_EQ(*parsed, expected);
}

TEST(DayOverrides, a_bad_file_is_refused_whole_with_a_one_line_message) {
    struct Case {
        std::string_view name;
        std::string_view bytes;
        std::string_view message_part;
    };
    // Lines and columns count from 1: mispalelim_he takes 13 columns and the space, equals sign
    // and space three more, so its value starts at column 17. The byte position counts from 0: 14
    // bytes come before the opening quote's successor, plus the quote itself, which puts the bad
    // byte at 15.
    const Case cases[] = {
        {"a list written as one string", "ticker_text = \"t\"\nmispalelim_he = \"one\"\n",
         "line 2, column 17: invalid type for key `mispalelim_he`: expected an array of strings, found string"},
        {"a number for a text", "daily_thought_he = 3\n", "expected a string, found integer"},
        {"a table for a text", "[ticker_text]\nx = 1\n", "key `ticker_text`: expected a string, found table"},
        {"a list item that is not a text", "mispalelim_he = [\"a\", 2]\n", "line 1, column 23: invalid type"},
        {"a key written twice", "ticker_text = \"a\"\nticker_text = \"b\"\n", "TOML parse error at line 2"},
        {"a syntax error", "ticker_text = \n", "TOML parse error at line 1"},
        {"bytes that are not UTF-8", "ticker_text = \"\xFF\"\n", "invalid UTF-8 sequence at byte 15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parse_day_overrides(c.bytes);
        ASSERT_FALSE(parsed.has_value());
        EXPECT_NE(parsed.error().find(c.message_part), std::string::npos) << parsed.error();
        // The cache puts this message behind its own prefix in a log event, so a line break would
        // split the entry.
        EXPECT_EQ(parsed.error().find('\n'), std::string::npos) << parsed.error();
    }
}

// ticker_text is a key of the overrides but unknown to the dataset, so its number does no harm,
// while a wrong type under a known key still refuses the file.
TEST(HayomYomDataset, reads_its_two_keys_and_ignores_the_rest) {
    const auto parsed =
        parse_hayom_yom_dataset("hayom_yom_he = \"עברית\"\nhayom_yom_en = \"English\"\nticker_text = 5\n");
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    EXPECT_EQ(*parsed, (HayomYomDataset{"עברית", "English"}));
    EXPECT_FALSE(parse_hayom_yom_dataset("hayom_yom_en = [\"x\"]\n").has_value());
}

}  // namespace
}  // namespace merovan
