/*
 * Checks which chapters of Pirkei Avot belong to a Shabbat and how they are worded. The chapters
 * run in rounds of six through the summer, and the last, shorter round doubles some up so that the
 * season closes with chapters 5 and 6. The tests compare a long reference run, then seasons of 21,
 * 22 and 23 Shabbatot, the Shavuos exception and the text in both languages. pirkei_avot_chapters
 * is given Saturdays here, while compute_pirkei_avot_text also takes a weekday.
 */
#include "calendar/pirkei_avot.hpp"

#include "calendar_fixtures.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// Formats a list for failure messages: {3, 4} becomes "3 4", and no chapters gives an empty
// string.
std::string chapters_text(const std::vector<int>& chapters) {
    std::string text;
    for (int c : chapters) {
        text += (text.empty() ? "" : " ") + std::to_string(c);
    }
    return text;
}

TEST(PirkeiAvot, every_shabbat_from_1990_to_2060_matches_the_reference_count_in_both_modes) {
    int failures = 0;
    int with_chapters = 0;
    for (const auto& s : testing::fixture_shabbatot()) {
        for (const bool israel : {false, true}) {
            const auto& want = israel ? s.israel_avot_chapters : s.diaspora_avot_chapters;
            const auto got = pirkei_avot_chapters(s.saturday, israel);
            // Each mode counts separately; the lower bound at the end keeps an empty or
            // chapterless fixture from passing unnoticed.
            with_chapters += want.empty() ? 0 : 1;
            if (got != want && failures++ < 20) {
                ADD_FAILURE() << testing::iso_date(s.saturday) << (israel ? " Israel" : " diaspora") << ": got "
                              << chapters_text(got) << ", want " << chapters_text(want);
            }
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(with_chapters, 2500);
}

TEST(PirkeiAvot, a_season_of_22_shabbatot_closes_with_1_2_3_4_and_5_6) {
    // Summer 5750 (1990) has 22 Shabbatot from 23 Nissan to Rosh Hashana.
    EXPECT_EQ(pirkei_avot_chapters(1990y / 4 / 21, false), (std::vector{1}));  // the first of the season
    // 25 August is the 19th Shabbat, so three rounds of six are complete and four weeks remain for
    // six chapters: 1, 2, 3-4, 5-6.
    EXPECT_EQ(pirkei_avot_chapters(1990y / 8 / 25, false), (std::vector{1}));
    EXPECT_EQ(pirkei_avot_chapters(1990y / 9 / 1, false), (std::vector{2}));
    EXPECT_EQ(pirkei_avot_chapters(1990y / 9 / 8, false), (std::vector{3, 4}));
    EXPECT_EQ(pirkei_avot_chapters(1990y / 9 / 15, false), (std::vector{5, 6}));
    EXPECT_EQ(pirkei_avot_chapters(1990y / 4 / 14, false), std::vector<int>{});  // Shabbat in Pesach: not yet
}

TEST(PirkeiAvot, seasons_of_21_and_23_shabbatot_close_with_groups_of_3_and_5) {
    // 5756 abroad (1996): 21 Shabbatot, the last three read 1-2, 3-4, 5-6.
    EXPECT_EQ(pirkei_avot_chapters(1996y / 8 / 17, false), (std::vector{6}));
    // Here 21 - 18 leaves three weeks, so each of them takes a pair.
    EXPECT_EQ(pirkei_avot_chapters(1996y / 8 / 24, false), (std::vector{1, 2}));
    EXPECT_EQ(pirkei_avot_chapters(1996y / 8 / 31, false), (std::vector{3, 4}));
    EXPECT_EQ(pirkei_avot_chapters(1996y / 9 / 7, false), (std::vector{5, 6}));
    // 5751 in Israel (1991): 23 Shabbatot, the last five read 1, 2, 3, 4, 5-6.
    EXPECT_EQ(pirkei_avot_chapters(1991y / 8 / 10, true), (std::vector{1}));
    // With 23 - 18 = 5 weeks left, only the last one needs a pair, so 31 August still reads
    // chapter 4 alone.
    EXPECT_EQ(pirkei_avot_chapters(1991y / 8 / 31, true), (std::vector{4}));
    EXPECT_EQ(pirkei_avot_chapters(1991y / 9 / 7, true), (std::vector{5, 6}));
    EXPECT_EQ(pirkei_avot_chapters(1991y / 9 / 14, true), std::vector<int>{});  // after Rosh Hashana
}

TEST(PirkeiAvot, a_shabbat_on_the_second_day_of_shavuos_is_skipped_abroad_only) {
    // 7 Sivan 5756 (25 May 1996).
    EXPECT_EQ(compute_pirkei_avot_text(1996y / 5 / 25, false, DisplayLanguage::hebrew), "");
    // In Israel this is an ordinary Shabbat, the seventh of the season, so the second round begins
    // with chapter 1. Abroad the skipped week does not use up a chapter, which is why 17 August
    // 1996 above still reads 6.
    EXPECT_EQ(pirkei_avot_chapters(1996y / 5 / 25, true), (std::vector{1}));
}

TEST(PirkeiAvot, text_in_both_languages) {
    struct Case {
        std::chrono::sys_days today;
        DisplayLanguage language;
        const char* text;
    };
    // One chapter takes the singular word and two take the plural with a conjunction. Hebrew
    // writes the chapters as letters with geresh. Out of season the whole text is empty, with no
    // heading left behind.
    const Case cases[] = {
        {1990y / 4 / 21, DisplayLanguage::english, "Pirkei Avot: Chapter 1"},
        {1990y / 4 / 21, DisplayLanguage::hebrew, "פרקי אבות: פרק א׳"},
        {1990y / 4 / 27, DisplayLanguage::english, "Pirkei Avot: Chapter 2"},  // a Friday: the coming Shabbat
        {1990y / 4 / 27, DisplayLanguage::hebrew, "פרקי אבות: פרק ב׳"},
        {1990y / 9 / 8, DisplayLanguage::english, "Pirkei Avot: Chapters 3 and 4"},
        {1990y / 9 / 8, DisplayLanguage::hebrew, "פרקי אבות: פרקים ג׳ וד׳"},
        {1990y / 12 / 1, DisplayLanguage::hebrew, ""},  // winter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(compute_pirkei_avot_text(c.today, false, c.language), c.text);
    }
}

}  // namespace
}  // namespace merovan
