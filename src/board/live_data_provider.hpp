#pragma once
// LiveDataProvider: the board content computed for every second of effective time from the
// configuration, the sun, the Hebrew calendar, the day files and the weather.
//
// What a build costs:
//   every second     the weather poll, the local time, the clock text, the next-time marks, the
//                    countdown, the day-file check when due (at most every 5 s), the record itself
//   once per date    sun times and zmanim, the tefillah list, the calendar texts (portion, Rosh
//                    Chodesh, the 400-day search for the next special day, notes, Molad), the names
//                    of the day, the offline-content notice, the day files read and cleaned
//   once             the class rows (the same every day), the time zone
// The build never blocks (the weather is fetched by a background worker) and never fails: every
// problem becomes text inside the record.

#include "board/day_zmanim.hpp"
#include "board/display_data_provider.hpp"
#include "calendar/calendar_texts.hpp"
#include "common/resource_path.hpp"
#include "config/app_config.hpp"
#include "content/day_content.hpp"
#include "weather/weather_feed.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace date {
class time_zone;
}

namespace merovan {

/// Where the live provider's outside inputs come from. The defaults are the process's own; tests
/// give their folders and a weather fetch of their own.
struct LiveProviderEnvironment {
    /// Base folders of the content-file search; `config_dir` is taken from the configuration path.
    ResourceSearchFolders folders;
    /// Starts a weather fetch; absent: the National Weather Service.
    std::optional<WeatherFeed::FetchStarter> start_weather_fetch;

    /// The process's folders and the real weather service.
    static LiveProviderEnvironment of_process();
};

class LiveDataProvider final : public DisplayDataProvider {
public:
    /// Takes its own copy of the configuration; `config_path` is the configuration file's path (its folder
    /// holds the weather cache and is searched for content files). Logs each validation message as a WARN.
    LiveDataProvider(AppConfig config, std::optional<std::filesystem::path> config_path,
                     LiveProviderEnvironment environment = LiveProviderEnvironment::of_process());

    DisplayData display_data(Instant effective_instant, std::string ticker_text) override;

    /// The day files and their read counters (for tests and the status window).
    const DayContent& day_content() const { return day_content_; }

private:
    // Everything of the board that depends only on the local civil date.
    struct DateParts {
        std::chrono::year_month_day date;
        std::string weekday_en;
        std::string weekday_he;
        std::string civil_date;
        std::vector<TimeRow> tefillos;  // none marked
        CalendarTexts calendar;
        std::optional<std::string> offline_notice;
    };

    const DateParts& date_parts(std::chrono::year_month_day date);

    AppConfig config_;
    const date::time_zone* zone_;  // the board zone; never null once built (UTC at worst)
    WeatherFeed weather_;
    DayZmanimCache zmanim_;
    DayContent day_content_;
    std::vector<TimeRow> classes_;  // by time, none marked
    std::optional<DateParts> date_parts_;
};

}  // namespace merovan
