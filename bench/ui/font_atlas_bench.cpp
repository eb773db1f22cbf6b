// Baking the board's font atlas (CPU only; the GL upload is not counted) at the layout scales of
// a 1280 x 720 window and of a large screen, with the atlas's size as counters.

#include "config/app_config.hpp"
#include "ui/font_atlas.hpp"

#include <benchmark/benchmark.h>
#include <imgui.h>

namespace merovan {
namespace {

void bake_font_atlas(benchmark::State& state) {
    ImGuiContext* context = ImGui::CreateContext();
    const float scale = static_cast<float>(state.range(0)) / 100.0F;
    FontAtlasStats stats;
    {
        // The process's first bake also pays for growing the heap; it is not what a board pays later.
        FontAtlas warm_up(*ImGui::GetIO().Fonts);
        warm_up.install_fonts(FontConfig{});
        warm_up.rebuild_if_needed(16384);
    }
    for (auto _ : state) {
        state.PauseTiming();
        FontAtlas atlas(*ImGui::GetIO().Fonts);
        atlas.install_fonts(FontConfig{});
        atlas.set_layout_scale(scale);
        state.ResumeTiming();
        benchmark::DoNotOptimize(atlas.rebuild_if_needed(16384));
        stats = atlas.stats();
    }
    state.counters["width"] = stats.width;
    state.counters["height"] = stats.height;
    state.counters["fonts"] = stats.sizes;
    ImGui::DestroyContext(context);
}

BENCHMARK(bake_font_atlas)->Arg(100)->Arg(145)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace merovan
