/*
 * Writes the lines about the coming Rosh Chodesh and, when none is near, about the next named day.
 * Each function converts the civil day to its Hebrew date, and the Rosh Chodesh lines then measure
 * the days to the first Rosh Chodesh day. An empty weekday text means that Rosh Chodesh is out of
 * range, and the combined text then falls back to searching forward day by day.
 */
#include "calendar/rosh_chodesh_texts.hpp"

#include "calendar/hebrew_calendar.hpp"
#include "calendar/hebrew_date_texts.hpp"
#include "calendar/hebrew_numeral.hpp"
#include "calendar/holidays.hpp"
#include "calendar/month_names.hpp"

#include <string_view>
#include <vector>

namespace merovan {

namespace {

constexpr int days_ahead_shown = 7;
// Longer than the longest Hebrew year (385 days), so the search can cross a full year.
constexpr int special_day_search_days = 400;

/// The weekday names of the coming Rosh Chodesh when its first day is 0 to 7 days ahead, else none.
std::vector<std::string_view> weekdays_of_coming_rosh_chodesh(std::chrono::sys_days today, const HebrewDate& hebrew) {
    const std::vector<HebrewDate> days = rosh_chodesh_days(hebrew);
    // Equals 30 minus today's day of the month, so names are given from the 23rd until the month
    // ends.
    const auto ahead = (civil_date_of_hebrew_date(days.front()) - today).count();
    if (ahead < 0 || ahead > days_ahead_shown) {
        return {};
    }
    std::vector<std::string_view> names;
    for (std::string_view name : hebrew_weekday_names(days)) {
        if (names.empty() || names.back() != name) {
            names.push_back(name);
        }
    }
    return names;
}

/// " ביום X" or " ביום X וביום Y"; empty for any other count.
std::string on_weekdays(const std::vector<std::string_view>& names) {
    std::string text;
    if (names.size() == 1 || names.size() == 2) {
        text = " ביום ";
        text += names[0];
        if (names.size() == 2) {
            text += " וביום ";
            text += names[1];
        }
    }
    return text;
}

}  // namespace

std::string compute_mevarchim_text(std::chrono::sys_days today) {
    const HebrewDate hebrew = hebrew_date_at_noon(today);
    // Elul is left out, as the month after it opens with Rosh Hashana.
    if (std::chrono::weekday{today} != std::chrono::Saturday || hebrew.year < first_supported_hebrew_year ||
        hebrew.month == HebrewMonth::elul) {
        return {};
    }
    const auto ahead = (civil_date_of_hebrew_date(rosh_chodesh_days(hebrew).front()) - today).count();
    // The range 1 to 7 covers the 23rd to the 29th, seven days in a row, so one Saturday in each
    // month qualifies. A Saturday that is itself the 30th gives 0 and is excluded.
    if (ahead < 1 || ahead > days_ahead_shown) {
        return {};
    }
    std::string text = "מברכין החודש ";
    text += hebrew_month_name(coming_hebrew_month(hebrew).month);
    return text;
}

std::string compute_rosh_chodesh_announcement(std::chrono::sys_days today) {
    const HebrewDate hebrew = hebrew_date_at_noon(today);
    if (hebrew.year < first_supported_hebrew_year) {
        return {};
    }
    const std::string weekdays = on_weekdays(weekdays_of_coming_rosh_chodesh(today, hebrew));
    return weekdays.empty() ? std::string{} : "ר\"ח" + weekdays;
}

std::string compute_rosh_chodesh_text(std::chrono::sys_days today, bool israel) {
    const HebrewDate hebrew = hebrew_date_at_noon(today);
    if (hebrew.year < first_supported_hebrew_year) {
        return {};
    }
    // In Elul the fallback takes over, and it names Rosh Hashana in the last week.
    if (hebrew.month != HebrewMonth::elul) {
        const std::string weekdays = on_weekdays(weekdays_of_coming_rosh_chodesh(today, hebrew));
        if (!weekdays.empty()) {
            std::string text = "ר\"ח ";
            text += hebrew_month_name(coming_hebrew_month(hebrew).month);
            return text + weekdays;
        }
    }
    return upcoming_special_day(today, israel);
}

std::string upcoming_special_day(std::chrono::sys_days today, bool israel) {
    // Starts at tomorrow, so a special day that is today is not reported.
    for (int i = 1; i <= special_day_search_days; ++i) {
        const HebrewDate day = hebrew_date_at_noon(today + std::chrono::days{i});
        if (day.year < first_supported_hebrew_year) {
            continue;
        }
        for (HolidayKind kind : holidays_on(day, israel)) {
            const std::string_view name = holiday_name(kind);
            if (name.empty()) {
                // Other kinds of the same day are still tried: on 30 Kislev this moves on to
                // Chanukah.
                continue;  // Rosh Chodesh is passed over
            }
            const bool rosh_hashana = kind == HolidayKind::rosh_hashana_1 || kind == HolidayKind::rosh_hashana_2;
            // Ends the search instead of skipping ahead, or a later day would be shown in its
            // place. On 22 Elul Rosh Hashana is 8 days off and the text is empty; on the 23rd it
            // is 7 and appears.
            if (rosh_hashana && i > days_ahead_shown) {
                return {};
            }
            std::string text(name);
            text += " - ";
            text += hebrew_numeral(static_cast<std::uint16_t>(day.day));
            text += ' ';
            text += hebrew_month_name(day.month);
            return text;
        }
    }
    return {};
}

}  // namespace merovan
