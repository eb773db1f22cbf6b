// The Daily Study table: its entries, the sizes fitted to the row height with their floors, the
// column widths and where each text goes, through the recording painter's fixed-advance font.

#include "panels/study_rows.hpp"

#include "render/recording_painter.hpp"
#include "text/bidi_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

TEST(StudyRows, entries_split_at_the_first_colon_and_skip_blank_lines) {
    const std::vector<StudyEntry> entries =
        study_entries("  \r\nChumash: Vayeshev, Levi\r\n\n  Tanya : ch. 5: end \n:no heading\nRambam\n\n");
    const std::vector<StudyEntry> expected{
        {"Chumash", "Vayeshev, Levi"}, {"Tanya", "ch. 5: end"}, {"", "no heading"}, {"", "Rambam"}};
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(study_entries(" \n\t ").empty());
    EXPECT_FLOAT_EQ(study_base_size(1.0F), 18.0F);
    EXPECT_FLOAT_EQ(study_base_size(0.9F), 14.0F * 0.9F);
}

TEST(StudyRows, sizes_shrink_by_one_factor_to_the_row_height_never_below_their_floors) {
    const RecordingPainter measurer;
    const std::vector<StudyEntry> one{{"Chumash", "Vayeshev"}};
    struct Case {
        const char* name;
        std::size_t entries;
        float height;
        float heading, body, gap, row;
    };
    const Case cases[] = {
        // b = 18: g = clamp(5.94, 3, 6) = 5.94; one row 100 high: 0.88 x 100 >= 20, no shrinking.
        {"room enough", 1, 100.0F, 20.0F, 18.0F, 5.94F, 100.0F},
        // ten rows in 200: r = (200 - 53.46) / 10 = 14.654; need 20: f = 12.8955 / 20 = 0.64477;
        // h = 12.895, t = 11.606 >= floors (10.8, 9.9); next pass need 12.895 > 12.8955? no: stop.
        {"ten rows", 10, 200.0F, 20.0F * (0.88F * 14.654F / 20.0F), 18.0F * (0.88F * 14.654F / 20.0F), 5.94F, 14.654F},
        // ten rows in 60: r = 0.654 -> held at 1; the sizes fall to their floors 10.8 and 9.9.
        {"ten rows in 60", 10, 60.0F, 10.8F, 9.9F, 5.94F, 1.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<StudyEntry> entries(c.entries, one[0]);
        const StudySizes sizes = fit_study_rows(measurer, entries, {1000, c.height}, 18.0F);
        EXPECT_NEAR(sizes.heading_size, c.heading, 1e-3F);
        EXPECT_NEAR(sizes.body_size, c.body, 1e-3F);
        EXPECT_NEAR(sizes.gap, c.gap, 1e-4F);
        EXPECT_NEAR(sizes.row_height, c.row, 1e-3F);
        EXPECT_LE(sizes.passes, 12);
    }
    // A base below 12: gap max(0.2 b, 1).
    EXPECT_FLOAT_EQ(fit_study_rows(measurer, one, {500, 100}, 10.0F).gap, 2.0F);
    EXPECT_FLOAT_EQ(fit_study_rows(measurer, one, {500, 100}, 4.0F).gap, 1.0F);
}

TEST(StudyRows, column_widths_follow_the_widest_heading_between_their_bounds) {
    const RecordingPainter measurer;
    struct Case {
        const char* name;
        float width;
        std::size_t heading_chars;
        float heading, body;
    };
    const Case cases[] = {
        // W = 1000: u = 990, l = 400, lo = 90, hi = max(min(990 - 140, 400), 90) = 400. At h = 20 a
        // character is 10 wide.
        {"narrow heading held at 90", 1000, 3, 90, 900},
        {"heading followed", 1000, 25, 250, 740},
        {"wide heading held at 400", 1000, 60, 400, 590},
        // W = 200: u = 190, l = 80, lo = 80, hi = max(min(190 - 110, 80), 80) = 80.
        {"small card", 200, 30, 80, 110},
        // W = 8: u = max(8 - 7, 1) = 1, l = max(min(3.2, 0.5), 0.5) = 0.5: both columns at least a point wide.
        {"tiny card", 8, 5, 0.5F, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<StudyEntry> entries{
            {std::string_view("HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH")
                 .substr(0, c.heading_chars),
             "body"}};
        const StudySizes sizes = fit_study_rows(measurer, entries, {c.width, 1000}, 18.0F);
        EXPECT_FLOAT_EQ(sizes.heading_width, c.heading);
        EXPECT_FLOAT_EQ(sizes.body_width, c.body);
    }
}

TEST(StudyRows, headings_go_right_bodies_left_and_hebrew_is_shaped_and_right_aligned) {
    RecordingPainter painter({{0, 0}, {2000, 2000}});
    const Colour colour = opaque(1, 2, 3);
    const Rect area{{10, 20}, {1010, 220}};
    const auto texts =
        layout_study_rows(painter, area, "Chumash: Vayeshev\nרמב\"ם: הלכות\nשיעור בלי כותרת\n", 18.0F, colour);
    draw_study_rows(painter, texts);
    const auto ops = painter.texts();
    ASSERT_EQ(ops.size(), 5U);  // body + heading, body + heading, body
    // Row 0: body "Vayeshev" left at 10 in a 900-wide column, heading "Chumash" (bold) from 10 + 900 + 10.
    EXPECT_EQ(ops[0].text, "Vayeshev");
    EXPECT_FLOAT_EQ(ops[0].top_left.x, 10.0F);
    EXPECT_EQ(ops[1].text, "Chumash");
    EXPECT_EQ(ops[1].style.family, FontFamily::bold);
    EXPECT_FLOAT_EQ(ops[1].top_left.x, 920.0F);
    // Row 1: Hebrew body right-aligned at the body column's right edge, Hebrew heading at the table's.
    EXPECT_EQ(ops[2].text, shape_bidi_text("הלכות"));
    EXPECT_NEAR(ops[2].bounds.max.x, 910.0F, 1e-3F);
    EXPECT_EQ(ops[3].text, shape_bidi_text("רמב\"ם"));
    EXPECT_NEAR(ops[3].bounds.max.x, 1010.0F, 1e-3F);
    // Row 2: no heading: the body takes the whole width, right-aligned for Hebrew.
    EXPECT_NEAR(ops[4].bounds.max.x, 1010.0F, 1e-3F);
    for (const TextOp& op : ops) EXPECT_EQ(op.style.colour, colour);
    // Each text clipped to its row and centred on it: rows (200 - 2 x 5.94) / 3 high, 5.94 apart.
    const float row = (200.0F - 2 * 5.94F) / 3.0F;
    EXPECT_FLOAT_EQ(ops[4].clip.min.y, 20.0F + 2 * (row + 5.94F));
    EXPECT_NEAR(ops[0].top_left.y + ops[0].style.size * 0.5F, 20.0F + row * 0.5F, 1e-3F);
    EXPECT_TRUE(layout_study_rows(painter, area, " \n ", 18.0F, colour).empty());
}

}  // namespace
}  // namespace merovan
