// What the editing pages do to the working copy in every frame they are drawn, without the toolkit:
// the Branding section's two asset folders read anew, a names box split into rows and joined back,
// and the held ranges of a whole Advanced page.

#include "owner_center/advanced_page_model.hpp"
#include "owner_center/appearance_page_model.hpp"
#include "owner_center/location_page_model.hpp"
#include "owner_center/shiurim_weekly_model.hpp"
#include "owner_center/tefillos_page_model.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// An asset folder of `count` pictures and as many other files, made once per run.
fs::path asset_folder(int count) {
    const fs::path folder = fs::temp_directory_path() /
                            ("merovan-bench-assets-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        std::ofstream(folder / ("picture-" + std::to_string(i) + ".png")) << "x";
        std::ofstream(folder / ("notes-" + std::to_string(i) + ".txt")) << "x";
    }
    return folder;
}

void BM_asset_picker_folder(benchmark::State& state) {
    const fs::path folder = asset_folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto choices = merovan::image_asset_choices(folder);
        benchmark::DoNotOptimize(choices);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_asset_picker_folder)->Arg(0)->Arg(10)->Arg(100);

void BM_names_box_rows(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i) text += "ר' משה בן אברהם ז\"ל\n";
    for (auto _ : state) {
        const auto rows = merovan::names_box_rows(text);
        std::string joined = merovan::join_names_box_rows(rows);
        benchmark::DoNotOptimize(joined);
    }
}
BENCHMARK(BM_names_box_rows)->Arg(10)->Arg(100);

// Every update_*_on_show of the Advanced page with all its sections open, on values in range.
void BM_advanced_page_held_ranges(benchmark::State& state) {
    merovan::AppConfig config;
    config.services.rules.resize(10);
    for (auto _ : state) {
        for (merovan::ServiceRule& rule : config.services.rules) merovan::update_rule_on_show(rule);
        merovan::update_advanced_location_on_show(config.location);
        merovan::update_advanced_weather_on_show(config.weather);
        merovan::update_advanced_ui_on_show(config.ui);
        merovan::update_advanced_branding_on_show(config.branding);
        merovan::update_advanced_alerts_on_show(config.alerts);
        merovan::update_advanced_experimental_on_show(config.experimental);
        merovan::fit_names_boxes(config.content.mispalelim_he);
        benchmark::DoNotOptimize(config);
    }
}
BENCHMARK(BM_advanced_page_held_ranges);

}  // namespace
