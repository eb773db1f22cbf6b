// Remote management's costs: what the UI thread pays each frame while no exchange is due, the
// decoding of a received configuration on the sync worker, and the PNG encoding of a captured frame
// on the upload worker (a board-like frame: flat colour with a band of detail).

#include "remote/config_json_writer.hpp"
#include "remote/received_config.hpp"
#include "remote/remote_client.hpp"
#include "remote/screenshot_upload.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <random>

namespace {

using namespace std::chrono_literals;

void BM_tick_while_nothing_is_due(benchmark::State& state) {
    merovan::AppConfig live;
    live.remote_management.enabled = true;
    live.remote_management.board_id = "b";
    live.remote_management.board_token = "t";
    live.remote_management.service_url = "http://127.0.0.1:1";  // nothing listens; the one exchange fails fast
    merovan::RemoteClient client;
    const auto start = std::chrono::steady_clock::time_point{} + 1000h;
    client.tick(live, start);
    while (client.exchange_running()) client.tick(live, start);  // the first exchange, started at once
    for (auto _ : state) benchmark::DoNotOptimize(client.tick(live, start + 1s));
}

void BM_decode_received_configuration(benchmark::State& state) {
    const nlohmann::json value = *merovan::write_app_config_json(merovan::AppConfig{});
    for (auto _ : state) {
        auto decoded = merovan::decode_remote_config(value, 7);
        benchmark::DoNotOptimize(decoded);
    }
}

merovan::CapturedFrame board_like_frame(std::size_t width, std::size_t height) {
    std::vector<std::uint8_t> rgba(width * height * 4);
    std::mt19937 random(3);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(y * width + x) * 4];
            const bool detail = y > height / 3 && y < height / 2 && random() % 4 == 0;  // a band of "text"
            p[0] = detail ? 240 : 119;
            p[1] = detail ? 230 : 113;
            p[2] = detail ? 200 : 100;
            p[3] = 255;
        }
    }
    return {width, height, std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba))};
}

void BM_encode_screenshot_png(benchmark::State& state) {
    const auto frame =
        board_like_frame(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = merovan::encode_screenshot_png(frame);
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(png);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_tick_while_nothing_is_due);
BENCHMARK(BM_decode_received_configuration);
BENCHMARK(BM_encode_screenshot_png)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
