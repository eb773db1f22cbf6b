// The board painted only where it changed is the board painted whole. Real frames of the whole
// board (sample content at a driven clock, every panel's contents, a moving ticker, an English
// text scrolling by itself, the alert flash and countdown) go through the damage check and the
// canvas, and the pixels are compared with a full repaint of the same frame, with the way the
// board was painted before the canvas (a clear, then the board's fill as a layer of its own), and
// between the two kinds of canvas. Pictures of the frames are left in this test's build folder.
//
// Equal means within one level of each channel: the software rasteriser works out a triangle's
// edge fringe from the corner of the area it is asked to fill, so a fringe pixel at a rounded
// corner may come out one level apart when a scissor cuts the area smaller.

#include "board/sample_data_provider.hpp"
#include "panels/board_panels.hpp"
#include "panels/draw_board.hpp"
#include "render/font_ladder.hpp"
#include "render/theme_palette.hpp"
#include "support/gl_test_window.hpp"
#include "support/png_file.hpp"
#include "support/test_output_dir.hpp"
#include "ui/board_canvas.hpp"
#include "ui/frame_damage.hpp"
#include "ui/imgui_painter.hpp"

#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using Pixels = std::vector<std::uint8_t>;

constexpr int board_width = 1280;
constexpr int board_height = 720;

testing::GlTestWindow& window() {
    static auto* shared = new testing::GlTestWindow(board_width, board_height);
    return *shared;
}

// 2026-02-02 07:04:59.400 UTC, 0.6 s before the sample's sunrise row becomes the next one.
Instant before_sunrise() {
    return Instant{std::chrono::sys_days{std::chrono::year{2026} / 2 / 2}.time_since_epoch() + 7h + 4min + 59s +
                   400ms};
}

AppConfig full_board(ThemePreset theme) {
    AppConfig config;
    config.sample_mode = true;
    config.ui.theme = theme;
    config.ticker_text = "Today: partly sunny, high 54 | Tonight: clear, low 38 | Kiddush after davening";
    config.alerts.sof_zman_ksh_enabled = true;
    return config;
}

// One board as the window keeps it: its contents with their state between frames.
struct Board {
    AppConfig config;
    SampleDataProvider provider{nullptr};
    BoardPanels contents;
    double gui_seconds = 100.0;

    // The draw data of the frame at `when`, `step` seconds after the frame before.
    ImDrawData& lay_out(Instant when, double step, std::optional<Colour>* background) {
        DisplayData data = provider.display_data(when, config.ticker_text);
        data.sof_zman_alert_seconds = 240;  // the countdown box and the flash
        data.hayom_yom_en.clear();
        for (int i = 0; i < 40; ++i) data.hayom_yom_en += "A long English text that scrolls by itself. ";
        gui_seconds += step;
        const BoardInputs inputs{{static_cast<float>(board_width), static_cast<float>(board_height)},
                                 gui_seconds,
                                 static_cast<float>(step),
                                 0,
                                 std::nullopt,
                                 std::nullopt,
                                 std::nullopt};
        return window().lay_out([&](ImDrawList& list) {
            if (background != nullptr) {
                ImGuiPainter painter(list, window().fonts(), *background);
                draw_board(painter, data, config, inputs, contents);
            } else {
                ImGuiPainter painter(list, window().fonts());
                draw_board(painter, data, config, inputs, contents);
            }
        });
    }
};

// Channels that differ by more than `tolerance`, as "x,y" of the first few.
std::string differences(const Pixels& a, const Pixels& b, int tolerance, std::size_t* count) {
    std::string where;
    *count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (i % 4 == 3) continue;  // the window is opaque: alpha is not shown
        if (std::abs(int(a[i]) - int(b[i])) <= tolerance) continue;
        if (++*count <= 5) {
            const std::size_t pixel = i / 4;
            where += std::to_string(pixel % board_width) + "," + std::to_string(pixel / board_width) + " (" +
                     std::to_string(int(a[i])) + " against " + std::to_string(int(b[i])) + ") ";
        }
    }
    return where;
}

std::string theme_name(ThemePreset theme) {
    switch (theme) {
        case ThemePreset::heritage: return "heritage";
        case ThemePreset::forest: return "forest";
        case ThemePreset::paper_light: return "paper_light";
        default: return "other";
    }
}

void write_png(const std::string& name, const Pixels& pixels) {
    testing::write_png(testing::test_output_dir() / name, board_width, board_height, 4, pixels);
}

class BoardCanvasGui : public ::testing::TestWithParam<ThemePreset> {
protected:
    void SetUp() override {
        ASSERT_TRUE(window().ready()) << window().error();
        window().fonts().install_fonts(FontConfig{});
        window().fonts().set_layout_scale(compute_layout_scale(board_width, board_height));
    }
};

TEST_P(BoardCanvasGui, a_frame_painted_where_it_changed_equals_the_frame_painted_whole) {
    const AppConfig config = full_board(GetParam());
    Board painted_by_damage{config};
    Board painted_whole{config};
    BoardCanvas canvas;
    BoardCanvas whole_canvas;
    ASSERT_TRUE(canvas.resize(board_width, board_height));
    ASSERT_TRUE(whole_canvas.resize(board_width, board_height));
    ASSERT_NE(canvas.framebuffer(), 0u);
    FrameDamage damage;

    // A run of frames: within a second (the ticker and the scrolling text move), and across a second
    // (the clock, and the next-row highlight that moves from dawn to sunrise).
    const Instant start = before_sunrise();
    const std::vector<std::pair<Instant, double>> frames = {
        {start, 0.016}, {start + 16ms, 0.016}, {start + 33ms, 0.017}, {start + 700ms, 0.667}, {start + 716ms, 0.016}};
    std::int64_t damaged = 0;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        const auto [when, step] = frames[f];
        std::optional<Colour> fill;
        ImDrawData& data = painted_by_damage.lay_out(when, step, &fill);
        ASSERT_TRUE(fill.has_value());  // the board's fill goes to the clear
        const std::vector<PixelRect>& rects = damage.update(data, FrameBasis{board_width, board_height, *fill});
        if (f > 0) damaged += damaged_pixels(rects);
        canvas.paint(data, rects, *fill);
        const Pixels by_damage = window().read_pixels(canvas.framebuffer());

        std::optional<Colour> whole_fill;
        ImDrawData& same = painted_whole.lay_out(when, step, &whole_fill);
        whole_canvas.paint(same, {PixelRect{0, 0, board_width, board_height}}, *whole_fill);
        const Pixels whole = window().read_pixels(whole_canvas.framebuffer());

        std::size_t count = 0;
        const std::string where = differences(by_damage, whole, 1, &count);
        EXPECT_EQ(count, 0u) << "differ at " << where;
        if (f + 1 == frames.size()) {
            const std::string theme = theme_name(GetParam());
            write_png("canvas_by_damage_" + theme + ".png", by_damage);
            write_png("canvas_whole_" + theme + ".png", whole);
        }
    }
    // The frames after the first painted only a part of the board each.
    EXPECT_GT(damaged, 0);
    EXPECT_LT(damaged, static_cast<std::int64_t>(frames.size() - 1) * board_width * board_height / 2);
}

TEST_P(BoardCanvasGui, the_clear_in_the_board_fill_paints_what_the_fill_as_a_layer_painted) {
    const AppConfig config = full_board(GetParam());
    Board with_clear{config};
    Board with_layer{config};
    BoardCanvas canvas;
    ASSERT_TRUE(canvas.resize(board_width, board_height));
    const Instant when = before_sunrise();

    std::optional<Colour> fill;
    ImDrawData& data = with_clear.lay_out(when, 0.016, &fill);
    ASSERT_TRUE(fill.has_value());
    canvas.paint(data, {PixelRect{0, 0, board_width, board_height}}, *fill);
    const Pixels cleared = window().read_pixels(canvas.framebuffer());

    // As the board was painted before: the window cleared to the default board colour, and the
    // board's own fill went over all of it.
    ImDrawData& layered = with_layer.lay_out(when, 0.016, nullptr);
    canvas.paint(layered, {PixelRect{0, 0, board_width, board_height}}, opaque(119, 113, 100));
    const Pixels painted = window().read_pixels(canvas.framebuffer());

    std::size_t count = 0;
    const std::string where = differences(cleared, painted, 1, &count);
    EXPECT_EQ(count, 0u) << "differ at " << where;
}

INSTANTIATE_TEST_SUITE_P(Themes, BoardCanvasGui,
                         ::testing::Values(ThemePreset::heritage, ThemePreset::forest, ThemePreset::paper_light),
                         [](const auto& instance) { return theme_name(instance.param); });

TEST(BoardCanvas, a_canvas_on_the_back_buffer_paints_what_the_off_screen_canvas_paints) {
    ASSERT_TRUE(window().ready()) << window().error();
    window().fonts().install_fonts(FontConfig{});
    window().fonts().set_layout_scale(compute_layout_scale(board_width, board_height));
    const AppConfig config = full_board(ThemePreset::classic_dark);
    Board first{config};
    Board second{config};
    BoardCanvas off_screen;
    BoardCanvas back_buffer(CanvasStore::back_buffer);
    ASSERT_TRUE(off_screen.resize(board_width, board_height));
    ASSERT_TRUE(back_buffer.resize(board_width, board_height));
    EXPECT_EQ(back_buffer.framebuffer(), 0u);
    const std::vector<PixelRect> whole{PixelRect{0, 0, board_width, board_height}};

    std::optional<Colour> fill;
    off_screen.paint(first.lay_out(before_sunrise(), 0.016, &fill), whole, *fill);
    const Pixels from_object = window().read_pixels(off_screen.framebuffer());
    back_buffer.paint(second.lay_out(before_sunrise(), 0.016, &fill), whole, *fill);
    const Pixels from_back_buffer = window().read_pixels(0);

    std::size_t count = 0;
    const std::string where = differences(from_object, from_back_buffer, 1, &count);
    EXPECT_EQ(count, 0u) << "differ at " << where;
}

}  // namespace
}  // namespace merovan
