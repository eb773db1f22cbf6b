/*
 * Finds the Saturday that ends the current week and joins its weekly portion with its special
 * name.
 */
#include "calendar/parsha.hpp"

#include "calendar/hebrew_calendar.hpp"
#include "calendar/torah_readings.hpp"

namespace merovan {

std::chrono::sys_days coming_shabbat(std::chrono::sys_days today) {
    // Weekday subtraction in chrono wraps modulo 7, giving 0 to 6 days: 6 from a Sunday, 0 from a
    // Saturday.
    return today + (std::chrono::Saturday - std::chrono::weekday{today});
}

std::string compute_parsha(std::chrono::sys_days today, bool israel) {
    const std::chrono::sys_days shabbat = coming_shabbat(today);
    if (hebrew_date_at_noon(shabbat).year < first_supported_hebrew_year) {
        return {};
    }
    std::string text;
    if (const auto portion = weekly_portion(shabbat, israel)) {
        text = portion_name(*portion);
    }
    if (const auto special = special_shabbat(shabbat)) {
        if (!text.empty()) {
            text += ' ';
        }
        text += special_shabbat_name(*special);
    }
    return text;
}

}  // namespace merovan
