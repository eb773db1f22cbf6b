// Whole board frames with every cell filled (BoardPanels) through the recording painter: every
// panel paints text inside its own rectangle and nothing leaves the window, in every theme and both
// languages with the sample content; and the card bodies' choices: Tehillim large or scrolling, the
// Jewish History text or its fallbacks, the alignment of the optional cards, the ticker restarting
// on a new text.

#include "panels/board_panels.hpp"

#include "board/sample_data_provider.hpp"
#include "board_fixture.hpp"
#include "layout/board_layout.hpp"
#include "panels/draw_board.hpp"
#include "render/recording_painter.hpp"
#include "text/bidi_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace merovan {
namespace {

using namespace std::chrono;
using testing::board_config;

// Written out by hand: a new theme is covered by the test of every theme only once it is added
// here, and the array size with it.
constexpr std::array<ThemePreset, 6> all_themes{ThemePreset::heritage,      ThemePreset::classic_dark,
                                                ThemePreset::steel_blue,    ThemePreset::forest,
                                                ThemePreset::high_contrast, ThemePreset::paper_light};

// A fixed instant keeps the day's content the same on each run. Both optional cards are switched
// on, and their texts are filled in if the provider left them blank, because the tests expect the
// optional row to exist with both cards in it.
DisplayData sample_day() {
    SampleDataProvider provider(nullptr);
    DisplayData data = provider.display_data(Instant{sys_days{year{2026} / 2 / 6}} + 9h + 15min,
                                             "Clear, high 54 \xE2\x98\x80 | Kiddush after davening");
    data.show_daily_thought_panel = true;
    data.show_laws_and_customs_panel = true;
    if (data.laws_and_customs.empty()) data.laws_and_customs = "הלכות שבת: אין לבשל בשבת.";
    if (data.daily_thought.empty()) data.daily_thought = "Every day is a new beginning.";
    return data;
}

// Works out the rectangles apart from the drawing, from the window size, the theme's look and the
// optional row, so that a test can tell where each panel's text should be. It has to be given the
// same data, settings and window as the frame it is compared with, or the rectangles belong to
// another board.
BoardLayout layout_of(const DisplayData& data, const AppConfig& config, Vec2 window) {
    return compute_board_layout(
        {window, board_design(theme_palette(config.ui.theme).look_flag),
         compute_optional_row(data.show_daily_thought_panel, data.show_laws_and_customs_panel, data.laws_and_customs)});
}

bool overlaps(const Rect& a, const Rect& b) { return !intersect(a, b).empty(); }

// True when some text painted inside `cell` (its box and its clip within the cell) overlaps `area`.
bool text_inside(const std::vector<TextOp>& texts, const Rect& cell, const Rect& area) {
    return std::any_of(texts.begin(), texts.end(), [&](const TextOp& t) {
        // Only the part of the text left by its clip counts. A text clipped away entirely overlaps
        // nothing, and one whose visible part reaches past the cell is not accepted as that cell's
        // text.
        const Rect visible = intersect(t.bounds, t.clip);
        return !t.text.empty() && overlaps(visible, area) && intersect(visible, cell) == visible;
    });
}

TEST(BoardPanels, every_panel_of_the_sample_board_paints_text_inside_its_cell_in_every_theme_and_language) {
    const DisplayData data = sample_day();
    const Vec2 window{1920, 1080};
    for (const ThemePreset theme : all_themes) {
        for (const DisplayLanguage language : {DisplayLanguage::english, DisplayLanguage::hebrew}) {
            // The theme's number times ten plus the language's, so that one figure in a failure
            // names the combination.
            SCOPED_TRACE(static_cast<int>(theme) * 10 + static_cast<int>(language));
            const AppConfig config = board_config(theme, language);
            RecordingPainter painter({{0, 0}, window});
            // New panels for each combination, so no layout kept from another theme or language
            // can stand in for one that was never made.
            BoardPanels panels;
            BoardInputs inputs{window};
            inputs.frame_seconds = 1.0F / 60;
            draw_board(painter, data, config, inputs, panels);
            // Each clip pushed must be popped, and no more than that: a clip left over would cut
            // whatever is painted next, and a pop too many would lift a clip still needed.
            EXPECT_EQ(painter.clip_depth(), 0U);
            EXPECT_EQ(painter.unmatched_pops(), 0);
            const auto texts = painter.texts();
            for (const TextOp& t : texts) EXPECT_TRUE(overlaps(t.clip, {{0, 0}, window}) || t.clip.empty());

            const BoardLayout layout = layout_of(data, config, window);
            // Looks for text in the panel's body but allows it the whole cell, so a row that
            // reaches into the padding still counts while one that crosses into a neighbour does
            // not.
            const auto body = [&](const TitledPanelLayout& panel) {
                return text_inside(texts, panel.cell, panel.body_content);
            };
            EXPECT_TRUE(body(layout.middle.jewish_history));
            EXPECT_TRUE(body(layout.middle.hayom_yom_english));
            EXPECT_TRUE(body(layout.learning.tehillim));
            EXPECT_TRUE(body(layout.learning.daily_study));
            EXPECT_TRUE(body(layout.learning.yahrzeits));
            ASSERT_TRUE(layout.optional);
            EXPECT_TRUE(body(*layout.optional->daily_thought));
            EXPECT_TRUE(body(*layout.optional->laws_and_customs));
            EXPECT_TRUE(text_inside(texts, layout.rows.notice_bar, layout.notice_bar.frame.content));
            EXPECT_TRUE(text_inside(texts, layout.rows.ticker, layout.rows.ticker));
            EXPECT_TRUE(text_inside(texts, layout.middle.times_cell, layout.middle.times_cell));
            // The top row comes in one of two looks with different parts, so the layout holds one
            // or the other. std::get in the other branch throws if the look is neither, which
            // would fail the test.
            if (const auto* bar = std::get_if<TopRowBarLook>(&layout.top)) {
                EXPECT_TRUE(body(bar->top_card));
                EXPECT_TRUE(body(bar->hayom_yom_hebrew));
                EXPECT_TRUE(text_inside(texts, bar->emblem, bar->emblem));
            } else {
                const auto& accent = std::get<TopRowAccentLook>(layout.top);
                for (const auto* segment : {&accent.date, &accent.time, &accent.hayom_yom_hebrew})
                    EXPECT_TRUE(text_inside(texts, segment->cell, segment->content));
            }
            // The clock is on the board, in whichever look.
            EXPECT_TRUE(
                std::any_of(texts.begin(), texts.end(), [&](const TextOp& t) { return t.text == data.clock_text; }));
        }
    }
}

// The text operations of one frame of a board whose cells hold `data`, after `frames` frames.
struct Board {
    // The window must stay the first member: the painter's initializer reads it, and members are
    // initialized in the order they are declared. It also lets a test write Board{size} and get a
    // painter of that size.
    Vec2 window{1280, 720};
    BoardPanels panels;
    RecordingPainter painter{{{0, 0}, window}};
    // The panels live on from frame to frame, and with them the kept layouts and the ticker's
    // place, while the painter is emptied first. The result therefore holds this frame's texts
    // alone but depends on the frames before. `seconds` is the step since the last frame, not a
    // point in time.
    std::vector<TextOp> frame(const DisplayData& data, const AppConfig& config, float seconds = 0.0F) {
        painter.clear();
        BoardInputs inputs{window};
        inputs.frame_seconds = seconds;
        draw_board(painter, data, config, inputs, panels);
        return painter.texts();
    }
};

// The pointer leads into the vector passed in. With a frame passed directly, as several tests do,
// it is valid only to the end of that full expression, so it may be compared or read there but not
// stored. Null means that no text matches exactly.
const TextOp* find_text(const std::vector<TextOp>& texts, std::string_view text) {
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const TextOp& t) { return t.text == text; });
    return it == texts.end() ? nullptr : &*it;
}

// The first text painted that starts with `start` (a wrapped text's first row).
const TextOp* find_start(const std::vector<TextOp>& texts, std::string_view start) {
    const auto it =
        std::find_if(texts.begin(), texts.end(), [&](const TextOp& t) { return t.text.starts_with(start); });
    return it == texts.end() ? nullptr : &*it;
}

TEST(BoardPanels, tehillim_is_large_up_to_22_bytes_on_one_line_and_scrolls_otherwise) {
    Board board;
    DisplayData data = testing::board_data();
    const AppConfig config = board_config(ThemePreset::heritage);
    struct Case {
        std::string text;
        const char* painted;
        float size;
    };
    // The blanks around 77-78 are trimmed, which leaves 5 bytes and the large size. 23 bytes is
    // one over the limit. The last text is only 5 bytes long, but its line feed alone is enough to
    // make it scroll.
    const Case cases[] = {
        {" 77-78 ", "77-78", 46.0F},
        {"12345678901234567890123", "1234567890", 20.0F},  // 23 bytes: scrolls (and wraps)
        {"77\n78", "77", 20.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        data.tehillim = c.text;
        const auto texts = board.frame(data, config);
        const TextOp* op = find_start(texts, c.painted);
        ASSERT_NE(op, nullptr);
        EXPECT_FLOAT_EQ(op->style.size, c.size);
    }
    // The limit counts bytes, not letters: each Hebrew letter takes two in UTF-8, so this text of
    // 7 characters is 11 bytes long and still large.
    EXPECT_TRUE(tehillim_drawn_large("כ\"ב-כ\"ג"));
    EXPECT_FALSE(tehillim_drawn_large(""));
}

TEST(BoardPanels, jewish_history_prefers_the_day_text_then_the_fallback_then_the_message) {
    Board board;
    DisplayData data = testing::board_data();
    // No day text is set yet, so the fallback is painted, with the blanks around it trimmed.
    data.jewish_history_fallback = " Freed in 1798. ";
    const AppConfig english = board_config(ThemePreset::classic_dark);
    EXPECT_NE(find_text(board.frame(data, english), "Freed in 1798."), nullptr);
    // The day text now wins over the fallback, which is still set. Its tags are taken as markup
    // and do not show up in the painted text.
    data.jewish_history = "<b>Yud-Tes Kislev</b>";
    EXPECT_NE(find_text(board.frame(data, english), "Yud-Tes Kislev"), nullptr);
    // A day text of blanks counts as none. With the fallback gone as well, what remains is the
    // message in the board's language.
    data.jewish_history = "  ";
    data.jewish_history_fallback = "";
    EXPECT_NE(find_start(board.frame(data, english), "No"), nullptr);
    const auto hebrew = board.frame(data, board_config(ThemePreset::classic_dark, DisplayLanguage::hebrew));
    EXPECT_NE(find_text(hebrew, shape_bidi_text("לא נמצאה היסטוריה לתאריך זה")), nullptr);
}

TEST(BoardPanels, optional_cards_align_hebrew_by_the_board_language_and_english_always_left) {
    DisplayData data = testing::board_data();
    data.show_daily_thought_panel = true;
    data.show_laws_and_customs_panel = true;
    data.daily_thought = "Think good and it will be good.";
    data.laws_and_customs = "שבת";
    for (const DisplayLanguage language : {DisplayLanguage::english, DisplayLanguage::hebrew}) {
        SCOPED_TRACE(static_cast<int>(language));
        Board board;
        const AppConfig config = board_config(ThemePreset::forest, language);
        const BoardLayout layout = layout_of(data, config, {1280, 720});
        const auto texts = board.frame(data, config);
        // Both cards are enabled and have text above, so the optional row and its two cards are
        // there to be read.
        const Rect thought = layout.optional->daily_thought->body_content;
        const Rect laws = layout.optional->laws_and_customs->body_content;
        const TextOp* english = find_text(texts, "Think good and it will be good.");
        ASSERT_NE(english, nullptr);
        EXPECT_FLOAT_EQ(english->top_left.x, thought.min.x);
        const TextOp* hebrew = find_text(texts, shape_bidi_text("שבת"));
        ASSERT_NE(hebrew, nullptr);
        // The Hebrew card follows the board: on an English board its text starts at the left edge
        // of the body, on a Hebrew one it ends at the right edge. The right edge is compared with
        // a tolerance because it comes from the position plus the measured width.
        if (language == DisplayLanguage::english)
            EXPECT_FLOAT_EQ(hebrew->top_left.x, laws.min.x);
        else
            EXPECT_NEAR(hebrew->bounds.max.x, laws.max.x, 0.01F);
    }
}

// The rows a body painted: the texts clipped to `body` (a body clips its rows; its title does not
// lie inside it), top to bottom.
std::vector<TextOp> body_rows(const std::vector<TextOp>& texts, const Rect& body) {
    std::vector<TextOp> rows;
    for (const TextOp& t : texts)
        if (!t.clip.empty() && intersect(t.clip, body) == t.clip) rows.push_back(t);
    return rows;
}

TEST(BoardPanels, english_hayom_yom_is_justified_and_left_aligned_whatever_letters_it_holds) {
    struct Case {
        const char* name;
        std::string text;
        std::string_view first_row_start;  // in visual order
        std::string_view first_row_end;
        std::string_view painted_word;  // somewhere in a row
    };
    // Painted rows are in visual order, so a Hebrew word appears with its letters reversed. In the
    // third text it still stands first from the left, as in an English paragraph. In the last, all
    // Hebrew, the first word ends the row on the right, although the row as a whole is still set
    // against the left edge.
    const Case cases[] = {
        {"English alone",
         "Love your fellow as yourself is the foundation of the whole Torah, and the Alter Rebbe said that "
         "it reaches even one whom you have never met.",
         "Love ", "", "foundation"},
        {"a Hebrew word inside a row",
         "The Alter Rebbe taught in the תניא that every soul is a part of the One above, and that a "
         "simple Jew and a great scholar share the same essence.",
         "The ", "", "אינת"},
        {"a row that starts with a Hebrew word",
         "תניא teaches that the love of a fellow Jew is the gateway to the love of G-d, and that both "
         "grow from the same root in the soul.",
         "אינת ", "", "gateway"},
        {"Hebrew alone", "אהבת ישראל היא השער לאהבת השם וכל אחד מישראל הוא חלק אלוה ממעל ממש ושורש כולם אחד", "",
         "תבהא", "לארשי"},
    };
    DisplayData data = testing::board_data();
    // One theme of each look, since the two looks lay out the middle row differently.
    for (const ThemePreset theme : {ThemePreset::heritage, ThemePreset::steel_blue}) {
        const AppConfig config = board_config(theme);
        const Rect body = layout_of(data, config, {1280, 720}).middle.hayom_yom_english.body_content;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (theme == ThemePreset::heritage ? " (bar look)" : " (accent look)"));
            data.hayom_yom_en = c.text;
            Board board;
            const auto rows = body_rows(board.frame(data, config), body);
            // With three rows or more, at least two are stretched ones, so the check of the
            // justified width has something to test besides the last row.
            ASSERT_GE(rows.size(), 3U);
            // Measured in the size the rows are painted in, 18 at this window size; a blank of
            // another size would make the tolerance below wrong.
            const float blank = board.painter.measure_text(" ", FontFamily::proportional, 18.0F).x;
            // The text wraps 6 short of the body's width, so rows are measured against this width
            // and not against the body's edge.
            const float wrap_width = body.width() - 6.0F;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                SCOPED_TRACE(rows[i].text);
                EXPECT_FLOAT_EQ(rows[i].style.size, 18.0F);
                EXPECT_FLOAT_EQ(rows[i].top_left.x, body.min.x);
                // Justified: every row but the last is stretched to within one blank of the wrap width.
                if (i + 1 < rows.size()) {
                    EXPECT_GT(rows[i].bounds.width(), wrap_width - blank);
                }
                EXPECT_LE(rows[i].bounds.width(), wrap_width);
            }
            EXPECT_TRUE(rows.front().text.starts_with(c.first_row_start));
            EXPECT_TRUE(rows.front().text.ends_with(c.first_row_end));
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const TextOp& row) {
                return row.text.find(c.painted_word) != std::string::npos;
            }));
        }
    }
}

TEST(BoardPanels, hebrew_hayom_yom_is_19_s_in_the_bar_look_and_18_s_in_the_accent_segment_and_right_aligned) {
    struct Case {
        ThemePreset theme;
        Vec2 window;
        float size;
    };
    // The larger window scales the text by 1.45: 19 becomes 27.55 in the bar look, and 18 becomes
    // 26.1 in the accent look.
    const Case cases[] = {
        {ThemePreset::heritage, {1280, 720}, 19.0F},
        {ThemePreset::heritage, {1920, 1080}, 19.0F * 1.45F},
        {ThemePreset::steel_blue, {1280, 720}, 18.0F},
        {ThemePreset::forest, {1920, 1080}, 18.0F * 1.45F},
    };
    DisplayData data = testing::board_data();
    for (const Case& c : cases) {
        const AppConfig config = board_config(c.theme);
        const BoardLayout layout = layout_of(data, config, c.window);
        // The Hebrew card has a titled body in one look and a plain segment in the other, so the
        // area its text must line up with has a different name in each.
        const Rect area = std::holds_alternative<TopRowBarLook>(layout.top)
                              ? std::get<TopRowBarLook>(layout.top).hayom_yom_hebrew.body_content
                              : std::get<TopRowAccentLook>(layout.top).hayom_yom_hebrew.content;
        // Right-aligned whatever letters it holds.
        for (const std::string_view text : {"אהבת ישראל", "Ahavas Yisroel"}) {
            SCOPED_TRACE(std::string(text) + " " + std::to_string(static_cast<int>(c.theme)) + " " +
                         std::to_string(c.window.x));
            data.hayom_yom_he = text;
            Board board{c.window};
            const auto texts = board.frame(data, config);
            // Shaping the expected text serves both cases: the Hebrew is looked up in visual
            // order, and the English comes through unchanged.
            const TextOp* op = find_text(texts, shape_bidi_text(text));
            ASSERT_NE(op, nullptr);
            EXPECT_FLOAT_EQ(op->style.size, c.size);
            EXPECT_NEAR(op->bounds.max.x, area.max.x, 0.01F);
        }
    }
}

TEST(BoardPanels, the_ticker_moves_by_the_frame_step_and_restarts_on_a_new_text) {
    Board board;
    DisplayData data = testing::board_data();
    data.ticker_text = "Sunny";
    const AppConfig config = board_config(ThemePreset::steel_blue);
    // A step of 0 on the first frame gives the ticker's starting place, from which the later
    // positions are reckoned.
    const float right = find_text(board.frame(data, config, 0.0F), "Sunny")->top_left.x;
    // Half a second moves the text by 45, so it runs at 90 a second, and the step is taken before
    // the text is painted. The next frame has a step of 0 and leaves it where it is.
    EXPECT_FLOAT_EQ(find_text(board.frame(data, config, 0.5F), "Sunny")->top_left.x, right - 45.0F);
    EXPECT_FLOAT_EQ(find_text(board.frame(data, config, 0.0F), "Sunny")->top_left.x, right - 45.0F);
    data.ticker_text = "Rain";
    // The new text starts again from the right and takes this frame's step at once: right - 45,
    // where going on from the old place would give right - 90.
    EXPECT_FLOAT_EQ(find_text(board.frame(data, config, 0.5F), "Rain")->top_left.x, right - 45.0F);
    // The kept offset is 4 less than the painted position, so the two must not be mixed up when
    // either is changed.
    EXPECT_FLOAT_EQ(board.panels.ticker().offset, right - 45.0F - 4.0F);
}

TEST(BoardPanels, times_in_the_accent_look_are_top_bar_text_with_the_next_row_highlighted) {
    Board board;
    const DisplayData data = testing::board_data();  // Chatzos at 12:01 is the next zman
    const ThemePalette steel = theme_palette(ThemePreset::steel_blue);
    const auto texts = board.frame(data, board_config(ThemePreset::steel_blue));
    ASSERT_NE(find_text(texts, "6:05"), nullptr);
    EXPECT_EQ(find_text(texts, "6:05")->style.colour, steel.top_bar_text);
    EXPECT_EQ(find_text(texts, "6:05")->style.family, FontFamily::monospace);
    EXPECT_EQ(find_text(texts, "12:01")->style.colour, steel.highlight_text);
    EXPECT_EQ(find_text(texts, "Chatzos")->style.colour, steel.highlight_text);
    EXPECT_EQ(find_text(texts, "Zmanim")->style.colour, steel.accent_color);
    // Exactly one fill in the highlight colour: the band behind the next zman. Its time and its
    // name are both in the highlight's text colour, while the other row keeps the top bar's.
    const auto& ops = board.painter.ops();
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(),
                            [&](const PaintOp& op) {
                                const auto* fill = std::get_if<FillRectOp>(&op);
                                return fill != nullptr && fill->colour == steel.highlight_fill;
                            }),
              1);
}

TEST(BoardPanels, a_steady_frame_paints_what_the_one_before_painted) {
    Board board;
    const DisplayData data = sample_day();
    const AppConfig config = board_config(ThemePreset::steel_blue, DisplayLanguage::hebrew);
    // Both frames have a step of 0, so the ticker and the scrolling texts stand still and any
    // difference must come from the layouts kept after the first frame. Only the texts are
    // compared, with their places, clips and styles.
    const auto first = board.frame(data, config, 0.0F);
    const auto second = board.frame(data, config, 0.0F);
    EXPECT_EQ(first, second);
}

TEST(BoardPanels, after_a_font_change_every_panel_paints_what_a_fresh_board_paints_in_the_new_font) {
    // Every kept layout: wrapped and justified English, self-scrolling texts, the HTML text, the
    // Daily Study table, the lists, the clock, the notice and the ticker (3 s in, over its bar). The
    // kept board's first frame is in the old font; a fresh board draws its first frame 3 s in, so
    // the ticker and the self-scrolling areas stand where the kept board's do.
    const DisplayData data = sample_day();
    for (const ThemePreset theme : {ThemePreset::heritage, ThemePreset::steel_blue}) {
        for (const DisplayLanguage language : {DisplayLanguage::english, DisplayLanguage::hebrew}) {
            SCOPED_TRACE(static_cast<int>(theme) * 10 + static_cast<int>(language));
            const AppConfig config = board_config(theme, language);
            Board kept;
            const auto in_old_font = kept.frame(data, config, 0.0F);
            // The font changes after the kept board has laid out everything once, so the next
            // frame comes out right only if all that was measured in the old font is measured
            // again.
            kept.painter.change_font(0.6F);
            const auto in_new_font = kept.frame(data, config, 3.0F);
            Board fresh;
            fresh.painter.change_font(0.6F);
            // Whole lists are compared, so one panel that still used an old width, row break or
            // height would make them differ.
            EXPECT_EQ(in_new_font, fresh.frame(data, config, 3.0F));
            EXPECT_NE(in_new_font, in_old_font);
        }
    }
}

}  // namespace
}  // namespace merovan
