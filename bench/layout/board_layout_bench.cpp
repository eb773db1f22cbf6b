// The whole board's rectangles for one frame, as draw_board computes them before it paints: every
// row, cell, titled panel, the times area and the top bar, in both looks, with both optional cards.

#include "layout/board_layout.hpp"

#include <benchmark/benchmark.h>

namespace merovan {
namespace {

void BM_BoardLayout(benchmark::State& state) {
    const BoardDesign look = state.range(0) == 0 ? BoardDesign::bar : BoardDesign::accent;
    const BoardLayoutInput input{{1920.0F, 1080.0F}, look, {true, true}};
    for (auto _ : state) {
        const BoardLayout layout = compute_board_layout(input);
        benchmark::DoNotOptimize(&layout);
    }
}
BENCHMARK(BM_BoardLayout)->Arg(0)->Arg(1)->ArgName("accent");

}  // namespace
}  // namespace merovan
