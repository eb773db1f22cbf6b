// The time lists: row heights, the font size with its two width-fitting passes, the time column,
// the alignment of Hebrew and English labels and the highlight of the next row, measured with the
// recording painter's fixed-advance font (every character 0.5 x size wide).

#include "panels/time_rows.hpp"

#include "render/recording_painter.hpp"
#include "render/theme_palette.hpp"
#include "text/bidi_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

std::vector<TimeRow> rows_of(std::initializer_list<std::pair<const char*, const char*>> rows) {
    std::vector<TimeRow> out;
    for (const auto& [time, label] : rows) out.push_back(TimeRow{time, label, {}, false});
    return out;
}

std::vector<TimeRow> ten_zmanim() {
    return rows_of({{"5:01", "Alos"},
                    {"5:40", "Misheyakir"},
                    {"6:05", "Sunrise"},
                    {"9:10", "Shema"},
                    {"10:20", "Tefillah"},
                    {"12:01", "Chatzos"},
                    {"12:35", "Mincha G."},
                    {"4:10", "Mincha K."},
                    {"6:20", "Sunset"},
                    {"6:58", "Nightfall"}});
}

TEST(MeasureTextWidth, is_the_widest_label_and_ignores_the_times) {
    const RecordingPainter font;
    constexpr float size = 10.0F;
    EXPECT_EQ(measure_text_width(font, {}, size), 0.0F);
    const std::vector<TimeRow> rows{
        {"12:00:00 pm and more", "Sunrise", {}, false},
        {"6:00", "שחרית ותיקין", {}, true},  // twelve characters: the widest
        {"7:00", "", {}, false},
    };
    EXPECT_FLOAT_EQ(measure_text_width(font, rows, size), 60.0F);
}

TEST(TimeRows, row_height_and_font_size_follow_the_formulas) {
    const RecordingPainter measurer;
    struct Case {
        const char* name;
        std::vector<TimeRow> rows;
        Vec2 size;
        float scale;
        float row_height;
        float font_size;
    };
    const Case cases[] = {
        // (300 - 9) / 10 = 29.1; min(0.76 x 29.1 = 22.116, clamp(27.1, 6, 16.5)) = 16.5
        {"ten zmanim in 300 points", ten_zmanim(), {400, 300}, 1.0F, 29.1F, 16.5F},
        // one row: B is the whole height and the font is at most 16.5 s
        {"one row", rows_of({{"7:00 am", "Shacharis"}}), {400, 200}, 1.0F, 200.0F, 16.5F},
        {"one row at 1.45", rows_of({{"7:00 am", "Shacharis"}}), {600, 200}, 1.45F, 200.0F, 16.5F * 1.45F},
        // a short card: (100 - 9) / 10 = 9.1; min(6.916, clamp(7.1, 6, 16.5)) = 6.916
        {"ten rows in 100 points", ten_zmanim(), {400, 100}, 1.0F, 9.1F, 0.76F * 9.1F},
        // too little room for the rows: B held at 1, the font at the floor 6 s, then min with 0.76
        {"no room", ten_zmanim(), {400, 5}, 1.0F, 1.0F, 0.76F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeRowsFit fit = fit_time_rows(measurer, c.rows, c.size, c.scale);
        EXPECT_FLOAT_EQ(fit.row_height, c.row_height);
        EXPECT_FLOAT_EQ(fit.font_size, c.font_size);
    }
}

TEST(TimeRows, a_long_label_shrinks_the_whole_list_in_two_passes_never_below_4_s) {
    const RecordingPainter measurer;
    // W = 300, s = 1, C = 16.5 first. T = 5 chars x 8.25 = 41.25; room = 300 - 49.25 - 26 = 224.75.
    // A label of 40 characters: L = 330 > room, C = 16.5 x 224.75 / 330 = 11.2375.
    // Second pass: T = 28.09375, room = 300 - 36.09375 - 26 = 237.90625, L = 224.75 <= room: stays.
    const std::vector<TimeRow> rows = rows_of({{"12:01", std::string(40, 'x').c_str()}, {"1:00", "Mincha"}});
    const TimeRowsFit fit = fit_time_rows(measurer, rows, {300, 300}, 1.0F);
    EXPECT_FLOAT_EQ(fit.font_size, 16.5F * 224.75F / 330.0F);
    EXPECT_FLOAT_EQ(fit.time_width, 5 * 0.5F * fit.font_size);

    // The second pass measures T again: with a wide time column the first shrink is not enough.
    // W = 200, time "12:01:30 pm" (11 chars): T = 90.75, room = 200 - 98.75 - 26 = 75.25,
    // label 20 chars: L = 165 -> C1 = 16.5 x 75.25 / 165 = 7.525.
    // Pass 2: T = 41.3875, room = 200 - 49.3875 - 26 = 124.6125, L = 75.25 <= room: C stays 7.525.
    const std::vector<TimeRow> wide = rows_of({{"12:01:30 pm", std::string(20, 'y').c_str()}});
    EXPECT_FLOAT_EQ(fit_time_rows(measurer, wide, {200, 100}, 1.0F).font_size, 16.5F * 75.25F / 165.0F);

    // A label that can never fit: 4 s is the floor.
    const std::vector<TimeRow> huge = rows_of({{"1:00", std::string(500, 'z').c_str()}});
    EXPECT_FLOAT_EQ(fit_time_rows(measurer, huge, {200, 100}, 1.0F).font_size, 4.0F);
    EXPECT_FLOAT_EQ(fit_time_rows(measurer, huge, {200, 100}, 0.5F).font_size, 2.0F);

    // A short list with short labels keeps 16.5 s.
    EXPECT_FLOAT_EQ(fit_time_rows(measurer, rows_of({{"1:00", "Mincha"}}), {300, 300}, 1.0F).font_size, 16.5F);
}

// Every text as wide as the fixed-advance font makes it plus 20 points: widths that do not scale
// with the size, as real glyph bearings do, so the first shrink falls short and the second pass,
// measuring again, shrinks once more.
class PaddedMeasurer final : public TextMeasurer {
public:
    Vec2 measure_text(std::string_view text, FontFamily family, float size) const override {
        const Vec2 plain = plain_.measure_text(text, family, size);
        return {text.empty() ? 0.0F : plain.x + 20.0F, plain.y};
    }
    std::size_t fit_text(std::string_view, FontFamily, float, float) const override { return 0; }

private:
    RecordingPainter plain_;
};

TEST(TimeRows, the_second_pass_measures_again_and_shrinks_once_more) {
    // W = 200, s = 1, C0 = 16.5: T0 = 28.25, L0 = 267.5, room0 = 137.75, C1 = 8.4967;
    // at C1: T1 = 24.248, L1 = 147.451 > room1 = 141.752, so C2 = C1 x room1 / L1 = 8.1683;
    // the time column ends at 16 + T(C2) = 16 + 4.084 + 20.
    const PaddedMeasurer measurer;
    const std::vector<TimeRow> rows = rows_of({{"1", std::string(30, 'q').c_str()}});
    const TimeRowsFit fit = fit_time_rows(measurer, rows, {200, 100}, 1.0F);
    EXPECT_NEAR(fit.font_size, 8.16831F, 1e-4F);
    EXPECT_NEAR(fit.time_width, 24.08416F, 1e-4F);
}

TEST(TimeRows, hebrew_labels_are_right_aligned_8_s_from_the_edge_and_english_ones_follow_the_time_column) {
    RecordingPainter painter({{0, 0}, {1000, 1000}});
    const ThemePalette palette = theme_palette(ThemePreset::classic_dark);
    std::vector<TimeRow> rows = rows_of({{"6:05", "Sunrise"}, {"7:00", "שחרית"}, {"8:00", "\xEF\xAC\xB1"}});
    rows[1].is_next = true;
    const Rect area{{100, 50}, {500, 350}};
    const TimeRowsLayout layout = layout_time_rows(painter, area, rows, 1.0F);
    draw_time_rows(painter, layout, rows, palette);
    // B = (300 - 2) / 3 = 99.333, C = min(75.49, clamp(97.33, 6, 16.5)) = 16.5; T = 4 x 8.25 = 33;
    // X = 100 + 16 + 33 = 149.
    EXPECT_FLOAT_EQ(layout.font_size, 16.5F);
    EXPECT_FLOAT_EQ(layout.column_end, 149.0F);
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 6U);
    const float b = 298.0F / 3.0F;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TextOp& time = texts[2 * i];
        EXPECT_EQ(time.style.family, FontFamily::monospace);
        EXPECT_FLOAT_EQ(time.bounds.max.x, 149.0F);  // right-aligned at X
        EXPECT_FLOAT_EQ(time.top_left.y, 50.0F + static_cast<float>(i) * (b + 1.0F) + (b - 16.5F) * 0.5F);
    }
    EXPECT_EQ(texts[1].text, "Sunrise");
    EXPECT_FLOAT_EQ(texts[1].top_left.x, 149.0F + 10.0F);
    EXPECT_EQ(texts[3].text, shape_bidi_text("שחרית"));
    EXPECT_FLOAT_EQ(texts[3].bounds.max.x, 500.0F - 8.0F);
    // A presentation form alone is not Hebrew for a time row: left-aligned and unshaped.
    EXPECT_FLOAT_EQ(texts[5].top_left.x, 159.0F);

    // Only the next row has the band, in highlight_fill, with its text in highlight_text.
    std::vector<FillRectOp> bands;
    for (const auto& op : painter.ops())
        if (const auto* fill = std::get_if<FillRectOp>(&op)) bands.push_back(*fill);
    ASSERT_EQ(bands.size(), 1U);
    EXPECT_EQ(bands[0].colour, palette.highlight_fill);
    EXPECT_FLOAT_EQ(bands[0].radius, 6.0F);
    EXPECT_FLOAT_EQ(bands[0].rect.min.x, 100.0F);
    EXPECT_FLOAT_EQ(bands[0].rect.max.x, 500.0F);
    EXPECT_FLOAT_EQ(bands[0].rect.min.y, 50.0F + b + 1.0F + 0.2F);
    EXPECT_FLOAT_EQ(bands[0].rect.max.y, 50.0F + b + 1.0F + b - 0.2F);
    EXPECT_EQ(texts[2].style.colour, palette.highlight_text);
    EXPECT_EQ(texts[3].style.colour, palette.highlight_text);
    EXPECT_EQ(texts[0].style.colour, palette.body_text);
}

TEST(TimeRows, an_empty_list_draws_nothing_and_a_list_with_all_times_past_has_no_band) {
    RecordingPainter painter;
    const ThemePalette palette = theme_palette(ThemePreset::heritage);
    const std::vector<TimeRow> none;
    draw_time_rows(painter, layout_time_rows(painter, {{0, 0}, {300, 300}}, none, 1.0F), none, palette);
    EXPECT_TRUE(painter.ops().empty());
    const std::vector<TimeRow> past = ten_zmanim();
    draw_time_rows(painter, layout_time_rows(painter, {{0, 0}, {300, 300}}, past, 1.0F), past, palette);
    for (const auto& op : painter.ops()) EXPECT_FALSE(std::holds_alternative<FillRectOp>(op));
    EXPECT_EQ(painter.texts().size(), 20U);
}

}  // namespace
}  // namespace merovan
