// The calendar texts of one civil date (computed once per date and kept), and the per-build part
// that applies the day override's texts to the kept record.

#include "calendar/calendar_texts.hpp"

#include <benchmark/benchmark.h>

namespace merovan {
namespace {

using namespace std::chrono;

// A fresh date every iteration, walking through whole years (both modes cost the same).
void BM_CalendarTextsOfADate(benchmark::State& state) {
    const CalendarSettings settings{state.range(0) != 0, DisplayLanguage::hebrew};
    const sys_days first{year{2026} / 1 / 1};
    sys_days day = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(compute_calendar_texts(day, settings));
        day = day < first + days{3 * 365} ? day + days{1} : first;
    }
}
BENCHMARK(BM_CalendarTextsOfADate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The worst case of the next-special-day search: a date whose next named day is weeks away.
void BM_CalendarTextsFarFromAnySpecialDay(benchmark::State& state) {
    const sys_days day{year{2026} / 7 / 24};  // 10 Av: nothing named until Rosh Hashana
    for (auto _ : state) {
        benchmark::DoNotOptimize(compute_calendar_texts(day, {}));
    }
}
BENCHMARK(BM_CalendarTextsFarFromAnySpecialDay)->Unit(benchmark::kMicrosecond);

void BM_NoticeLineFromTheKeptRecord(benchmark::State& state) {
    const CalendarTexts texts = compute_calendar_texts(sys_days{year{2025} / 12 / 15}, {});
    const std::string notices = "שיעור דף יומי • משיב הרוח • קידוש אחרי התפילה";
    for (auto _ : state) {
        benchmark::DoNotOptimize(bottom_status_for_day(texts, notices, std::nullopt));
        benchmark::DoNotOptimize(tehillim_for_day(texts, std::nullopt));
    }
}
BENCHMARK(BM_NoticeLineFromTheKeptRecord);

}  // namespace
}  // namespace merovan
