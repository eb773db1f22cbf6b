/*
 * Builds the board's short texts from one day's Hebrew date by plain calculation, keeping nothing
 * between calls. Two helpers look ahead: one finds the month that follows, the other turns it into
 * the Rosh Chodesh days, and the first of those days decides whether the Molad line is shown. A
 * date with nothing to say gives an empty string, not an error. The Molad line starts from the
 * civil day because it measures a distance in days.
 */
#include "calendar/hebrew_date_texts.hpp"

#include "calendar/day_names.hpp"
#include "calendar/hebrew_numeral.hpp"
#include "calendar/month_names.hpp"

#include <array>
#include <cstdio>

namespace merovan {

namespace {

// Tehillim by the day of the month; day 29 of a 30-day month reads "140-144" (see compute_tehillim).
constexpr std::array<std::string_view, 30> tehillim_by_day = {
    "1-9",     "10-17",   "18-22",   "23-28",   "29-34",    "35-38",      "39-43",   "44-48",   "49-54",   "55-59",
    "60-65",   "66-68",   "69-71",   "72-76",   "77-78",    "79-82",      "83-87",   "88-89",   "90-96",   "97-103",
    "104-105", "106-107", "108-112", "113-118", "119:1-96", "119:97-176", "120-134", "135-139", "140-150", "145-150",
};

}  // namespace

HebrewMonthOfYear coming_hebrew_month(const HebrewDate& today) {
    // Reaching Tishrei is the sign that the year turns: Elul 5785 gives Tishrei 5786, while Shvat
    // 5786 gives Adar of the same year.
    const HebrewMonth next = next_hebrew_month(today.year, today.month);
    return {next == HebrewMonth::tishrei ? today.year + 1 : today.year, next};
}

std::vector<HebrewDate> rosh_chodesh_days(const HebrewDate& today) {
    std::vector<HebrewDate> days;
    // Without a 30th, Rosh Chodesh is one day, so the list holds one or two dates and is never
    // empty; callers depend on that when they take front().
    if (const auto thirtieth = make_hebrew_date(today.year, today.month, 30)) {
        days.push_back(*thirtieth);
    }
    const HebrewMonthOfYear coming = coming_hebrew_month(today);
    days.push_back(HebrewDate{coming.year, coming.month, 1});
    return days;
}

std::vector<std::string_view> hebrew_weekday_names(const std::vector<HebrewDate>& dates) {
    std::vector<std::string_view> names;
    names.reserve(dates.size());
    for (const HebrewDate& d : dates) {
        names.push_back(weekday_he(std::chrono::weekday{civil_date_of_hebrew_date(d)}));
    }
    return names;
}

std::string compute_hebrew_date(const HebrewDate& today) {
    if (today.year < first_supported_hebrew_year) {
        return {};
    }
    std::string text = hebrew_numeral(static_cast<std::uint16_t>(today.day));
    text += ' ';
    text += hebrew_month_name_in_date(today.month);
    // A year that is a whole thousand has no letters left to write.
    if (const std::string year = hebrew_year_numeral(today.year); !year.empty()) {
        text += ' ';
        text += year;
    }
    return text;
}

std::string compute_holiday_text(const HebrewDate& today) {
    if (today.month == HebrewMonth::shvat && today.day == 15) {
        return "ראש השנה לאילנות";
    }
    return {};
}

std::string compute_tehillim(const HebrewDate& today) {
    if (today.day < 1 || today.day > 30) {
        return {};
    }
    // A 29-day month must finish on day 29, so the table holds 140-150 there; when a 30th follows,
    // 145-150 is left for it.
    if (today.day == 29 && days_in_hebrew_month(today.year, today.month) == 30) {
        return "140-144";
    }
    return std::string(tehillim_by_day[static_cast<std::size_t>(today.day - 1)]);
}

std::string compute_molad_line(std::chrono::sys_days today) {
    const HebrewDate hebrew = hebrew_date_at_noon(today);
    const HebrewMonthOfYear coming = coming_hebrew_month(hebrew);
    if (coming.year < first_supported_hebrew_year) {
        return {};
    }
    // The first Rosh Chodesh day lies 29 days after the 1st, whether it is a 30th or the next 1st,
    // so this is 30 minus today's day: the line starts on the 23rd (7) and still shows on a 30th
    // (0).
    const auto ahead = (civil_date_of_hebrew_date(rosh_chodesh_days(hebrew).front()) - today).count();
    if (ahead < 0 || ahead > 7) {
        return {};
    }
    const Molad molad = molad_of_month(coming.year, coming.month);
    const bool daytime = molad.hour >= 6 && molad.hour < 18;
    // The night before a day belongs to it: an evening molad is named by the next civil day.
    const std::chrono::local_days named_day = molad.hour >= 18 ? molad.day + std::chrono::days{1} : molad.day;

    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", molad.hour, molad.minute);
    std::string line = "מולד חודש ";
    line += hebrew_month_name(coming.month);
    line += daytime ? " יום " : " ליל ";
    line += weekday_he(std::chrono::weekday{named_day});
    line += ' ';
    line += clock;
    line += ' ';
    line += std::to_string(molad.chalakim);
    line += "-חל׳";
    return line;
}

}  // namespace merovan
