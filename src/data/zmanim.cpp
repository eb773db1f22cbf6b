/*
 * Turns the sun times of one date into the rows and texts of the board. compute_day_zmanim gets
 * the sun times and hands them to zmanim_from_sun_times, which does all the arithmetic on UTC
 * seconds and attaches an offset only for display. DayZmanimCache keeps the result for one date,
 * and write_zmanim_fields adds what changes with the current second. A failure of the sun times
 * travels along as a DayZmanim with only its date and error set.
 */
#include "data/zmanim.hpp"

#include "common/saturating.hpp"
#include "data/time_text.hpp"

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

// Matched by position with the `times` array in zmanim_from_sun_times: a row added or moved here
// must be added or moved there too.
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

// All shifts of an instant end here, so a huge configured offset stops at the end of the 64-bit
// range instead of overflowing.
sys_seconds plus_seconds(sys_seconds t, std::int64_t seconds) {
    return sys_seconds{std::chrono::seconds{saturating_add(t.time_since_epoch().count(), seconds)}};
}

/// t + minutes × 60 s (negative minutes move it back).
sys_seconds plus_minutes(sys_seconds t, std::int64_t minutes) { return plus_seconds(t, saturating_mul(minutes, 60)); }

/// t - minutes × 60 s (negative minutes move it forward).
sys_seconds minus_minutes(sys_seconds t, std::int64_t minutes) {
    return plus_seconds(t, saturating_mul(minutes, -60));
}

/// sunrise + round(length × fraction), rounded half away from zero to a whole second.
sys_seconds proportional(sys_seconds sunrise, std::int64_t length, double fraction) {
    // With a length of 36002 s and the fraction 0.25 the product is 9000.5, so the result is 9001
    // s after sunrise; 36001 s gives 9000.25 and so 9000 s.
    return plus_seconds(sunrise, static_cast<std::int64_t>(std::round(static_cast<double>(length) * fraction)));
}

// Nothing is put between label and time, so the label must bring its own colon and blank.
std::string line(DisplayLanguage language, std::string_view english, std::string_view hebrew,
                 const OffsetInstant& at) {
    std::string text(language == DisplayLanguage::english ? english : hebrew);
    text += zman_time_text(at.local_time_of_day());
    return text;
}

}  // namespace

DayZmanim zmanim_from_sun_times(const SunTimes& sun, std::chrono::year_month_day date, const ZmanimConfig& zmanim,
                                DisplayLanguage language) {
    const sys_seconds sunrise = sun.sunrise.utc;
    const sys_seconds sunset = sun.sunset.utc;
    // Day length in whole seconds; sun times of one day are hours apart, far from the 64-bit ends.
    const std::int64_t length = std::max<std::int64_t>((sunset - sunrise).count(), 0);

    // The offset decides only which local time is shown. The afternoon rows up to Plag HaMincha
    // use sunrise's offset too, so `morning` refers to the offset and not to the time of day.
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

    std::vector<LabelledInstant> labelled;
    labelled.reserve(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        const auto& label = zman_labels[i];
        labelled.push_back({std::string(language == DisplayLanguage::english ? label.english : label.hebrew),
                            times[i]});
    }

    DayZmanim day;
    day.date = date;
    day.sun = sun;
    day.rows = make_zman_rows(labelled);
    // Index 3 is the Latest Shema row; it must follow if the rows are reordered, since the
    // countdown is built on it.
    day.latest_shema = times[3].utc;
    // The weekday comes from the civil date and not from the sunset instant, which in UTC can
    // already fall on the next day.
    const std::chrono::weekday weekday{std::chrono::sys_days{date}};
    if (weekday == std::chrono::Friday)
        day.candle_lighting_text =
            line(language, "Candle lighting: ", "הדלקת נרות: ",
                 evening(minus_minutes(sunset, zmanim.candle_lighting_minutes_before_sunset)));
    if (weekday == std::chrono::Saturday)
        day.shabbat_ends_text = line(language, "Shabbat ends: ", "מוצאי שבת: ",
                                     evening(plus_minutes(sunset, zmanim.motzaei_shabbat_minutes_after_sunset)));
    return day;
}

DayZmanim compute_day_zmanim(const AppConfig& config, std::chrono::year_month_day date, const date::time_zone* zone) {
    auto sun = compute_sun_times(config.location, date, zone);
    if (!sun) {
        DayZmanim day;
        day.date = date;
        // The date is set on a failed day too, so DayZmanimCache keeps the failure and does not
        // try again until another date is asked for.
        day.error = std::move(sun.error());
        return day;
    }
    return zmanim_from_sun_times(*sun, date, config.zmanim, config.ui.language);
}

std::optional<std::int64_t> sof_zman_alert_seconds(const DayZmanim& day, const AlertsConfig& alerts, Instant now) {
    if (!alerts.sof_zman_ksh_enabled || !day.latest_shema) return std::nullopt;
    // latest - now, truncated toward zero, worked out in whole seconds: the fraction of `now` takes
    // one second off a positive difference and leaves zero or a negative one as it is.
    const SplitInstant split = split_seconds(now);
    std::int64_t left =
        saturating_sub(day.latest_shema->time_since_epoch().count(), split.whole.time_since_epoch().count());
    // With the latest Shema at 10:00:00 and now at 9:59:58.3, the whole seconds differ by 2 and
    // 1.7 s are left, so the result is 1. At 10:00:00.5 the difference is 0 and stays 0; at
    // 10:00:01 it is -1 and the countdown is gone.
    if (split.fraction != std::chrono::nanoseconds{0} && left > 0) --left;
    // The sign is tested before the cast, so the unsigned comparison sees only values from 0 up.
    if (left < 0 || static_cast<std::uint64_t>(left) > alerts.sof_zman_ksh_lead_seconds) return std::nullopt;
    return left;
}

void write_zmanim_fields(DisplayData& data, const DayZmanim& day, const AlertsConfig& alerts, Instant now,
                         std::chrono::nanoseconds local_time_of_day) {
    data.zmanim = day.rows;
    // The mark goes into the copy in `data`; the rows of the cached day stay unmarked for the next
    // second.
    mark_next_row(data.zmanim, local_time_of_day);
    data.candle_lighting_text = day.candle_lighting_text;
    data.shabbat_ends_text = day.shabbat_ends_text;
    data.sof_zman_alert_seconds = sof_zman_alert_seconds(day, alerts, now);
}

// The configuration is copied, so later changes to the caller's object have no effect here. The
// zone is only pointed to and must outlive the cache.
DayZmanimCache::DayZmanimCache(const AppConfig& config, const date::time_zone* zone) : config_(config), zone_(zone) {}

// The returned reference is to the single stored day: a call with another date overwrites what an
// earlier reference shows.
const DayZmanim& DayZmanimCache::day(std::chrono::year_month_day date) {
    if (!day_ || day_->date != date) day_ = compute_day_zmanim(config_, date, zone_);
    return *day_;
}

}  // namespace merovan
