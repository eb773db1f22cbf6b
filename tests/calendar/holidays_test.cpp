/*
 * Checks which special days fall on a Hebrew date, in Israel and abroad, and how the kinds are
 * classed and named. The main test walks the reference days from the fixtures, turns each
 * HolidayKind into its fixture id through kind_id and compares whole lists, so order counts as
 * well as content. Smaller tests then fix single dates, the yom tov and fast predicates and the
 * display names.
 */
#include "calendar/holidays.hpp"

#include "calendar_fixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// The names the fixture files use for the day kinds.
const char* kind_id(HolidayKind kind) {
    // There is no default label, so compilers that check enum switches can warn when a new
    // HolidayKind has no id here. The ids must match the fixture spelling exactly, since they are
    // compared as strings.
    switch (kind) {
        case HolidayKind::rosh_hashana_1: return "rosh_hashana_1";
        case HolidayKind::rosh_hashana_2: return "rosh_hashana_2";
        case HolidayKind::yom_kippur: return "yom_kippur";
        case HolidayKind::sukkos_1: return "sukkos_1";
        case HolidayKind::sukkos_2: return "sukkos_2";
        case HolidayKind::chol_hamoed_sukkos: return "chol_hamoed_sukkos";
        case HolidayKind::shemini_atzeres: return "shemini_atzeres";
        case HolidayKind::simchas_torah: return "simchas_torah";
        case HolidayKind::pesach_1: return "pesach_1";
        case HolidayKind::pesach_2: return "pesach_2";
        case HolidayKind::chol_hamoed_pesach: return "chol_hamoed_pesach";
        case HolidayKind::pesach_7: return "pesach_7";
        case HolidayKind::pesach_8: return "pesach_8";
        case HolidayKind::shavuos_1: return "shavuos_1";
        case HolidayKind::shavuos_2: return "shavuos_2";
        case HolidayKind::fast_of_gedaliah: return "fast_of_gedaliah";
        case HolidayKind::tenth_of_teves: return "tenth_of_teves";
        case HolidayKind::fast_of_esther: return "fast_of_esther";
        case HolidayKind::seventeenth_of_tammuz: return "seventeenth_of_tammuz";
        case HolidayKind::ninth_of_av: return "ninth_of_av";
        case HolidayKind::rosh_chodesh: return "rosh_chodesh";
        case HolidayKind::chanukah: return "chanukah";
        case HolidayKind::purim: return "purim";
        case HolidayKind::shushan_purim: return "shushan_purim";
    }
    // Reached only for a value without a case; the question mark then shows up in the failure
    // message as an id that has no mapping.
    return "?";
}

// Used for failure messages only. {"rosh_chodesh", "chanukah"} becomes "rosh_chodesh+chanukah",
// and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) {
        out += (out.empty() ? "" : "+") + id;
    }
    return out;
}

TEST(Holidays, every_day_from_1990_to_2060_matches_the_references_in_both_modes) {
    int failures = 0;
    int special_days = 0;
    for (const auto& day : testing::fixture_days()) {
        for (const bool israel : {false, true}) {
            std::vector<std::string> got;
            for (HolidayKind kind : holidays_on(day.hebrew, israel)) {
                got.push_back(kind_id(kind));
            }
            const auto& want = israel ? day.israel_days : day.diaspora_days;
            // Counted once per mode, so a date that is special both in Israel and abroad adds 2.
            special_days += want.empty() ? 0 : 1;
            // The counter moves only on a mismatch, because && skips the increment when the lists
            // agree. The first 20 mismatches are printed and the rest are just counted, which
            // keeps a broad failure readable while the final check still sees the full total.
            if (got != want && failures++ < 20) {
                ADD_FAILURE() << testing::iso_date(day.civil) << (israel ? " Israel" : " diaspora") << ": got "
                              << joined(got) << ", want " << joined(want);
            }
        }
    }
    EXPECT_EQ(failures, 0);
    // Without this lower bound an empty fixture would pass, since a loop that never runs leaves
    // failures at 0.
    EXPECT_GT(special_days, 5000);  // the fixture really lists festivals
}

TEST(Holidays, yom_tov_days_come_before_the_weekday_readings_and_are_told_apart) {
    // 1 Teves 5786: Rosh Chodesh and the sixth day of Chanukah.
    EXPECT_EQ(holidays_on({5786, HebrewMonth::teves, 1}, false),
              (std::vector{HolidayKind::rosh_chodesh, HolidayKind::chanukah}));
    // Chol HaMoed counts as yom tov for this predicate, not only the full festival days.
    EXPECT_TRUE(is_yom_tov(HolidayKind::chol_hamoed_pesach));
    EXPECT_TRUE(is_yom_tov(HolidayKind::shavuos_2));
    EXPECT_FALSE(is_yom_tov(HolidayKind::rosh_chodesh));
    EXPECT_TRUE(is_fast(HolidayKind::ninth_of_av));
    EXPECT_FALSE(is_fast(HolidayKind::purim));
    // 22 Nissan is the eighth day of Pesach, kept abroad only, so the same date gives opposite
    // answers for the two values of the flag.
    EXPECT_TRUE(is_yom_tov_day({5786, HebrewMonth::nissan, 22}, false));
    EXPECT_FALSE(is_yom_tov_day({5786, HebrewMonth::nissan, 22}, true));
}

TEST(Holidays, names_of_the_named_days) {
    struct Case {
        HolidayKind kind;
        const char* name;
    };
    // These names use an ASCII double quote as the abbreviation mark, not the gershayim sign of
    // the Hebrew numerals. Rosh Chodesh is a kind without a name, so callers must expect an empty
    // string.
    const Case cases[] = {
        {HolidayKind::rosh_hashana_2, "ראש השנה"},
        {HolidayKind::yom_kippur, "יום כיפור"},
        {HolidayKind::chol_hamoed_sukkos, "חוה\"מ סוכות"},
        {HolidayKind::simchas_torah, "שמחת תורה"},
        {HolidayKind::pesach_7, "שביעי של פסח"},
        {HolidayKind::pesach_8, "אחרון של פסח"},
        {HolidayKind::seventeenth_of_tammuz, "י\"ז בתמוז"},
        {HolidayKind::tenth_of_teves, "עשרה בטבת"},
        {HolidayKind::shushan_purim, "שושן פורים"},
        {HolidayKind::rosh_chodesh, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kind_id(c.kind));
        EXPECT_EQ(holiday_name(c.kind), c.name);
    }
}

}  // namespace
}  // namespace merovan
