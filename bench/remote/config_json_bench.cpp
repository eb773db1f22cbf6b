// The configuration's JSON form at the size the board sends and receives it: the default
// configuration written to a request body, and the same body read back into a configuration
// (strict text reading, then the record reader), each step also on its own.

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "remote/config_json_reader.hpp"
#include "remote/config_json_writer.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using merovan::AppConfig;

std::string default_body() { return *merovan::write_json_text(*merovan::write_app_config_json(AppConfig{})); }

void BM_write_default_configuration_body(benchmark::State& state) {
    const AppConfig config;
    for (auto _ : state) {
        auto text = merovan::write_json_text(*merovan::write_app_config_json(config));
        benchmark::DoNotOptimize(text);
    }
}

void BM_write_default_configuration_value(benchmark::State& state) {
    const AppConfig config;
    for (auto _ : state) {
        auto value = merovan::write_app_config_json(config);
        benchmark::DoNotOptimize(value);
    }
}

void BM_read_default_configuration_body(benchmark::State& state) {
    const std::string body = default_body();
    for (auto _ : state) {
        auto value = merovan::parse_json_value(body, merovan::max_config_reply_bytes);
        auto config = merovan::read_app_config_json(std::move(*value));
        benchmark::DoNotOptimize(config);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}

void BM_read_default_configuration_value(benchmark::State& state) {
    const auto value = nlohmann::json::parse(default_body());
    for (auto _ : state) {
        state.PauseTiming();
        nlohmann::json copy = value;  // the reader consumes its value
        state.ResumeTiming();
        auto config = merovan::read_app_config_json(std::move(copy));
        benchmark::DoNotOptimize(config);
    }
}

BENCHMARK(BM_write_default_configuration_body)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_write_default_configuration_value)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_read_default_configuration_body)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_read_default_configuration_value)->Unit(benchmark::kMicrosecond);

}  // namespace
