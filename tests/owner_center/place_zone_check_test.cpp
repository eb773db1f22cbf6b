/*
 * Checks the warning given when the board's time zone does not fit the longitude of its place, and
 * which zone counts as the one in use. The warning compares the zone's UTC offset at a given
 * instant with the sun time of the longitude, at 15 degrees to the hour, and appears when the two
 * are more than three hours apart. The zone comes from the config when it names one and from the
 * computer otherwise, so those tests set TZ first.
 */
#include "owner_center/place_zone_check.hpp"

#include "common/time_zone.hpp"
#include "support/fixed_dates.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

namespace merovan {
namespace {

using namespace std::chrono;

// Two instants half a year apart, because New York's offset changes with summer time and the
// result can change with it.
const Instant june_noon = testing::at(2026y / June / 15, 12 * 3600);
const Instant january_noon = testing::at(2026y / January / 15, 12 * 3600);

// A computer whose zone is set by TZ for the length of one test.
class ComputerZone {
public:
    // The last argument lets the name replace a TZ that is already set. The object has to stay
    // alive for as long as the zone is looked up.
    explicit ComputerZone(const char* name) { ::setenv("TZ", name, 1); }
    ~ComputerZone() { ::unsetenv("TZ"); }
};

TEST(PlaceZoneCheck, new_york_under_utc_is_warned_of_with_both_offsets_and_the_fix) {
    // -74.006 / 15 is -4.93 hours, or about UTC-04:56; against the offset 0 of Etc/UTC that makes
    // the 4.9 hours in the text.
    const auto warning = compute_zone_warning(find_time_zone("Etc/UTC"), -74.006, june_noon);
    ASSERT_TRUE(warning);
    EXPECT_EQ(*warning,
              "Check the time zone: the board shows times in Etc/UTC (UTC+00:00), 4.9 hours from the sun time at "
              "longitude -74.0060 (about UTC-04:56), so sunrise and the zmanim will read at the wrong hours. Set the "
              "place's zone under Location, in Precise coordinates and timezone.");
}

// The room a page keeps for the warning: no warning is longer, whatever the zone and the place.
TEST(PlaceZoneCheck, the_widest_warning_is_as_long_as_any_warning_given) {
    const std::string widest = widest_zone_warning();
    for (const char* name : {"Etc/UTC", "Pacific/Kiritimati", "Etc/GMT+12", "America/Argentina/ComodRivadavia",
                             "America/North_Dakota/New_Salem"})
        for (const double longitude : {-179.9999, -74.006, 0.0, 172.5, 179.9999}) {
            const auto warning = compute_zone_warning(find_time_zone(name), longitude, june_noon);
            // Some pairs of zone and longitude fit each other and give no warning, so there is no
            // length to compare.
            if (warning) {
                EXPECT_LE(warning->size(), widest.size()) << *warning;
            }
        }
    EXPECT_TRUE(widest.starts_with("Check the time zone: the board shows times in America/Argentina/ComodRivadavia"));
}

TEST(PlaceZoneCheck, a_zone_within_three_hours_of_the_places_sun_time_passes) {
    struct Case {
        const char* name;
        const char* zone;
        double longitude;
        Instant at;
        bool warned;
    };
    const Case cases[] = {
        {"New York in summer", "America/New_York", -74.006, june_noon, false},
        {"New York in winter", "America/New_York", -74.006, january_noon, false},
        {"Jerusalem", "Asia/Jerusalem", 35.2137, june_noon, false},
        {"Kolkata, half an hour", "Asia/Kolkata", 88.3639, june_noon, false},
        {"Madrid in summer, 2.2 hours ahead", "Europe/Madrid", -3.7038, june_noon, false},
        // Samoa keeps UTC+13 at 172 degrees west: 24 hours from its sun time is the same clock.
        {"Samoa across the date line", "Pacific/Apia", -171.76, june_noon, false},
        {"London under Tokyo's zone", "Asia/Tokyo", -0.1276, june_noon, true},
        {"Los Angeles under New York's summer time, 3.9 hours", "America/New_York", -118.2437, june_noon, true},
        {"Los Angeles under New York's winter time, 2.9 hours", "America/New_York", -118.2437, january_noon, false},
        {"Jerusalem under UTC", "Etc/UTC", 35.2137, june_noon, false},
    };
    // Los Angeles shows the limit: -118.2437 / 15 is -7.88 hours, which is 3.88 from New York's -4
    // in summer and 2.88 from its -5 in winter. Samoa at -11.45 against +13 differs by 24.45
    // hours, which counts as 0.45 on the clock.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const date::time_zone* zone = find_time_zone(c.zone);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(compute_zone_warning(zone, c.longitude, c.at).has_value(), c.warned);
    }
    // Without a zone there is nothing to compare, so no warning is given.
    EXPECT_FALSE(compute_zone_warning(nullptr, -74.006, june_noon));
    // Typed on the page while the owner edits; validation reports these, not this check.
    for (const double longitude :
         {-1e300, 180.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(compute_zone_warning(find_time_zone("Asia/Tokyo"), longitude, june_noon)) << longitude;
}

TEST(PlaceZoneCheck, the_zone_in_use_is_the_configured_one_else_the_computers_named) {
    // Set for the whole test, so the first check also shows that a configured zone wins over the
    // computer's.
    const ComputerZone computer("Asia/Tokyo");
    const ZoneInUse configured = compute_zone_in_use("America/New_York");
    EXPECT_EQ(configured.zone, find_time_zone("America/New_York"));
    EXPECT_EQ(configured.text, "Time zone: America/New_York");

    const ZoneInUse unset = compute_zone_in_use(std::nullopt);
    EXPECT_EQ(unset.zone, find_time_zone("Asia/Tokyo"));
    EXPECT_EQ(unset.text, "Time zone: Asia/Tokyo (this computer's; none is set)");

    // A name that is no zone: validation reports it; nothing to compare with the place.
    const ZoneInUse unknown = compute_zone_in_use("america/new_york");
    // An unknown name does not fall back to the computer's Asia/Tokyo; the zone stays null. The
    // name differs from a real one in its letter case alone.
    EXPECT_EQ(unknown.zone, nullptr);
    EXPECT_EQ(unknown.text, "Time zone: \"america/new_york\" is not a time zone name");
}

}  // namespace
}  // namespace merovan
