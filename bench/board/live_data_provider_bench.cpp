// The live provider's per-second build: within an unchanged date (what the board does 86,399 times
// a day) and on a new date (once a day: sun, zmanim, tefillos, calendar texts, day files).
// The content folder holds a day file and a Hayom Yom file for every date built.

#include "board/live_data_provider.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr int days_built = 400;
const Instant first_day{sys_days{year{2026} / January / day{1}} + hours{15}};

struct BenchFolder {
    fs::path root;

    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "merovan-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        fs::create_directories(root / "content/days");
        fs::create_directories(root / "content/hayomyom");
        for (int n = 0; n < days_built; ++n) {
            const year_month_day date{floor<days>(first_day) + days{n}};
            char name[32];
            std::snprintf(name, sizeof name, "%04d-%02u-%02u.toml", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
            std::ofstream(root / "content/days" / name)
                << "yom_chabad_he = \"יום חב\\\"ד\"\ndaily_thought_he = \"x\"\n";
            std::ofstream(root / "content/hayomyom" / name)
                << "hayom_yom_he = \"שיחה של היום, טקסט ארוך למדי\"\nhayom_yom_en = \"The talk of the day.\"\n";
        }
    }
    ~BenchFolder() { fs::remove_all(root); }
};

LiveDataProvider make_provider(const BenchFolder& folder) {
    AppConfig config;
    config.timezone = "America/New_York";
    config.services.rules = {
        ServiceRule{}, ServiceRule{true, ServiceKind::maariv, ScheduleAnchor::tzeis, 5, ScheduleRounding::up, 5, {}}};
    LiveProviderEnvironment environment;
    environment.folders.working_dir = folder.root;
    return LiveDataProvider(config, folder.root / "config.toml", environment);
}

void build_within_a_date(benchmark::State& state) {
    BenchFolder folder;
    LiveDataProvider provider = make_provider(folder);
    benchmark::DoNotOptimize(provider.display_data(first_day, "ticker"));
    std::int64_t second = 0;
    for (auto _ : state) {
        // One build per second of board time, as the board runs; day files are looked at every 5 s.
        benchmark::DoNotOptimize(provider.display_data(first_day + seconds{++second % 3600}, "ticker"));
    }
}
BENCHMARK(build_within_a_date);

void build_on_a_new_date(benchmark::State& state) {
    BenchFolder folder;
    LiveDataProvider provider = make_provider(folder);
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(provider.display_data(first_day + days{n}, "ticker"));
        n = (n + 1) % days_built;
    }
}
BENCHMARK(build_on_a_new_date);

}  // namespace
}  // namespace merovan
