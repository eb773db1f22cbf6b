// One full board frame as the UI thread pays for it, the GPU excluded: the ImGui frame, the board's
// layout and every panel painted into the draw list by the ImGui painter, with every panel full
// (both optional cards, the sample day's lists and texts, a ticker and a logo), at
// 1920 x 1080 and 3840 x 2160, in the accent look (steel_blue) and the bar look (heritage). The
// same with every text one word of megabytes (what a hostile day file holds): the first frame,
// which lays everything out, and the steady frames after it.
//
// The counter "allocs" is the number of operator new calls per frame. Once the board is steady (the
// same second shown again) the texts are laid out once and kept, so it is 0; a new second lays out
// the clock's pieces again.
//
// Each frame also goes through the damage check (ui/frame_damage.hpp), as the board's frames do:
// "damaged" is the share of the window a frame repaints. "layers" is how many times a full repaint
// covers the window: the area of every triangle of the frame within its command's scissor, over the
// window's area (a full repaint paints each pixel this many times on average).

#include "board/sample_data_provider.hpp"
#include "panels/board_panels.hpp"
#include "panels/draw_board.hpp"
#include "render/font_ladder.hpp"
#include "render/theme_palette.hpp"
#include "ui/font_atlas.hpp"
#include "ui/frame_damage.hpp"
#include "ui/imgui_painter.hpp"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// Every allocation of the process is counted; the replacements pair malloc with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace merovan {
namespace {

// The area of every triangle of `data`, each clipped to its command's scissor rectangle (a triangle
// cut by it is counted by the part of its bounding box inside, an upper bound), over `width` x
// `height`.
double covered_layers(const ImDrawData& data, int width, int height) {
    double area = 0.0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            const PixelRect scissor = scissor_pixels(cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w, 0,
                                                     0, 1, 1, width, height);
            for (unsigned int i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset + i;
                const ImVec2 a = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + idx[0])].pos;
                const ImVec2 b = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + idx[1])].pos;
                const ImVec2 c = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + idx[2])].pos;
                const double full = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
                const float min_x = std::min({a.x, b.x, c.x});
                const float max_x = std::max({a.x, b.x, c.x});
                const float min_y = std::min({a.y, b.y, c.y});
                const float max_y = std::max({a.y, b.y, c.y});
                const double box = static_cast<double>(max_x - min_x) * (max_y - min_y);
                const double inside = static_cast<double>(
                                          std::max(0.0F, std::min(max_x, static_cast<float>(scissor.x1)) -
                                                             std::max(min_x, static_cast<float>(scissor.x0)))) *
                                      std::max(0.0F, std::min(max_y, static_cast<float>(scissor.y1)) -
                                                         std::max(min_y, static_cast<float>(scissor.y0)));
                area += box > 0.0 ? full * std::min(1.0, inside / box) : 0.0;
            }
        }
    }
    return area / (static_cast<double>(width) * height);
}

DisplayData full_day() {
    using namespace std::chrono;
    SampleDataProvider provider(nullptr);
    DisplayData data = provider.display_data(Instant{sys_days{year{2026} / 2 / 6}} + 9h + 15min + 7s,
                                             "Clear, high 54\xC2\xB0 \xE2\x98\x80 | Kiddush after davening in the "
                                             "social hall | Shiur tonight at 8:00 pm");
    data.show_daily_thought_panel = true;
    data.show_laws_and_customs_panel = true;
    if (data.laws_and_customs.empty()) data.laws_and_customs = "הלכות שבת: אין לבשל בשבת, ואין להדליק אש.";
    if (data.daily_thought.empty()) data.daily_thought = "Every day is a new beginning, and a new chance to do good.";
    return data;
}

enum class Frames : std::uint8_t {
    steady,  // one board drawing frame after frame
    first,   // a new board for every frame: nothing laid out yet
};

// One frame of the board at `width` x 9/16 width, `ticks` times; `data_for(i)` is the content of frame i.
template <class Content>
void run_frames(benchmark::State& state, Content&& data_for, Frames frames_of = Frames::steady) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    const Vec2 size{static_cast<float>(state.range(0)), static_cast<float>(state.range(0) * 9 / 16)};
    io.DisplaySize = {size.x, size.y};
    io.DeltaTime = 1.0F / 60.0F;
    {
        FontAtlas fonts(*io.Fonts);
        fonts.install_fonts(FontConfig{});
        fonts.set_layout_scale(compute_layout_scale(size.x, size.y));
        fonts.rebuild_if_needed(16384);
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));

        AppConfig config;
        config.ui.theme = state.range(1) == 0 ? ThemePreset::steel_blue : ThemePreset::heritage;
        config.ui.language = DisplayLanguage::hebrew;
        BoardPanels panels;
        BoardInputs inputs{size};
        inputs.frame_seconds = 1.0F / 60.0F;
        inputs.logo = TextureHandle{2, 200, 100};
        long long frames = 0;
        FrameDamage damage;
        const int width = static_cast<int>(size.x);
        const int height = static_cast<int>(size.y);
        std::int64_t damaged = 0;
        std::optional<Colour> fill;
        const DisplayData* previous = nullptr;
        std::uint64_t generation = 0;
        const auto frame = [&] {
            ImGui::NewFrame();
            ImGuiPainter painter(*ImGui::GetBackgroundDrawList(), fonts, fill);
            if (frames_of == Frames::first) panels = BoardPanels{};
            // Another DisplayData is a new build of the content, numbered as the board numbers them.
            const DisplayData& data = data_for(frames);
            if (&data != previous) ++generation;
            previous = &data;
            panels.note_content_generation(generation);
            draw_board(painter, data, config, inputs, panels);
            ImGui::Render();
            damaged += damaged_pixels(
                damage.update(*ImGui::GetDrawData(), FrameBasis{width, height, fill.value_or(Colour{})}));
            ++frames;
        };
        for (int warm = 0; warm < 3; ++warm) frame();
        const long long before = allocations.load();
        frames = 0;
        damaged = 0;
        for (auto _ : state) frame();
        state.counters["allocs"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
        state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
        state.counters["damaged"] =
            static_cast<double>(damaged) / static_cast<double>(frames) / (static_cast<double>(width) * height);
        state.counters["layers"] = covered_layers(*ImGui::GetDrawData(), width, height);
    }
    ImGui::DestroyContext(context);
}

// The same second shown again: what nearly every frame of the board costs.
void board_frame(benchmark::State& state) {
    const DisplayData data = full_day();
    run_frames(state, [&](long long) -> const DisplayData& { return data; });
}

// A new second every frame: the clock and the pieces under it laid out again (the board does this
// once a second, so this bounds the cost of that one frame).
void board_frame_new_second(benchmark::State& state) {
    std::array<DisplayData, 2> seconds{full_day(), full_day()};
    seconds[1].clock_text = "9:15:08 am";
    run_frames(state,
               [&](long long frame) -> const DisplayData& { return seconds[static_cast<std::size_t>(frame % 2)]; });
}

// Every text one word: 4 MiB (the cap of a day file; the Jewish History text as a raw day page's
// numeric references, which stay text), the names and the English Hayom Yom 1 MiB, the ticker 1 MiB.
DisplayData day_of_long_words() {
    const auto repeated = [](std::string_view piece, std::size_t bytes) {
        std::string text;
        while (text.size() < bytes) text += piece;
        return text;
    };
    constexpr std::size_t mib = 1 << 20;
    DisplayData data = full_day();
    data.hayom_yom_en = std::string(mib, 'w');
    data.hayom_yom_he = repeated("\u05D0", 4 * mib);
    data.jewish_history = repeated("&#x5D0;", 4 * mib);
    data.daily_thought = std::string(4 * mib, 'd');
    data.laws_and_customs = repeated("\u05D1", 4 * mib);
    data.tehillim = repeated("\u05D2", 4 * mib);
    data.daily_study = std::string(4 * mib, 's');
    data.mispalelim = {std::string(mib, 'n'), std::string(mib, 'm')};
    data.ticker_text = std::string(mib, 't');
    return data;
}

void board_frame_long_words(benchmark::State& state) {
    const DisplayData data = day_of_long_words();
    run_frames(state, [&](long long) -> const DisplayData& { return data; });
}

void board_first_frame_long_words(benchmark::State& state) {
    const DisplayData data = day_of_long_words();
    run_frames(
        state, [&](long long) -> const DisplayData& { return data; }, Frames::first);
}

BENCHMARK(board_frame)
    ->ArgsProduct({{1920, 3840}, {0, 1}})
    ->ArgNames({"width", "bar_look"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(board_frame_new_second)
    ->ArgsProduct({{1920}, {0, 1}})
    ->ArgNames({"width", "bar_look"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(board_frame_long_words)
    ->ArgsProduct({{1920}, {0, 1}})
    ->ArgNames({"width", "bar_look"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(board_first_frame_long_words)
    ->ArgsProduct({{1920}, {0, 1}})
    ->ArgNames({"width", "bar_look"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace merovan
