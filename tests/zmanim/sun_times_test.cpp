/*
 * Checks computed sun times and the day's zmanim against CSV reference files, over the zones of
 * the tz database, and with small cases for bad input, elevation, offsets and coordinate text. For
 * the reference files, each line passes through split_csv and reference_day into check_day, which
 * runs both computations for that date and compares them field by field. The zone sweep takes its
 * places from zone_reference_points and uses local_day to see on which date each event falls. The
 * tests depend on the test data directory and on an installed tz database.
 */
#include "zmanim/sun_times.hpp"

#include "common/time_zone.hpp"
#include "support/fixed_dates.hpp"
#include "support/temp_dir.hpp"
#include "zmanim/time_text.hpp"
#include "zmanim/zmanim.hpp"

#include <date/tz.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace merovan {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using testing::iso_date;

// Reference values come from tools/zmanim_reference.py: a second implementation of the sunrise
// equation and NOAA's solar calculator, one line per day of 2025 and 2026. Kiritimati (UTC+14 at
// 157° W) and Apia (UTC+13 west of the date line) keep clocks a day ahead of their sun: their
// lines prove that the sun of each local date is that date's.

std::vector<std::string> split_csv(const std::string& line) {
    // Cuts at each comma and knows no quoting, so a cell cannot contain a comma.
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    // getline yields nothing after a final comma, so the empty last cell is added by hand: "a,b,"
    // gives three cells, not two. Without it a line that ends in an empty column would be one cell
    // short and reference_day's at() could throw.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

// stoll throws on an empty cell, so reference_day tests the columns that may be empty before it
// converts them.
std::int64_t number(const std::string& cell) { return std::stoll(cell); }

// Expects YYYY-MM-DD, with the parts at fixed positions.
year_month_day parse_date(const std::string& text) {
    return year{std::stoi(text.substr(0, 4))} / month{static_cast<unsigned>(std::stoi(text.substr(5, 2)))} /
           day{static_cast<unsigned>(std::stoi(text.substr(8, 2)))};
}

// One line of the reference. Sunrise and sunset are UTC seconds since the epoch, and the offsets
// are seconds to add for local time. When error is not empty, these fields and the zmanim stay
// zero and are not compared.
struct ReferenceDay {
    year_month_day date;
    std::string error;
    std::int64_t sunrise = 0, sunrise_offset = 0, sunset = 0, sunset_offset = 0;
    std::array<std::int64_t, 10> zmanim{};  // local seconds since midnight, default offsets
    // Either both are set or neither is: check_day tests the first and then reads both.
    std::optional<std::int64_t> noaa_sunrise, noaa_sunset;
};

// Columns after the place's own: date, error, sunrise, sunrise_offset, sunset, sunset_offset,
// ten zmanim, noaa_sunrise, noaa_sunset.
ReferenceDay reference_day(const std::vector<std::string>& cells, std::size_t first) {
    // The index first points at the date column: 0 in the files that hold one place each, 5 in
    // edges.csv, where name, position and zone come before it. A line needs 18 cells from there
    // on; at() throws on a shorter one.
    ReferenceDay day;
    day.date = parse_date(cells.at(first));
    day.error = cells.at(first + 1);
    if (day.error.empty()) {
        day.sunrise = number(cells.at(first + 2));
        day.sunrise_offset = number(cells.at(first + 3));
        day.sunset = number(cells.at(first + 4));
        day.sunset_offset = number(cells.at(first + 5));
        for (std::size_t i = 0; i < 10; ++i) day.zmanim[i] = number(cells.at(first + 6 + i));
    }
    if (!cells.at(first + 16).empty()) {
        day.noaa_sunrise = number(cells.at(first + 16));
        day.noaa_sunset = number(cells.at(first + 17));
    }
    return day;
}

/// Compares one day with the reference; returns the largest distance to NOAA's sun times in seconds.
std::int64_t check_day(const GeoPosition& location, const date::time_zone* zone, const ReferenceDay& expected) {
    const auto sun = compute_sun_times(location, expected.date, zone);
    // On a day the reference calls unavailable, the computation has to fail with exactly the same
    // message. Returning 0 leaves the caller's largest distance as it was.
    if (!expected.error.empty()) {
        EXPECT_FALSE(sun.has_value());
        if (!sun) {
            EXPECT_EQ(sun.error(), expected.error);
        }
        return 0;
    }
    // The message is evaluated only when the check fails, so error() is not called on a result
    // that holds a value. ASSERT macros need a function that returns void, hence the plain return
    // on the next line.
    EXPECT_TRUE(sun.has_value()) << sun.error();
    if (!sun) return 0;
    EXPECT_EQ(sun->sunrise.utc.time_since_epoch().count(), expected.sunrise);
    EXPECT_EQ(sun->sunrise.offset.count(), expected.sunrise_offset);
    EXPECT_EQ(sun->sunset.utc.time_since_epoch().count(), expected.sunset);
    EXPECT_EQ(sun->sunset.offset.count(), expected.sunset_offset);

    // The offsets of a new configuration.
    const auto day =
        compute_day_zmanim(location, ZmanOffsets{90, 52, 30, 42, 18}, DisplayLanguage::english, expected.date, zone);
    EXPECT_EQ(day.zmanim.size(), 10u);
    // Bounded by both sizes, so that a wrong number of rows is reported above without reading past
    // the end of either array.
    for (std::size_t i = 0; i < day.zmanim.size() && i < 10; ++i) {
        SCOPED_TRACE(day.zmanim[i].label);
        EXPECT_EQ(day.zmanim[i].at.local_time_of_day(), seconds{expected.zmanim[i]});
    }
    // The Friday and Saturday lines hang on the reference sunset of that very date.
    const auto after_sunset = [&](std::int64_t minutes) {
        // Row 8 is the sunset in local seconds since midnight. The double modulo keeps the result
        // between 0 and 86,399, also when the shift crosses midnight: a sunset at 00:10 is 600,
        // less 18 minutes is -480, and adding 86,400 gives 85,920, which is 23:52.
        return zman_time_text(seconds{((expected.zmanim[8] + minutes * 60) % 86'400 + 86'400) % 86'400});
    };
    // The weekday is that of the local date asked for, not of the UTC instant of sunset, which may
    // lie on the next day.
    const weekday weekday{sys_days{expected.date}};
    EXPECT_EQ(day.candle_lighting_text, weekday == Friday ? "Candle lighting: " + after_sunset(-18) : "");
    EXPECT_EQ(day.shabbat_ends_text, weekday == Saturday ? "Shabbat ends: " + after_sunset(42) : "");
    if (!expected.noaa_sunrise) return 0;
    return std::max(std::abs(expected.sunrise - *expected.noaa_sunrise),
                    std::abs(expected.sunset - *expected.noaa_sunset));
}

TEST(SunTimes, match_the_reference_for_every_day_of_two_years) {
    const char* places[] = {"new_york",  "los_angeles", "jerusalem",  "london",
                            "melbourne", "tromso",      "kiritimati", "apia"};
    for (const char* place : places) {
        SCOPED_TRACE(place);
        std::istringstream file(
            testing::read_file(testing::test_data_dir() / "zmanim" / (std::string(place) + ".csv")));
        std::string line;
        // A file that is missing or empty ends the whole test here, since nothing after this line
        // makes sense without the place's own line.
        ASSERT_TRUE(std::getline(file, line));
        const auto header = split_csv(line);  // #location, name, latitude, longitude, elevation, zone
        ASSERT_EQ(header.size(), 6u);
        GeoPosition location;
        location.latitude = std::stod(header[2]);
        location.longitude = std::stod(header[3]);
        location.elevation_meters = std::stod(header[4]);
        const auto* zone = date::locate_zone(header[5]);
        std::getline(file, line);  // column names

        int days = 0, unavailable = 0;
        std::int64_t worst_noaa = 0;
        while (std::getline(file, line)) {
            const auto expected = reference_day(split_csv(line), 0);
            // The first ten characters are the date, so a failure inside check_day names its day
            // as well as its place.
            SCOPED_TRACE(line.substr(0, 10));
            worst_noaa = std::max(worst_noaa, check_day(location, zone, expected));
            ++days;
            if (!expected.error.empty()) ++unavailable;
        }
        // Two years of 365 days. The count catches a truncated file, which the loop above would
        // accept without complaint.
        EXPECT_EQ(days, 730);
        // Below 60° the sun rises and sets on every date, so no day may be unavailable. Farther
        // north the distance to NOAA's times is not limited; there the test asks for at least one
        // unavailable day, which shows that the error branch of check_day was used.
        if (std::fabs(location.latitude) < 60.0) {
            EXPECT_EQ(unavailable, 0);
            EXPECT_LE(worst_noaa, 180) << "the sunrise equation strays more than three minutes from NOAA's";
        } else {
            EXPECT_GT(unavailable, 0) << "the far-north place should have polar days and nights";
        }
    }
}

TEST(SunTimes, match_the_reference_at_the_edges_of_the_rule) {
    std::istringstream file(testing::read_file(testing::test_data_dir() / "zmanim" / "edges.csv"));
    std::string line;
    std::getline(file, line);  // column names
    int cases = 0;
    while (std::getline(file, line)) {
        const auto cells = split_csv(line);  // name, latitude, longitude, elevation, zone, day columns
        SCOPED_TRACE(cells.at(0));
        GeoPosition location;
        location.latitude = std::stod(cells.at(1));
        location.longitude = std::stod(cells.at(2));
        location.elevation_meters = std::stod(cells.at(3));
        // The returned distance to NOAA's times is ignored here; the exact comparisons inside
        // check_day decide the case.
        check_day(location, date::locate_zone(cells.at(4)), reference_day(cells, 5));
        ++cases;
    }
    // Without a minimum, a missing or empty file would pass with no case run.
    EXPECT_GE(cases, 10);
}

// The offset is added before rounding down, which gives the day on the local clock: 02:00 UTC on
// 16 January at -5h is 21:00 on the 15th, so the result is the 15th.
sys_days local_day(const OffsetInstant& at) { return floor<days>(at.utc + at.offset); }

struct ReferencePoint {
    std::string zone;
    double latitude = 0.0;
    double longitude = 0.0;
};

/// One ISO 6709 coordinate of zone1970.tab: a sign, then degrees, minutes and maybe seconds
/// ("+4230" with two degree digits, "-00131" or "+1583400" with three).
double iso6709_degrees(std::string_view text, std::size_t degree_digits) {
    // The sign is read apart from the digits and applied to the finished sum, so that it covers
    // minutes and seconds too and survives zero degrees: "-0030" with two degree digits is 0 +
    // 30/60, then -0.5.
    const double sign = text.at(0) == '-' ? -1.0 : 1.0;
    const std::string digits(text.substr(1));
    double value = std::stod(digits.substr(0, degree_digits)) + std::stod(digits.substr(degree_digits, 2)) / 60.0;
    // Seconds are present only when digits remain after the minutes. The test is needed because
    // stod throws on an empty string.
    if (digits.size() > degree_digits + 2) value += std::stod(digits.substr(degree_digits + 2)) / 3600.0;
    return sign * value;
}

/// The zones of the system's tz database with their reference points (codes, coordinates, zone, comment).
std::vector<ReferencePoint> zone_reference_points(const std::filesystem::path& table) {
    std::vector<ReferencePoint> points;
    // A table that cannot be opened gives an empty list, not an error, so callers have to check
    // the number of points.
    std::ifstream in(table);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Only the first three fields are used, so a row without the trailing comment field is
        // read as well.
        const auto cells = [&] {
            std::vector<std::string> out;
            std::istringstream fields(line);
            for (std::string cell; std::getline(fields, cell, '\t');) out.push_back(cell);
            return out;
        }();
        const std::string& coordinates = cells.at(1);
        // Starting at index 1 skips the latitude's own sign and finds the longitude's:
        // "+4230+00131" splits at 5 into "+4230" and "+00131". If there is no second sign, the
        // substr(split) below throws.
        const std::size_t split = coordinates.find_first_of("+-", 1);
        points.push_back({cells.at(2), iso6709_degrees(std::string_view(coordinates).substr(0, split), 2),
                          iso6709_degrees(std::string_view(coordinates).substr(split), 3)});
    }
    return points;
}

TEST(SunTimes, zone_reference_points_are_read_in_both_coordinate_forms) {
    testing::TempDir dir;
    // The rows cover a missing comment field, a western longitude, and coordinates with seconds;
    // the first line has to be skipped.
    const auto table = dir.write("zone1970.tab",
                                 "# comment\n"
                                 "AD\t+4230+00131\tEurope/Andorra\n"
                                 "KI\t+0152-15720\tPacific/Kiritimati\tLine Islands\n"
                                 "US\t+581807-1342511\tAmerica/Juneau\tAlaska - Juneau area\n");
    const auto points = zone_reference_points(table);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].zone, "Pacific/Kiritimati");
    EXPECT_DOUBLE_EQ(points[0].latitude, 42.5);
    EXPECT_DOUBLE_EQ(points[0].longitude, 1.0 + 31.0 / 60.0);
    EXPECT_DOUBLE_EQ(points[1].latitude, 1.0 + 52.0 / 60.0);
    EXPECT_DOUBLE_EQ(points[1].longitude, -(157.0 + 20.0 / 60.0));
    EXPECT_DOUBLE_EQ(points[2].latitude, 58.0 + 18.0 / 60.0 + 7.0 / 3600.0);
    EXPECT_DOUBLE_EQ(points[2].longitude, -(134.0 + 25.0 / 60.0 + 11.0 / 3600.0));
}

// Every zone of the system's tz database at its reference point in zone1970.tab, every day of
// 2024 to 2027: the sunrise and the sunset shown for a date fall on that date where the board
// stands, also where the clock is more than twelve hours from the sun (Kiritimati, Samoa, Tonga,
// Tokelau, Kanton, the Chatham Islands). Above 60° the sun may not rise or set at all, and a long
// summer day there may end after midnight.
TEST(SunTimes, sunrise_and_sunset_fall_on_the_local_date_in_every_zone) {
    const auto points = zone_reference_points("/usr/share/zoneinfo/zone1970.tab");
    ASSERT_GT(points.size(), 250u) << "the system's tz database has no zone1970.tab";
    const sys_days first{year{2024} / 1 / 1}, last{year{2027} / 12 / 31};
    int zones = 0;
    for (const auto& point : points) {
        // From 60° on, a date may have no sunrise, or a sunset after midnight, so the rule tested
        // here does not hold there.
        if (std::fabs(point.latitude) >= 60.0) continue;
        const date::time_zone* zone = find_time_zone(point.zone);
        // An unknown zone is recorded as a failure and the sweep goes on with the next one.
        if (zone == nullptr) {
            ADD_FAILURE() << point.zone << " is in zone1970.tab but not in the tz database";
            continue;
        }
        ++zones;
        const GeoPosition position{point.latitude, point.longitude, 0.0};
        // Both ends are included: 1,461 days for each zone, with the leap day of 2024.
        for (sys_days day = first; day <= last; day += days{1}) {
            const auto sun = compute_sun_times(position, year_month_day{day}, zone);
            // The missing result is tested first, because the other two conditions read through
            // sun.
            if (!sun || local_day(sun->sunrise) != day || local_day(sun->sunset) != day) {
                ADD_FAILURE() << point.zone << " (" << point.latitude << ", " << point.longitude << ") on "
                              << iso_date(day) << ": "
                              << (sun ? "sunrise on " + iso_date(local_day(sun->sunrise)) + ", sunset on " +
                                            iso_date(local_day(sun->sunset))
                                      : sun.error());
                break;  // one line per zone
            }
        }
    }
    // Counts the zones that were really swept, so the test cannot pass because the filter or the
    // lookup left out nearly all of them.
    EXPECT_GT(zones, 250);
}

TEST(SunTimes, invalid_coordinates_are_reported_with_the_numbers_as_given) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double latitude, longitude;
        std::string_view error;  // empty: valid
    };
    // The limits themselves are valid: 90 and 180 pass, 90.0001 and 180.5 do not. The values 1e-7
    // and 1e21 check that the message writes numbers out in full instead of with an exponent.
    const Case cases[] = {
        {90.0, -180.0, ""},
        {-90.0, 180.0, ""},
        {90.0001, -74.006, "invalid coordinates (90.0001, -74.006)"},
        {40.7128, 180.5, "invalid coordinates (40.7128, 180.5)"},
        {91.0, 0.0, "invalid coordinates (91, 0)"},
        {-91.0, 1e-7, "invalid coordinates (-91, 0.0000001)"},
        {1e21, 0.0, "invalid coordinates (1000000000000000000000, 0)"},
        {nan, 0.0, "invalid coordinates (nan, 0)"},
        {0.0, -inf, "invalid coordinates (0, -inf)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        GeoPosition location;
        location.latitude = c.latitude;
        location.longitude = c.longitude;
        const auto sun = compute_sun_times(location, year{2026} / 6 / 21, nullptr);
        if (c.error.empty()) {
            // At a pole in June the sun stays up: the coordinates pass, the day has no sunrise.
            ASSERT_FALSE(sun.has_value());
            EXPECT_TRUE(sun.error().starts_with("sunrise is unavailable for 2026-06-21")) << sun.error();
        } else {
            ASSERT_FALSE(sun.has_value());
            EXPECT_EQ(sun.error(), c.error);
        }
    }
}

TEST(SunTimes, an_elevation_that_is_not_a_finite_number_gives_no_sunrise) {
    // The coordinates keep their defaults, so the expected message is the one for a day without
    // sunrise, not the one for invalid coordinates.
    for (double elevation : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(elevation);
        GeoPosition location;
        location.elevation_meters = elevation;
        const auto sun = compute_sun_times(location, year{2026} / 2 / 3, nullptr);
        ASSERT_FALSE(sun.has_value());
        EXPECT_EQ(sun.error(), "sunrise is unavailable for 2026-02-03 at this location");
    }
}

TEST(SunTimes, a_higher_observer_sees_an_earlier_sunrise_and_a_later_sunset) {
    // The three observers share position and date and differ in elevation alone. From higher up
    // the horizon lies lower, so the sun is seen for longer; below sea level the test expects the
    // reverse.
    GeoPosition low, high, below;
    low.elevation_meters = 0.0;
    high.elevation_meters = 900.0;
    below.elevation_meters = -400.0;
    const auto date = year{2026} / 2 / 3;
    const auto at_sea = compute_sun_times(low, date, nullptr).value();
    const auto up = compute_sun_times(high, date, nullptr).value();
    const auto down = compute_sun_times(below, date, nullptr).value();
    EXPECT_LT(up.sunrise.utc, at_sea.sunrise.utc);
    EXPECT_GT(up.sunset.utc, at_sea.sunset.utc);
    EXPECT_GT(down.sunrise.utc, at_sea.sunrise.utc);
    EXPECT_LT(down.sunset.utc, at_sea.sunset.utc);
}

TEST(SunTimes, local_sun_times_add_each_offset_to_its_own_instant) {
    // The two offsets differ so that using one of them for both instants would show: 1,000,000 -
    // 18,000 is 982,000, and 1,040,000 - 14,400 is 1,025,600.
    const SunTimes sun{{sys_seconds{1'000'000s}, -5h}, {sys_seconds{1'040'000s}, -4h}};
    const auto local = to_local_sun_times(sun);
    EXPECT_EQ(local.sunrise, local_seconds{1'000'000s - 5h});
    EXPECT_EQ(local.sunset, local_seconds{1'040'000s - 4h});
}

TEST(SunTimes, coordinate_text_is_the_shortest_decimal_without_exponent) {
    struct Case {
        double value;
        std::string_view text;
    };
    // The text has no padding zeros and no digits of binary rounding error: 0.1 stays "0.1" and
    // 91.0 loses its point. Negative zero keeps its sign.
    const Case cases[] = {{40.7128, "40.7128"},
                          {-74.006, "-74.006"},
                          {91.0, "91"},
                          {0.1, "0.1"},
                          {-0.0, "-0"},
                          {1e-5, "0.00001"},
                          {123456789.125, "123456789.125"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(coordinate_text(c.value), c.text);
    }
}

}  // namespace
}  // namespace merovan
