#pragma once
// The zmanim as the board shows them: the day's rows, computed once per local date from the
// configured place and offsets, and the per-second part (the next-row mark and the countdown to the
// latest Shema) written into the board record.

#include "board/display_data.hpp"
#include "board/time_row.hpp"
#include "config/app_config.hpp"
#include "zmanim/local_time.hpp"
#include "zmanim/zmanim.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace date {
class time_zone;
}

namespace merovan {

/// The configured place as the sun computation takes it.
GeoPosition geo_position(const LocationConfig& location);

/// The configured offsets as the zmanim computation takes them.
ZmanOffsets zman_offsets(const ZmanimConfig& zmanim);

/// The day's zmanim for the configured place, offsets and language.
DayZmanim compute_day_zmanim(const AppConfig& config, std::chrono::year_month_day date, const date::time_zone* zone);

/// One day of zmanim with its rows ready to show (none marked).
struct BoardDayZmanim {
    DayZmanim day;
    std::vector<TimeRow> rows;

    bool operator==(const BoardDayZmanim&) const = default;
};

/// Whole seconds left until the latest Shema (truncated toward zero) while 0 <= left <= the lead and
/// the alert is enabled; absent otherwise and on a day without sun times.
std::optional<std::int64_t> sof_zman_alert_seconds(const DayZmanim& day, const AlertsConfig& alerts, Instant now);

/// Copies the day into the record for the current second: the rows with the next one marked, the
/// Friday and Saturday lines and the countdown.
void write_zmanim_fields(DisplayData& data, const BoardDayZmanim& zmanim, const AlertsConfig& alerts, Instant now,
                         std::chrono::nanoseconds local_time_of_day);

/// The zmanim of the most recent date asked for, computed again only when the date changes. Holds its
/// own copy of what it reads of the configuration.
class DayZmanimCache {
public:
    DayZmanimCache(const AppConfig& config, const date::time_zone* zone);

    /// The zmanim of a local civil date.
    const BoardDayZmanim& day(std::chrono::year_month_day date);

private:
    GeoPosition position_;
    ZmanOffsets offsets_;
    DisplayLanguage language_;
    const date::time_zone* zone_;
    std::optional<BoardDayZmanim> day_;
};

}  // namespace merovan
