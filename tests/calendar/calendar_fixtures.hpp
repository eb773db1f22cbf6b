#pragma once
// Reads the reference calendar files under tests/fixtures/calendar (made by tools/calendar_fixtures.py).

#include "calendar/hebrew_calendar.hpp"
#include "support/fixed_dates.hpp"

#include <chrono>
#include <string>
#include <vector>

namespace merovan::testing {

struct FixtureDay {
    std::chrono::sys_days civil;
    HebrewDate hebrew;
    std::vector<std::string> diaspora_days;  // day kinds by their engine names ("rosh_chodesh", ...)
    std::vector<std::string> israel_days;
};

struct FixtureMolad {
    int year = 0;
    HebrewMonth month = HebrewMonth::tishrei;
    std::string weekday;  // "Sun" .. "Sat"
    int hour = 0;
    int minute = 0;
    int chalakim = 0;
};

struct FixtureShabbat {
    std::chrono::sys_days saturday;
    std::string diaspora_portion;  // Hebrew name, empty on a festival
    std::string israel_portion;
    std::string special;  // Hebrew name of the special Shabbat, or empty
    std::vector<int> diaspora_avot_chapters;
    std::vector<int> israel_avot_chapters;
};

/// Every line of days.csv; fails the current test when the file is missing or malformed.
const std::vector<FixtureDay>& fixture_days();
const std::vector<FixtureMolad>& fixture_molads();
const std::vector<FixtureShabbat>& fixture_shabbatot();

}  // namespace merovan::testing
