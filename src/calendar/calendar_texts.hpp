#pragma once
// All calendar texts of one civil date in one record.
//
// Everything here depends only on the local civil date and two settings, so the board computes the
// record once per date and keeps it (`compute_calendar_texts`); the two inputs that may change
// during a day (a per-day override's Tehillim and notice texts) are applied by the cheap
// functions below on every build.

#include "calendar/hebrew_calendar.hpp"
#include "common/language.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// The settings the calendar texts depend on.
struct CalendarSettings {
    bool israel = false;                                 // `israel` of `location`: Israel's festivals and readings
    DisplayLanguage language = DisplayLanguage::hebrew;  // `language` of `ui`: only the Pirkei Avot line follows it

    bool operator==(const CalendarSettings&) const = default;
};

struct CalendarTexts {
    std::chrono::sys_days date;  // the local civil date the texts are for
    HebrewDate hebrew;           // its Hebrew date
    std::string hebrew_date;
    std::string holiday_text;
    std::string tehillim;  // from the table; a day override may replace it (`tehillim_for_day`)
    std::string parsha;
    std::string mevarchim_text;
    std::string rosh_chodesh_announcement;
    std::string rosh_chodesh_text;
    std::string pirkei_avot_text;
    std::string seasonal_notes;  // the first part of the notice line
    std::string molad_line;      // its last part, or empty
};

/// The calendar texts of a local civil date.
CalendarTexts compute_calendar_texts(std::chrono::sys_days today, const CalendarSettings& settings);

/// `tehillim`: the day override's `tehillim_he` when the override sets it (even to an empty text),
/// otherwise the chapters of the day.
std::string tehillim_for_day(const CalendarTexts& texts, const std::optional<std::string>& override_tehillim);

/// `bottom_status`: the owner's notices are the day override's `bottom_status_he` when the override
/// sets it (even to an empty text), otherwise `bottom_status_he` of `content`.
std::string bottom_status_for_day(const CalendarTexts& texts, std::string_view content_notices,
                                  const std::optional<std::string>& override_notices);

}  // namespace merovan
