/*
 * Builds the day's list of zmanim and its Friday and Saturday lines from one sunrise and one
 * sunset. The sun times are computed first; when that fails, the result carries the date and the
 * error text, and nothing more is derived. Otherwise the times are worked out on UTC seconds with
 * saturating arithmetic, by shifting a sun event or adding a fraction of the day length to
 * sunrise. Each is then paired with the UTC offset of sunrise or sunset, and labels are matched to
 * times by position.
 */
#include "zmanim/zmanim.hpp"

#include "common/saturating.hpp"
#include "zmanim/time_text.hpp"

#include <array>
#include <cmath>
#include <string_view>

namespace merovan {

namespace {

using std::chrono::sys_seconds;

struct ZmanLabel {
    std::string_view english;
    std::string_view hebrew;
};

// Matched by index with `times` in zmanim_from_sun_times, so adding, removing or moving a row here
// needs the same change there.
constexpr std::array<ZmanLabel, 10> zman_labels = {{
    {"Alos Hashachar", "עלות השחר"},
    {"Tefillin", "הנחת תפילין"},
    {"Sunrise", "זריחת החמה"},
    {"Latest Shema (A.Z.)", "סזק\"ש אדמו\"ר הזקן"},
    {"Chatzos", "חצות היום"},
    {"Mincha Gedola", "מנחה גדולה"},
    {"Mincha Ketana", "מנחה קטנה"},
    {"Plag HaMincha", "פלג המנחה"},
    {"Sunset", "שקיעת החמה"},
    {"Tzeis", "צאת הכוכבים"},
}};

// Fractions of the day length after sunrise, as the double constants the rows are defined with.
constexpr double shema_fraction = 0.25;
constexpr double chatzos_fraction = 0.5;
constexpr double mincha_gedola_fraction = 0.5416666666666666;  // 6.5 / 12
constexpr double mincha_ketana_fraction = 0.7916666666666666;  // 9.5 / 12
constexpr double plag_fraction = 0.8958333333333334;           // 10.75 / 12

sys_seconds plus_seconds(sys_seconds t, std::int64_t seconds) {
    // The callers' multiplication by 60 saturates as well, so neither step can wrap a huge offset
    // round to the other side of the sun event.
    return sys_seconds{std::chrono::seconds{saturating_add(t.time_since_epoch().count(), seconds)}};
}

/// t + minutes × 60 s (negative minutes move it back).
sys_seconds plus_minutes(sys_seconds t, std::int64_t minutes) { return plus_seconds(t, saturating_mul(minutes, 60)); }

/// t - minutes × 60 s (negative minutes move it forward).
sys_seconds minus_minutes(sys_seconds t, std::int64_t minutes) { return plus_seconds(t, saturating_mul(minutes, -60)); }

/// sunrise + round(length × fraction), rounded half away from zero to a whole second.
sys_seconds proportional(sys_seconds sunrise, std::int64_t length, double fraction) {
    // The product is rounded, not the fraction: 36001 s × 0.25 = 9000.25 gives 9000 s, while 36002
    // s × 0.25 = 9000.5 gives 9001 s.
    return plus_seconds(sunrise, static_cast<std::int64_t>(std::round(static_cast<double>(length) * fraction)));
}

// The time follows the caption directly, so each caption must end with its own space.
std::string line(DisplayLanguage language, std::string_view english, std::string_view hebrew, const OffsetInstant& at) {
    std::string text(language == DisplayLanguage::english ? english : hebrew);
    text += zman_time_text(at.local_time_of_day());
    return text;
}

}  // namespace

DayZmanim zmanim_from_sun_times(const SunTimes& sun, std::chrono::year_month_day date, const ZmanOffsets& zmanim,
                                DisplayLanguage language) {
    const sys_seconds sunrise = sun.sunrise.utc;
    const sys_seconds sunset = sun.sunset.utc;
    // Day length in whole seconds; sun times of one day are hours apart, far from the 64-bit ends.
    const std::int64_t length = std::max<std::int64_t>((sunset - sunrise).count(), 0);

    // Both lambdas attach a sun event's offset instead of looking one up for t, so a row keeps
    // that offset even if the clock changes between the event and the row.
    const auto morning = [&](sys_seconds t) { return OffsetInstant{t, sun.sunrise.offset}; };
    const auto evening = [&](sys_seconds t) { return OffsetInstant{t, sun.sunset.offset}; };
    const std::array<OffsetInstant, 10> times = {
        morning(minus_minutes(sunrise, zmanim.alos_minutes_before_sunrise)),
        morning(minus_minutes(sunrise, zmanim.tefillin_minutes_before_sunrise)),
        morning(sunrise),
        morning(proportional(sunrise, length, shema_fraction)),
        morning(proportional(sunrise, length, chatzos_fraction)),
        morning(proportional(sunrise, length, mincha_gedola_fraction)),
        morning(proportional(sunrise, length, mincha_ketana_fraction)),
        morning(proportional(sunrise, length, plag_fraction)),
        evening(sunset),
        evening(plus_minutes(sunset, zmanim.tzeis_minutes_after_sunset)),
    };

    DayZmanim day;
    day.date = date;
    day.sun = sun;
    day.zmanim.reserve(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        const auto& label = zman_labels[i];
        day.zmanim.push_back(
            {std::string(language == DisplayLanguage::english ? label.english : label.hebrew), times[i]});
    }
    // Index 3 is the Latest Shema row, so reordering `times` must change this index too.
    day.latest_shema = times[3].utc;
    // The weekday comes from the civil date passed in, because the sunset instant can fall on
    // another date in UTC.
    const std::chrono::weekday weekday{std::chrono::sys_days{date}};
    if (weekday == std::chrono::Friday)
        day.candle_lighting_text = line(language, "Candle lighting: ", "הדלקת נרות: ",
                                        evening(minus_minutes(sunset, zmanim.candle_lighting_minutes_before_sunset)));
    if (weekday == std::chrono::Saturday)
        day.shabbat_ends_text = line(language, "Shabbat ends: ", "מוצאי שבת: ",
                                     evening(plus_minutes(sunset, zmanim.motzaei_shabbat_minutes_after_sunset)));
    return day;
}

DayZmanim compute_day_zmanim(const GeoPosition& position, const ZmanOffsets& offsets, DisplayLanguage language,
                             std::chrono::year_month_day date, const date::time_zone* zone) {
    auto sun = compute_sun_times(position, date, zone);
    if (!sun) {
        DayZmanim day;
        day.date = date;
        day.error = std::move(sun.error());
        return day;
    }
    return zmanim_from_sun_times(*sun, date, offsets, language);
}

}  // namespace merovan
