/*
 * Checks the weekly reading calendar in two ways: against reference Shabbatot from a fixture, and
 * against the structure of the cycle, where a year's joined portions are split again and must give
 * each single portion once. Both run for the diaspora and for Israel, since the two can read
 * different portions on the same date. The remaining tests pin names, special Shabbatot and one
 * spring in which the two calendars drift apart.
 */
#include "calendar/torah_readings.hpp"

#include "calendar_fixtures.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// A date without a portion becomes an empty string, so it compares equal to a fixture entry whose
// portion is empty.
std::string name_of(const std::optional<Portion>& portion) {
    return portion ? std::string(portion_name(*portion)) : std::string();
}

TEST(TorahReadings, every_shabbat_from_1990_to_2060_matches_the_references_in_both_modes) {
    const auto& shabbatot = testing::fixture_shabbatot();
    // Fatal on purpose: an empty or shortened fixture would let the loop below pass with zero
    // failures.
    ASSERT_EQ(shabbatot.size(), 3704u);
    int failures = 0;
    for (const auto& s : shabbatot) {
        for (const bool israel : {false, true}) {
            const std::string got = name_of(weekly_portion(s.saturday, israel));
            const std::string& want = israel ? s.israel_portion : s.diaspora_portion;
            // The counter stands behind the &&, so only a mismatch raises it. Messages stop after
            // 20, shared with the special Shabbat check below, while counting goes on for the
            // final expectation.
            if (got != want && failures++ < 20) {
                ADD_FAILURE() << testing::iso_date(s.saturday) << (israel ? " Israel" : " diaspora") << ": got \""
                              << got << "\", want \"" << want << "\"";
            }
        }
        // Checked once per Shabbat, outside the inner loop, because the call takes no Israel flag.
        const auto special = special_shabbat(s.saturday);
        const std::string got_special = special ? std::string(special_shabbat_name(*special)) : std::string();
        if (got_special != s.special && failures++ < 20) {
            ADD_FAILURE() << testing::iso_date(s.saturday) << ": special \"" << got_special << "\", want \""
                          << s.special << "\"";
        }
    }
    EXPECT_EQ(failures, 0);
}

// Each year reads the whole cycle once, in order: from Bereshis to Nitzavim with Vayeilech and
// Haazinu either at the start of the year or (Vayeilech) joined to Nitzavim at the end of the one before.
TEST(TorahReadings, every_year_reads_the_cycle_once_in_order) {
    for (int year = first_supported_hebrew_year; year < 6500; year += 1) {
        for (const bool israel : {false, true}) {
            std::string trace;
            std::vector<Portion> singles;
            for (const auto& reading : weekly_portions(year, israel)) {
                // Weeks without a portion add nothing to the cycle.
                if (!reading.portion) {
                    continue;
                }
                const auto p = *reading.portion;
                trace += std::string(portion_name(p)) + ",";
                switch (p) {
                    case Portion::vayakhel_pekudei:
                    case Portion::tazria_metzora:
                    case Portion::acharei_kedoshim:
                    case Portion::behar_bechukosai:
                    case Portion::chukas_balak:
                    case Portion::matos_masei:
                        // Relies on the enum listing each joined portion directly before its two
                        // halves: vayakhel_pekudei + 1 is the first half and + 2 the second.
                        // Moving an enumerator breaks this arithmetic.
                        singles.push_back(static_cast<Portion>(static_cast<int>(p) + 1));
                        singles.push_back(static_cast<Portion>(static_cast<int>(p) + 2));
                        break;
                    // Only Nitzavim counts here; Vayeilech is left out whether joined or alone,
                    // because its place in the year varies.
                    case Portion::nitzavim_vayeilech: singles.push_back(Portion::nitzavim); break;
                    case Portion::vayeilech:
                    case Portion::haazinu: break;
                    default: singles.push_back(p);
                }
            }
            std::vector<Portion> expected;
            // The expected order is the enum order itself without the joined values, so the single
            // portions must stay declared in reading order.
            for (int p = static_cast<int>(Portion::bereshis); p <= static_cast<int>(Portion::nitzavim); ++p) {
                const auto portion = static_cast<Portion>(p);
                if (portion != Portion::vayakhel_pekudei && portion != Portion::tazria_metzora &&
                    portion != Portion::acharei_kedoshim && portion != Portion::behar_bechukosai &&
                    portion != Portion::chukas_balak && portion != Portion::matos_masei &&
                    portion != Portion::nitzavim_vayeilech) {
                    expected.push_back(portion);
                }
            }
            // The trace prints the names as read, before joined portions are split, which shows
            // where a wrong year goes astray.
            ASSERT_EQ(singles, expected) << year << (israel ? " Israel: " : " diaspora: ") << trace;
        }
    }
}

TEST(TorahReadings, names_and_special_shabbatot) {
    EXPECT_EQ(portion_name(Portion::vayeilech), "וילך");
    EXPECT_EQ(portion_name(Portion::behar_bechukosai), "בהר בחוקתי");
    EXPECT_EQ(portion_name(Portion::ki_savo), "כי תבוא");
    EXPECT_EQ(portion_name(Portion::nitzavim), "נצבים");
    EXPECT_EQ(portion_name(Portion::nitzavim_vayeilech), "נצבים וילך");
    // 5786: Shekalim, Zachor, Parah and HaChodesh on four Shabbatot of February and March 2026.
    EXPECT_EQ(special_shabbat(2026y / 2 / 14), SpecialShabbat::shekalim);
    EXPECT_EQ(special_shabbat(2026y / 2 / 28), SpecialShabbat::zachor);
    EXPECT_EQ(special_shabbat(2026y / 3 / 7), SpecialShabbat::parah);
    EXPECT_EQ(special_shabbat(2026y / 3 / 14), SpecialShabbat::hachodesh);
    EXPECT_EQ(special_shabbat(2026y / 3 / 21), std::nullopt);
    EXPECT_EQ(weekly_portion(2026y / 3 / 13, false), std::nullopt);  // a Friday
}

TEST(TorahReadings, a_festival_shabbat_has_no_portion_and_israel_reads_on) {
    // 22 Nissan 5779 (27 April 2019): the eighth day of Pesach abroad, Acharei Mos in Israel.
    EXPECT_EQ(weekly_portion(2019y / 4 / 27, false), std::nullopt);
    EXPECT_EQ(weekly_portion(2019y / 4 / 27, true), Portion::acharei);
    // Both sides meet again at Matos-Masei abroad, read apart in Israel.
    EXPECT_EQ(weekly_portion(2019y / 8 / 3, false), Portion::matos_masei);
    // Israel has been one week ahead since April. The diaspora catches up by reading two portions
    // in the week in which Israel reads only the second.
    EXPECT_EQ(weekly_portion(2019y / 8 / 3, true), Portion::masei);
}

}  // namespace
}  // namespace merovan
