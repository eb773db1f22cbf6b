/*
 * Gathers the texts that depend on the calendar day. The Hebrew date is worked out first because
 * the date, holiday and Tehillim texts are made from it; the molad line takes the civil day.
 */
#include "data/calendar_texts.hpp"

#include "data/hebrew_date_texts.hpp"

namespace merovan {

CalendarTexts compute_calendar_texts(std::chrono::sys_days today, const CalendarSettings& /*settings*/) {
    CalendarTexts texts;
    texts.date = today;
    texts.hebrew = hebrew_date_at_noon(today);
    texts.hebrew_date = compute_hebrew_date(texts.hebrew);
    texts.holiday_text = compute_holiday_text(texts.hebrew);
    texts.tehillim = compute_tehillim(texts.hebrew);
    texts.molad_line = compute_molad_line(today);
    return texts;
}

// Presence decides, so an override holding an empty text still wins.
std::string tehillim_for_day(const CalendarTexts& texts, const std::optional<std::string>& override_tehillim) {
    return override_tehillim ? *override_tehillim : texts.tehillim;
}

}  // namespace merovan
