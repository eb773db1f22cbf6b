#include "calendar/seasonal_notes.hpp"

#include "calendar/hebrew_calendar.hpp"
#include "calendar/holidays.hpp"
#include "common/white_space.hpp"

#include <array>

namespace merovan {

namespace {

using std::chrono::sys_days;

constexpr std::string_view bullet = "\u2022";

constexpr std::array<std::string_view, 6> computed_topics = {
    "משיב הרוח", "מוריד הטל", "ותן טל ומטר", "ותן ברכה", "מולד", "תחנון",
};

/// From 22 Tishrei (Shemini Atzeres) through 14 Nissan the second blessing mentions the rain.
bool says_mashiv_haruach(const HebrewDate& t) {
    switch (t.month) {
        case HebrewMonth::tishrei: return t.day >= 22;
        case HebrewMonth::nissan: return t.day <= 14;
        case HebrewMonth::cheshvan:
        case HebrewMonth::kislev:
        case HebrewMonth::teves:
        case HebrewMonth::shvat:
        case HebrewMonth::adar:
        case HebrewMonth::adar_1:
        case HebrewMonth::adar_2: return true;
        default: return false;
    }
}

/// Outside Israel the request for rain starts on the 60th day after the autumn equinox of the old
/// reckoning: 5 December, or 6 December before a civil leap year, and on a Sunday when that is Shabbat.
/// That reckoning has Julian years, so the day is really 22 November of the Julian calendar (23 before
/// a Julian leap year): 5 or 6 December from 1900 to 2099, a day later from 2100 (which is a leap year
/// there and not here), a day earlier in the 19th century.
sys_days diaspora_rain_start(int hebrew_year) {
    const int civil_year = static_cast<int>(std::chrono::year_month_day{rosh_hashana(hebrew_year)}.year());
    const auto floor_div = [](int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); };
    // Days the Gregorian calendar runs ahead of the Julian one from March of a century year on.
    const int julian_lag = floor_div(civil_year, 100) - floor_div(civil_year, 400) - 2;
    const bool julian_leap_follows = (civil_year + 1) % 4 == 0;
    const sys_days start = sys_days{std::chrono::year{civil_year} / std::chrono::November / 22} +
                           std::chrono::days{julian_lag + (julian_leap_follows ? 1 : 0)};
    return std::chrono::weekday{start} == std::chrono::Saturday ? start + std::chrono::days{1} : start;
}

bool says_vesen_tal_umatar(const HebrewDate& t, sys_days today, bool israel) {
    switch (t.month) {
        case HebrewMonth::iyar:
        case HebrewMonth::sivan:
        case HebrewMonth::tammuz:
        case HebrewMonth::av:
        case HebrewMonth::elul: return false;
        case HebrewMonth::nissan:
            if (t.day >= 15) {
                return false;
            }
            break;
        default: break;
    }
    if (israel) {
        // From 7 Cheshvan.
        return t.month != HebrewMonth::tishrei && !(t.month == HebrewMonth::cheshvan && t.day < 7);
    }
    return today >= diaspora_rain_start(t.year);
}

bool omits_tachanun(const HebrewDate& t, sys_days today, bool israel) {
    if (t.month == HebrewMonth::nissan || std::chrono::weekday{today} == std::chrono::Saturday) {
        return true;
    }
    if (t.year < first_supported_hebrew_year) {
        return false;
    }
    for (HolidayKind kind : holidays_on(t, israel)) {
        if (!is_fast(kind)) {
            return true;  // festival days, Chol HaMoed, Rosh Chodesh, Chanukah, Purim, Shushan Purim
        }
    }
    return (t.month == HebrewMonth::elul && t.day == 29) || (t.month == HebrewMonth::tishrei && t.day == 9);
}

}  // namespace

std::string join_optional_texts(std::string_view a, std::string_view b) {
    const std::string_view first = trim(a);
    const std::string_view second = trim(b);
    if (first.empty()) {
        return std::string(second);
    }
    if (second.empty()) {
        return std::string(first);
    }
    std::string text(first);
    text += notice_separator;
    text += second;
    return text;
}

std::string compute_seasonal_notes(sys_days today, bool israel) {
    const HebrewDate t = hebrew_date_at_noon(today);
    std::string notes = says_mashiv_haruach(t) ? "משיב הרוח" : "מוריד הטל";
    notes += notice_separator;
    notes += says_vesen_tal_umatar(t, today, israel) ? "ותן טל ומטר" : "ותן ברכה";
    if (omits_tachanun(t, today, israel)) {
        notes += notice_separator;
        notes += "א\"א תחנון";
    }
    return notes;
}

std::string owner_notice_items(std::string_view owner_text) {
    std::string items;
    std::size_t begin = 0;
    while (begin <= owner_text.size()) {
        std::size_t end = owner_text.find(bullet, begin);
        if (end == std::string_view::npos) {
            end = owner_text.size();
        }
        const std::string_view piece = trim(owner_text.substr(begin, end - begin));
        bool computed = false;
        for (std::string_view topic : computed_topics) {
            computed = computed || piece.find(topic) != std::string_view::npos;
        }
        if (!piece.empty() && !computed) {
            if (!items.empty()) {
                items += notice_separator;
            }
            items += piece;
        }
        begin = end + bullet.size();
    }
    return items;
}

std::string compute_bottom_status(std::string_view seasonal_notes, std::string_view owner_text,
                                  std::string_view molad_line) {
    return join_optional_texts(join_optional_texts(seasonal_notes, owner_notice_items(owner_text)), molad_line);
}

}  // namespace merovan
