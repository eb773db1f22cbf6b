#pragma once
// Texts computed from the Hebrew date of one civil day: the Hebrew date itself, the name of the
// day, the Tehillim of the day and the Molad line, and the Rosh Chodesh days they look ahead to.
// Every text is empty when there is nothing to show or the Hebrew year is before 3764.

#include "calendar/hebrew_calendar.hpp"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// A month together with its year.
struct HebrewMonthOfYear {
    int year = first_supported_hebrew_year;
    HebrewMonth month = HebrewMonth::tishrei;

    bool operator==(const HebrewMonthOfYear&) const = default;
};

/// The month after the date's month; Elul gives Tishrei of the next year.
HebrewMonthOfYear coming_hebrew_month(const HebrewDate& today);

/// The Rosh Chodesh days of the coming month: the 30th of today's month when it has one, then the
/// 1st of the coming month (Tishrei after Elul). The first element is the first day of Rosh Chodesh.
std::vector<HebrewDate> rosh_chodesh_days(const HebrewDate& today);

/// The Hebrew weekday name of each date's civil day, in order.
std::vector<std::string_view> hebrew_weekday_names(const std::vector<HebrewDate>& dates);

/// `hebrew_date`: day, month (Adar I as "אדר א׳") and year without thousands, as in "ט״ו שבט תשפ״ו".
std::string compute_hebrew_date(const HebrewDate& today);

/// `holiday_text`: "ראש השנה לאילנות" on 15 Shvat, else empty.
std::string compute_holiday_text(const HebrewDate& today);

/// The Tehillim chapters of the day of the month ("1-9" .. "145-150"); day 29 depends on whether the month has a 30th.
std::string compute_tehillim(const HebrewDate& today);

/// The Molad line, when the coming Rosh Chodesh starts within 0 to 7 days of `today`: the molad as
/// announced, with "יום" from 06:00 to 17:59 and "ליל" otherwise; "ליל" names the coming day, so
/// 21:05 on a Tuesday reads "ליל רביעי". Example: "מולד חודש שבט יום ראשון 15:06 11-חל׳".
std::string compute_molad_line(std::chrono::sys_days today);

}  // namespace merovan
