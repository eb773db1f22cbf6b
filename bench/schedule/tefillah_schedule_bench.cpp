// One day's tefillah rows as the per-second build makes them: the default fixed times plus three
// rules, merged, turned into rows and marked.

#include "board/time_row.hpp"
#include "schedule/service_labels.hpp"
#include "schedule/tefillah_schedule.hpp"

#include <benchmark/benchmark.h>

namespace merovan {
namespace {

using namespace std::chrono;

AppConfig config_with_rules() {
    AppConfig config;
    ServiceRule mincha;  // sunset - 15, nearest 5 minutes
    ServiceRule maariv;
    maariv.service = ServiceKind::maariv;
    maariv.anchor = ScheduleAnchor::tzeis;
    maariv.offset_minutes = 0;
    maariv.rounding = ScheduleRounding::up;
    ServiceRule friday_mincha = mincha;
    friday_mincha.offset_minutes = -10;
    friday_mincha.days = {ScheduleDay::friday};
    config.services.rules = {mincha, maariv, friday_mincha};
    return config;
}

void BM_TefillahRows(benchmark::State& state) {
    const AppConfig config = config_with_rules();
    const year_month_day date = year{2026} / 2 / 6;
    const local_seconds midnight{local_days{date}.time_since_epoch()};
    const LocalSunTimes sun{midnight + hours{7} + seconds{5}, midnight + hours{17} + minutes{14} + seconds{40}};
    const auto labels = service_labels(config.ui.language);
    for (auto _ : state) {
        const auto entries = build_tefillah_schedule(config, date, sun);
        auto rows = make_schedule_rows(entries, labels);
        mark_next_row(rows, hours{12});
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_TefillahRows);

}  // namespace
}  // namespace merovan
