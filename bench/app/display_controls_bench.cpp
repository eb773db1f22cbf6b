// What the display controls and the sound alert cost a frame: laying the expanded controls out
// with the board's real fonts (every frame while they show), the configuration check that the
// problem count saves by counting once per applied configuration, and a frame of the sound alert
// that sees no new second.

#include "app/sound_alert.hpp"
#include "config/config_validation.hpp"
#include "panels/display_controls.hpp"
#include "ui/font_atlas.hpp"

#include <benchmark/benchmark.h>
#include <imgui.h>

namespace merovan {
namespace {

void lay_out_expanded_controls(benchmark::State& state) {
    ImGuiContext* context = ImGui::CreateContext();
    {
        FontAtlas fonts(*ImGui::GetIO().Fonts);
        fonts.install_fonts(FontConfig{});
        fonts.rebuild_if_needed(16384);
        for (auto _ : state) benchmark::DoNotOptimize(layout_display_controls({1280.0F, 720.0F}, true, 1, 0, fonts));
    }
    ImGui::DestroyContext(context);
}
BENCHMARK(lay_out_expanded_controls)->Unit(benchmark::kMicrosecond);

void validate_the_default_configuration(benchmark::State& state) {
    const AppConfig config;
    for (auto _ : state) benchmark::DoNotOptimize(validate_config(config));
}
BENCHMARK(validate_the_default_configuration)->Unit(benchmark::kMicrosecond);

class SilentBeeper final : public Beeper {
public:
    void beep() override {}
};

void sound_alert_frame_without_a_new_second(benchmark::State& state) {
    SoundAlert alert(std::make_unique<SilentBeeper>());
    const AlertsConfig alerts;
    alert.update(alerts, 120);
    for (auto _ : state) {
        alert.update(alerts, 120);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(sound_alert_frame_without_a_new_second)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace merovan
