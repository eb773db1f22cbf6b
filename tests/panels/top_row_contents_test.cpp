// The top row's contents: the headline's steps down to fit, the clock lines sharing their height,
// the countdown line, the joined headline, the emblem's shapes and the three lines of the top card,
// through the recording painter's fixed-advance font (every character 0.5 x size wide).

#include "panels/top_row_contents.hpp"

#include "board_fixture.hpp"
#include "render/recording_painter.hpp"
#include "text/bidi_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

const ThemePalette& dark() {
    static const ThemePalette palette = theme_palette(ThemePreset::classic_dark);
    return palette;
}

// The size of the text of a laid-out line (its first run's style).
float size_of(const PlacedBlock& placed) { return placed.block.styles.at(0).size; }

std::string text_of(const PlacedBlock& placed) {
    std::string text;
    for (const TextRun& run : placed.block.runs) text += placed.block.run_text(run);
    return text;
}

TEST(TopRowContents, join_with_bullet_trims_and_joins_what_is_there) {
    struct Case {
        const char* holiday;
        const char* parsha;
        const char* joined;
    };
    for (const Case& c : {Case{"", "", ""}, Case{" Chanukah ", " Miketz ", "Chanukah \xE2\x80\xA2 Miketz"},
                          Case{" Chanukah", "  ", "Chanukah"}, Case{"", "Miketz\n", "Miketz"}}) {
        SCOPED_TRACE(c.joined);
        DisplayData data;
        data.holiday_text = c.holiday;
        data.parsha = c.parsha;
        EXPECT_EQ(join_with_bullet(data), c.joined);
    }
}

TEST(TopRowContents, the_countdown_line_is_the_19_byte_prefix_and_minutes_and_seconds) {
    const std::string prefix = "סזק\"ש בעוד ";
    ASSERT_EQ(prefix.size(), 19U);
    EXPECT_EQ(countdown_clock_line(299), prefix + "04:59");
    EXPECT_EQ(countdown_clock_line(75), prefix + "01:15");
    EXPECT_EQ(countdown_clock_line(6000), prefix + "100:00");
    EXPECT_EQ(countdown_clock_line(-5), prefix + "00:00");
}

TEST(TopRowContents, a_headline_steps_down_2_points_at_a_time_and_stops_at_its_floor) {
    const RecordingPainter measurer;
    struct Case {
        std::size_t characters;
        float width;
        float size;
    };
    // At s = 1 from 46: 10 characters are 230 wide at 46 and fit 300; 20 characters fit 300 at 30
    // (300 points) after 8 steps; 100 characters fit nowhere and stay at the floor 16.
    for (const Case& c :
         {Case{10, 300, 46}, Case{20, 300, 30}, Case{20, 299, 28}, Case{100, 300, 16}, Case{0, 0, 46}}) {
        SCOPED_TRACE(c.characters);
        EXPECT_FLOAT_EQ(stepped_down_size(measurer, std::string(c.characters, 'H'), 46.0F, 16.0F, c.width), c.size);
    }
    // Widths below 10 count as 10: one character at 46 is 23 wide, at 20 exactly 10.
    EXPECT_FLOAT_EQ(stepped_down_size(measurer, "H", 46.0F, 16.0F, 2.0F), 20.0F);
}

TEST(TopRowContents, the_day_segment_keeps_its_seven_lines_and_cuts_a_headline_that_fits_nowhere) {
    const RecordingPainter measurer;
    DisplayData data;
    data.weekday_en = "Friday";
    data.hebrew_date = "כ\"ה כסלו";
    data.civil_date = "December 26, 2025";
    const Rect area{{0, 0}, {300, 200}};
    {
        const TopRowPieceLayout empty = layout_day_segment(measurer, area, data, dark(), 1.0F);
        ASSERT_EQ(empty.blocks.size(), 4U);  // weekday, headline, date, civil date; the gaps take no text
        EXPECT_EQ(text_of(empty.blocks[0]), "FRIDAY");
        EXPECT_EQ(text_of(empty.blocks[1]), "");
        // 14 + gap min(max(0.1 x 186, 6), 18) = 18.6 -> 18; headline from 32 at 46; date from 32 + 46 + 8.
        EXPECT_FLOAT_EQ(empty.blocks[1].top_left.y, 32.0F);
        EXPECT_FLOAT_EQ(empty.blocks[2].top_left.y, 86.0F);
        EXPECT_FLOAT_EQ(empty.blocks[3].top_left.y, 112.0F);
        EXPECT_EQ(empty.blocks[3].block.styles[0].colour, scaled(dark().top_bar_text, 0.72F));
    }
    data.holiday_text = "Chanukah";
    data.parsha = std::string(60, 'P');
    const TopRowPieceLayout cut = layout_day_segment(measurer, area, data, dark(), 1.0F);
    EXPECT_FLOAT_EQ(size_of(cut.blocks[1]), 16.0F);
    const std::string headline = text_of(cut.blocks[1]);
    EXPECT_EQ(headline.substr(0, 8), "Chanukah");
    EXPECT_EQ(headline.substr(headline.size() - 3), "\xE2\x80\xA6");  // the ellipsis
    EXPECT_LE(cut.blocks[1].block.size.x, 300.0F);
}

TEST(TopRowContents, clock_lines_share_the_height_and_never_go_below_4_s) {
    const RecordingPainter measurer;
    DisplayData data;
    data.weekday_he = "שישי";
    data.sof_zman_alert_seconds = 75;
    data.mevarchim_text = " מברכין החודש טבת ";
    data.shabbat_ends_text = "צאת השבת 5:01";
    data.candle_lighting_text = "הדלקת נרות 4:12";
    data.pirkei_avot_text = "פרקי אבות פרק א";
    data.rosh_chodesh_text = "ראש חודש טבת";
    const std::vector<ClockLine> lines = clock_lines(data, dark(), 1.0F, true);
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[1].text, countdown_clock_line(75));
    EXPECT_EQ(lines[1].colour, opaque(255, 105, 92));
    EXPECT_EQ(lines[2].text, "מברכין החודש טבת");  // trimmed
    EXPECT_EQ(lines[6].colour, dark().accent_color);
    EXPECT_FLOAT_EQ(lines[6].size, 23.0F);
    EXPECT_EQ(clock_lines(data, dark(), 1.0F, false).size(), 6U);  // the emblem never shows the countdown

    struct Case {
        float height;
        float share;
    };
    // g = 1: share = (H - 6) / 7; sizes max(4, min(own, 0.78 share)).
    for (const Case& c : {Case{706, 100}, Case{76, 10}, Case{13, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.height);
        TopRowPieceLayout out;
        layout_clock_lines(measurer, {{0, 0}, {400, c.height}}, lines, 1.0F, out);
        ASSERT_EQ(out.blocks.size(), 7U);
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_FLOAT_EQ(size_of(out.blocks[i]), std::max(4.0F, std::min(lines[i].size, 0.78F * c.share)));
        // Each line centred in its box of `share`, boxes 1 point apart.
        EXPECT_FLOAT_EQ(out.blocks[3].top_left.y, 3 * (c.share + 1) + (c.share - size_of(out.blocks[3])) * 0.5F);
    }
    // The weekday line stays when it is empty; blank notes go.
    DisplayData plain;
    EXPECT_EQ(clock_lines(plain, dark(), 1.0F, true).size(), 1U);
}

TEST(TopRowContents, the_time_segment_shows_the_caption_the_clock_and_the_countdown_under_the_weekday) {
    const RecordingPainter measurer;
    DisplayData data;
    data.clock_text = "9:15:07 am";
    data.weekday_he = "שישי";
    data.sof_zman_alert_seconds = 75;
    const Rect area{{0, 0}, {600, 300}};
    const TopRowPieceLayout segment = layout_time_segment(measurer, area, data, dark(), 1.0F);
    ASSERT_EQ(segment.blocks.size(), 4U);  // caption, clock, weekday, countdown
    EXPECT_EQ(text_of(segment.blocks[0]), shape_bidi_text("זמן נוכחי"));
    EXPECT_FLOAT_EQ(size_of(segment.blocks[0]), 13.0F);
    ASSERT_TRUE(segment.dot);
    EXPECT_FLOAT_EQ(segment.dot_radius, 3.5F);
    // The clock at 64 s after the caption (13) and the gap min(max(0.04 x 287, 2), 10) = 10 (11.48 -> 10).
    EXPECT_EQ(text_of(segment.blocks[1]), "9:15:07 am");
    EXPECT_FLOAT_EQ(size_of(segment.blocks[1]), 64.0F);
    EXPECT_FLOAT_EQ(segment.blocks[1].top_left.y, 23.0F);
    EXPECT_EQ(text_of(segment.blocks[2]), shape_bidi_text("שישי"));
    EXPECT_EQ(text_of(segment.blocks[3]), shape_bidi_text(countdown_clock_line(75)));
    EXPECT_EQ(segment.blocks[3].block.styles[0].colour, opaque(255, 105, 92));
    EXPECT_GT(segment.blocks[3].top_left.y, segment.blocks[2].top_left.y);
}

TEST(TopRowContents, the_emblem_paints_its_band_gables_and_plaque_and_the_clock_on_the_plaque) {
    RecordingPainter painter({{0, 0}, {2000, 1000}});
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    const Rect cell{{100, 10},
                    {900, 310}};  // inset: 103..897 x 13..307; H = min(91.14, 54) = 54, W = min(127.04, 78) = 78
    draw_emblem_shapes(painter, cell, heritage, 1.0F);
    const auto& ops = painter.ops();
    ASSERT_EQ(ops.size(), 4U);
    EXPECT_EQ(std::get<FillRectOp>(ops[0]).rect, (Rect{{103, 13 + 0.72F * 54}, {897, 307}}));
    const auto& left = std::get<ConvexOp>(ops[1]).points;
    EXPECT_EQ(left[0], (Vec2{103 + 78, 13}));
    EXPECT_EQ(left[1], (Vec2{103 + 0.22F * 78, 13 + 54}));
    const auto& plaque = std::get<ConvexOp>(ops[3]);
    EXPECT_EQ(plaque.colour, heritage.header_fill);
    EXPECT_EQ(plaque.points[1], (Vec2{897 - 1.36F * 78, 13}));

    DisplayData data;
    data.clock_text = "7:05:09 am";
    data.sof_zman_alert_seconds = 75;
    const TopRowPieceLayout texts = layout_emblem_texts(painter, cell, data, heritage, 1.0F);
    ASSERT_EQ(texts.blocks.size(), 2U);  // the clock and the weekday line: no countdown here
    EXPECT_FLOAT_EQ(size_of(texts.blocks[0]), std::min(46.0F, 0.72F * 54));
    EXPECT_NEAR(texts.blocks[0].top_left.x + texts.blocks[0].block.size.x * 0.5F, 500.0F, 1e-3F);
    EXPECT_NEAR(texts.blocks[0].top_left.y + size_of(texts.blocks[0]) * 0.5F, 13 + 0.4F * 54, 1e-3F);
    EXPECT_GE(texts.blocks[1].top_left.y, 13 + 0.88F * 54);
}

TEST(TopRowContents, the_top_card_sizes_its_three_lines_by_their_share) {
    const RecordingPainter measurer;
    DisplayData data = testing::board_data();
    data.parsha = "Vayeshev";
    data.hebrew_date = "כ\"ה כסלו";
    data.civil_date = "December 14, 2025";
    struct Case {
        float height;
        float headline, date, civil;
    };
    // g = 3: share = (H - 6) / 3. Headline "Vayeshev" is 8 x 21 = 168 wide at 42: fits 400.
    for (const Case& c : {Case{306, 42, 25, 21}, Case{36, 7.8F, 7.8F, 7.8F}}) {
        SCOPED_TRACE(c.height);
        const TopRowPieceLayout card = layout_top_card_body(measurer, {{0, 0}, {400, c.height}}, data, dark(), 1.0F);
        ASSERT_EQ(card.blocks.size(), 3U);
        EXPECT_FLOAT_EQ(size_of(card.blocks[0]), c.headline);
        EXPECT_FLOAT_EQ(size_of(card.blocks[1]), c.date);
        EXPECT_FLOAT_EQ(size_of(card.blocks[2]), c.civil);
        EXPECT_EQ(text_of(card.blocks[1]), shape_bidi_text(data.hebrew_date));
    }
}

}  // namespace
}  // namespace merovan
