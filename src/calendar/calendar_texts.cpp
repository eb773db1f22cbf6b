/*
 * Gathers the texts of one civil date into a record, then lets a day's overrides be applied
 * without computing it again. The override functions only read the record, so it stays valid for
 * repeated builds.
 */
#include "calendar/calendar_texts.hpp"

#include "calendar/hebrew_date_texts.hpp"
#include "calendar/parsha.hpp"
#include "calendar/pirkei_avot.hpp"
#include "calendar/rosh_chodesh_texts.hpp"
#include "calendar/seasonal_notes.hpp"

namespace merovan {

CalendarTexts compute_calendar_texts(std::chrono::sys_days today, const CalendarSettings& settings) {
    CalendarTexts texts;
    texts.date = today;
    // Must come first: the three texts below are derived from this Hebrew date, while the later
    // ones start from the civil date.
    texts.hebrew = hebrew_date_at_noon(today);
    texts.hebrew_date = compute_hebrew_date(texts.hebrew);
    texts.holiday_text = compute_holiday_text(texts.hebrew);
    texts.tehillim = compute_tehillim(texts.hebrew);
    texts.parsha = compute_parsha(today, settings.israel);
    texts.mevarchim_text = compute_mevarchim_text(today);
    texts.rosh_chodesh_announcement = compute_rosh_chodesh_announcement(today);
    texts.rosh_chodesh_text = compute_rosh_chodesh_text(today, settings.israel);
    texts.pirkei_avot_text = compute_pirkei_avot_text(today, settings.israel, settings.language);
    texts.seasonal_notes = compute_seasonal_notes(today, settings.israel);
    texts.molad_line = compute_molad_line(today);
    return texts;
}

std::string tehillim_for_day(const CalendarTexts& texts, const std::optional<std::string>& override_tehillim) {
    return override_tehillim ? *override_tehillim : texts.tehillim;
}

std::string bottom_status_for_day(const CalendarTexts& texts, std::string_view content_notices,
                                  const std::optional<std::string>& override_notices) {
    // A view avoids copying either text; both belong to the caller and outlive the call. An
    // override replaces only this middle part, so the seasonal notes and the molad line stay.
    const std::string_view owner_text = override_notices ? std::string_view(*override_notices) : content_notices;
    return compute_bottom_status(texts.seasonal_notes, owner_text, texts.molad_line);
}

}  // namespace merovan
