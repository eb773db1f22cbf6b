// One day's zmanim: the part computed once per date (sun times, rows, Friday and Saturday lines)
// and the part done every second (copy of the rows, next-row mark, countdown).

#include "board/day_zmanim.hpp"

#include <benchmark/benchmark.h>
#include <date/tz.h>

namespace merovan {
namespace {

using namespace std::chrono;

void BM_SunTimes(benchmark::State& state) {
    const GeoPosition location = geo_position(LocationConfig{});
    const auto* zone = date::locate_zone("America/New_York");
    sys_days day{year{2026} / 1 / 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(compute_sun_times(location, year_month_day{day}, zone));
        day += days{1};
    }
}
BENCHMARK(BM_SunTimes);

/// What the cache does for a new date: the day's zmanim and their rows.
BoardDayZmanim with_rows(const AppConfig& config, year_month_day date, const date::time_zone* zone) {
    DayZmanim day = compute_day_zmanim(config, date, zone);
    std::vector<TimeRow> rows = make_zman_rows(day.zmanim);
    return BoardDayZmanim{std::move(day), std::move(rows)};
}

void BM_DayZmanim(benchmark::State& state) {
    const AppConfig config;
    const auto* zone = date::locate_zone("America/New_York");
    sys_days day{year{2026} / 1 / 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(with_rows(config, year_month_day{day}, zone));
        day += days{1};
    }
}
BENCHMARK(BM_DayZmanim);

void BM_ZmanimEverySecond(benchmark::State& state) {
    const AppConfig config;
    DayZmanimCache cache(config, date::locate_zone("America/New_York"));
    const year_month_day date = year{2026} / 2 / 6;
    const Instant start = Instant{sys_days{date}} + hours{14};
    Instant now = start;
    DisplayData data;
    for (auto _ : state) {
        const auto& day = cache.day(date);
        write_zmanim_fields(data, day, config.alerts, now, (now - start) + hours{9});
        benchmark::DoNotOptimize(data.zmanim.data());
        now += seconds{1};
    }
}
BENCHMARK(BM_ZmanimEverySecond);

}  // namespace
}  // namespace merovan
