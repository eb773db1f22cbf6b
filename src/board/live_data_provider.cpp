#include "board/live_data_provider.hpp"

#include "calendar/day_names.hpp"
#include "common/log.hpp"
#include "common/time_zone.hpp"
#include "common/white_space.hpp"
#include "config/config_validation.hpp"
#include "config/time_of_day.hpp"
#include "content/offline_content.hpp"
#include "schedule/service_labels.hpp"
#include "schedule/tefillah_schedule.hpp"
#include "zmanim/time_text.hpp"

#include <algorithm>
#include <utility>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::data";

// The class rows: every item whose time reads exactly as stored, by time of day, equal times in their
// configured order. The same every day.
std::vector<TimeRow> class_rows(const ClassesConfig& classes) {
    std::vector<TimeRow> rows;
    for (const ClassItem& item : classes.items) {
        const auto time = parse_hh_mm_untrimmed(item.time);
        if (!time) continue;
        rows.push_back(TimeRow{schedule_time_text(*time), item.label_he, *time, false});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TimeRow& a, const TimeRow& b) { return a.time < b.time; });
    return rows;
}

std::vector<TimeRow> marked(std::vector<TimeRow> rows, std::chrono::nanoseconds now) {
    mark_next_row(rows, now);
    return rows;
}

// The ticker line: the base, with the notices in front of it joined by " | ".
std::string ticker_line(std::string base, const std::vector<std::string>& notices) {
    if (notices.empty()) return base;
    std::string line;
    for (const std::string& notice : notices) {
        if (!line.empty()) line += " | ";
        line += notice;
    }
    if (!is_blank(base)) line += " | " + base;
    return line;
}

WeatherFeed make_weather_feed(const AppConfig& config, const date::time_zone* zone,
                              const std::optional<std::filesystem::path>& folder,
                              const LiveProviderEnvironment& environment) {
    if (environment.start_weather_fetch)
        return WeatherFeed(config.weather, config.location, zone, folder, *environment.start_weather_fetch);
    return WeatherFeed(config.weather, config.location, zone, folder);
}

ResourceSearchFolders with_config_dir(ResourceSearchFolders folders, const std::optional<std::filesystem::path>& path) {
    folders.config_dir = configuration_folder(path);
    return folders;
}

// Validation messages change nothing here; the board runs on the configuration it was given.
AppConfig with_validation_logged(AppConfig config) {
    for (const std::string& message : validate_config(config))
        log::warn(log_target, "configuration validation: " + message);
    return config;
}

}  // namespace

LiveProviderEnvironment LiveProviderEnvironment::of_process() {
    return LiveProviderEnvironment{process_search_folders(std::nullopt), std::nullopt};
}

LiveDataProvider::LiveDataProvider(AppConfig config, std::optional<std::filesystem::path> config_path,
                                   LiveProviderEnvironment environment)
    : config_(with_validation_logged(std::move(config))),
      zone_(board_time_zone(config_.timezone)),
      // A bare file name has the empty folder: the weather cache is then in the working folder.
      weather_(make_weather_feed(config_, zone_, configuration_folder(config_path), environment)),
      zmanim_(config_, zone_),
      day_content_(config_, with_config_dir(std::move(environment.folders), config_path)),
      classes_(class_rows(config_.classes)) {}

const LiveDataProvider::DateParts& LiveDataProvider::date_parts(std::chrono::year_month_day date) {
    if (date_parts_ && date_parts_->date == date) return *date_parts_;

    const std::chrono::weekday weekday{std::chrono::sys_days{date}};
    const DayZmanim& zmanim = zmanim_.day(date).day;
    std::optional<LocalSunTimes> sun;
    if (zmanim.sun) sun = to_local_sun_times(*zmanim.sun);
    const std::vector<ScheduleEntry> schedule = build_tefillah_schedule(config_, date, sun);

    date_parts_ = DateParts{
        date,
        std::string(weekday_en(weekday)),
        std::string(weekday_he(weekday)),
        civil_date_text(date),
        make_schedule_rows(schedule, service_labels(config_.ui.language)),
        compute_calendar_texts(std::chrono::sys_days{date}, {config_.location.israel, config_.ui.language}),
        offline_content_notice(date),
    };
    return *date_parts_;
}

DisplayData LiveDataProvider::display_data(Instant effective_instant, std::string ticker_text) {
    // 1. Weather first: it decides the ticker's base.
    std::string base = weather_.poll_weather(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(effective_instant), ticker_text);

    // 2. Local date and time in the board zone.
    const LocalDateTime local = to_local(zone_, effective_instant);
    const DateParts& day = date_parts(local.date);
    const BoardDayZmanim& zmanim = zmanim_.day(local.date);

    DisplayData data;
    data.clock_text = clock_time_text(local.time_of_day);

    // 3. Sun times, zmanim, candle lighting, the end of Shabbat and the countdown.
    write_zmanim_fields(data, zmanim, config_.alerts, effective_instant, local.time_of_day);

    // 4. Names of the day.
    data.weekday_en = day.weekday_en;
    data.weekday_he = day.weekday_he;
    data.civil_date = day.civil_date;

    // 5, 6. Tefillos and classes, each with its next time marked.
    data.tefillos = marked(day.tefillos, local.time_of_day);
    data.classes = marked(classes_, local.time_of_day);

    // 7. The Hebrew date and the texts that depend on it alone.
    const CalendarTexts& calendar = day.calendar;
    data.hebrew_date = calendar.hebrew_date;
    data.mevarchim_text = calendar.mevarchim_text;

    // 8. The day files, through their caches.
    const DailyTexts& texts = day_content_.update(local.date, effective_instant, calendar.hebrew);

    // 9. The remaining calendar texts and the notice bar.
    data.holiday_text = calendar.holiday_text;
    data.tehillim = tehillim_for_day(calendar, texts.tehillim);
    data.rosh_chodesh_announcement = calendar.rosh_chodesh_announcement;
    data.rosh_chodesh_text = calendar.rosh_chodesh_text;
    data.parsha = calendar.parsha;
    data.pirkei_avot_text = calendar.pirkei_avot_text;
    data.bottom_status = bottom_status_for_day(calendar, texts.bottom_status, std::nullopt);

    // 10. The daily texts.
    data.yom_chabad = texts.yom_chabad;
    data.hayom_yom_title_he = std::string(hayom_yom_hebrew_title);
    data.hayom_yom_he = texts.hayom_yom_he;
    data.hayom_yom_title_en = std::string(hayom_yom_english_title);
    data.hayom_yom_en = texts.hayom_yom_en;
    data.daily_study = texts.daily_study;
    data.jewish_history_fallback = texts.jewish_history_fallback;
    data.jewish_history = texts.jewish_history;
    data.daily_thought = texts.daily_thought;
    data.laws_and_customs = texts.laws_and_customs;
    data.mispalelim = texts.mispalelim;
    data.show_jewish_history_panel = config_.content.show_jewish_history_panel;
    data.show_daily_thought_panel = config_.content.show_daily_thought_panel;
    data.show_laws_and_customs_panel = config_.content.show_laws_and_customs_panel;

    // 11. The ticker: a day override's text replaces the base; notices go in front.
    if (texts.ticker_text) base = *texts.ticker_text;
    std::vector<std::string> notices;
    if (!zmanim.day.error.empty()) notices.push_back("Configuration error: " + zmanim.day.error);
    if (day.offline_notice) notices.push_back(*day.offline_notice);
    data.ticker_text = ticker_line(std::move(base), notices);
    data.weather = weather_.status();
    return data;
}

}  // namespace merovan
