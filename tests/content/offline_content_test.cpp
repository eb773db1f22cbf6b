/*
 * Checks how dates are read from manifest text and which notice a given day gets from them.
 * day_raw_manifest looks up a key in the built-in text, manifest_date takes the text as an
 * argument, and offline_content_notice compares a day with start_date and end_date. Called with a
 * day alone, the notice uses the built-in window, so its expected dates are those pinned in the
 * first test and must change together with them.
 */
#include "content/offline_content.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono;

TEST(OfflineContent, the_built_in_manifest_gives_the_window_of_the_raw_pages) {
    EXPECT_EQ(day_raw_manifest("start_date"), (year{2026} / February / 12));
    EXPECT_EQ(day_raw_manifest("end_date"), (year{2029} / February / 11));
    EXPECT_EQ(day_raw_manifest("generated_at"), (year{2026} / February / 13));
    EXPECT_EQ(day_raw_manifest("expected_days"), std::nullopt);  // not a date
    EXPECT_EQ(day_raw_manifest("source"), std::nullopt);
    EXPECT_EQ(day_raw_manifest("missing"), std::nullopt);
    // expected_days counts the window's days, both ends included.
    EXPECT_EQ((sys_days(*day_raw_manifest("end_date")) - sys_days(*day_raw_manifest("start_date"))).count() + 1, 1096);
}

TEST(OfflineContent, manifest_lines_are_read_leniently) {
    struct Case {
        std::string_view manifest;
        std::optional<year_month_day> expected;
    };
    // The whole key has to match, so end_date_x is passed over, and the first matching line wins:
    // 2029-02-11 beats the later 2030-01-01. A value that is not exactly one real date gives
    // nothing.
    const Case cases[] = {
        {"end_date = \"2029-02-11\"", year{2029} / February / 11},
        {"  end_date=2029-02-11  \r\n", year{2029} / February / 11},
        {"end_date = \"\"2029-02-11\"\"", year{2029} / February / 11},  // every surrounding quote goes
        {"no equals sign\nend_date = 2029-02-11\nend_date = 2030-01-01", year{2029} / February / 11},
        {"end_date = 2029-02-30", std::nullopt},  // not a real date
        {"end_date = 2029/02/11", std::nullopt},
        {"end_date = 2029-02-11 extra", std::nullopt},
        {"end_date_x = 2029-02-11", std::nullopt},
        {"end_date = 2029-02-11 = x", std::nullopt},  // split at the first "=" only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manifest);
        EXPECT_EQ(manifest_date(c.manifest, "end_date"), c.expected);
    }
}

TEST(OfflineContent, notice_before_during_and_after_the_window) {
    struct Case {
        year_month_day today;
        std::optional<std::string> notice;
    };
    // The expiry notice begins at 90 days left, and the last day still belongs to the window: on
    // 2029-02-11 it reads 0 days, and the day after reads expired.
    const Case cases[] = {
        {year{2026} / February / 11, "Offline daily content starts on 2026-02-12"},
        {year{2026} / February / 12, std::nullopt},
        {year{2028} / November / 12, std::nullopt},  // 91 days left
        {year{2028} / November / 13, "Offline daily content expires in 90 days (2029-02-11)"},
        {year{2029} / February / 10, "Offline daily content expires in 1 days (2029-02-11)"},
        {year{2029} / February / 11, "Offline daily content expires in 0 days (2029-02-11)"},
        {year{2029} / February / 12, "Offline daily content expired on 2029-02-11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(iso_date_text(c.today));
        EXPECT_EQ(offline_content_notice(c.today), c.notice);
    }
}

TEST(OfflineContent, no_notice_without_both_dates) {
    // Today lies far outside the window here, so a notice would appear if one date alone were
    // enough.
    EXPECT_EQ(offline_content_notice("start_date = 2026-02-12\n", year{2040} / 1 / 1), std::nullopt);
    EXPECT_EQ(offline_content_notice("end_date = 2029-02-11\n", year{2000} / 1 / 1), std::nullopt);
}

}  // namespace
}  // namespace merovan
