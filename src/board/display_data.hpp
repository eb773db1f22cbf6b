#pragma once
// DisplayData: everything the board shows about one second of the effective local time. Built by a
// DisplayDataProvider, read (never changed) by the board drawers. An empty text means there is
// nothing to show; only `sof_zman_alert_seconds` may be absent.

#include "board/time_row.hpp"
#include "weather/weather_status.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace merovan {

struct DisplayData {
    std::optional<std::int64_t> sof_zman_alert_seconds;  // whole seconds to the latest Shema, while the alert runs
    std::string clock_text;                              // "7:05:09 am"
    std::string weekday_en;                              // "Monday"
    std::string weekday_he;                              // "שני"
    std::string mevarchim_text;                          // "מברכין החודש " + month, or empty
    std::string shabbat_ends_text;                       // Saturdays only
    std::string candle_lighting_text;                    // Fridays only
    std::string pirkei_avot_text;
    std::string rosh_chodesh_text;
    std::string parsha;
    std::string hebrew_date;
    std::string civil_date;  // "February 3, 2026"
    std::string holiday_text;
    std::string rosh_chodesh_announcement;
    std::vector<TimeRow> zmanim;  // the ten zmanim in fixed order, or none without sun times
    std::vector<TimeRow> tefillos;
    std::vector<TimeRow> classes;
    std::string yom_chabad;
    std::string hayom_yom_title_he;  // always "היום יום"
    std::string hayom_yom_he;
    std::string hayom_yom_title_en;  // always "HAYOM YOM"
    std::string hayom_yom_en;
    std::string bottom_status;  // the notice-bar line
    std::string tehillim;
    std::string daily_study;
    std::string jewish_history_fallback;
    std::string jewish_history;
    std::string daily_thought;
    std::string laws_and_customs;
    std::vector<std::string> mispalelim;  // yahrzeit lines
    std::string ticker_text;
    WeatherStatus weather;  // the forecast's state when the record was built (live content only)
    bool show_jewish_history_panel = false;
    bool show_daily_thought_panel = false;
    bool show_laws_and_customs_panel = false;

    bool operator==(const DisplayData&) const = default;
};

/// The fixed titles of the two Hayom Yom panels.
inline constexpr std::string_view hayom_yom_hebrew_title = "היום יום";
inline constexpr std::string_view hayom_yom_english_title = "HAYOM YOM";

}  // namespace merovan
