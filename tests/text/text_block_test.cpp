#include "text/text_block.hpp"

#include "render/recording_painter.hpp"
#include "text/bidi_text.hpp"
#include "text_test_support.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace merovan {
namespace {

using testing::row_lefts;
using testing::row_texts;
using Rows = std::vector<std::string>;

// The recording painter's test font: every character is half the size wide, so at 10 points a
// character is 5 points and a row of 50 points holds 10 characters.
const RecordingPainter font;
constexpr TextStyle body{FontFamily::proportional, 10.0F, opaque(255, 255, 255)};

TextBlock wrap(std::string_view text, float width, HorizontalAlign align = HorizontalAlign::left) {
    return layout_text_block(font, text, body, width, align);
}

struct WrapCase {
    const char* name;
    std::string_view text;
    float width;
    Rows rows;
};

template <std::size_t n>
void expect_rows(const WrapCase (&cases)[n]) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row_texts(wrap(c.text, c.width)), c.rows);
    }
}

TEST(TextBlock, wraps_at_white_space_and_drops_the_blanks_at_each_break) {
    const WrapCase cases[] = {
        {"fits exactly", "one two three four", 50, {"one two", "three four"}},
        {"blanks inside a row stay", "a  b   c", 50, {"a  b   c"}},
        {"blanks at a break go", "abc    defgh", 30, {"abc", "defgh"}},
        {"a paragraph's indentation stays", "  ab cd ef", 30, {"  ab", "cd ef"}},
        {"no-break space is white space", "ab\u00A0cd ef", 20, {"ab", "cd", "ef"}},
        {"unlimited width", "one two three four", std::numeric_limits<float>::infinity(), {"one two three four"}},
    };
    expect_rows(cases);
    const TextBlock block = wrap("one two three four", 50);
    ASSERT_EQ(block.rows.size(), 2u);
    EXPECT_FLOAT_EQ(block.rows[0].width, 35.0F);
    EXPECT_FLOAT_EQ(block.rows[1].width, 50.0F);
    EXPECT_FLOAT_EQ(block.rows[1].y, 10.0F);
    EXPECT_EQ(block.size, (Vec2{50.0F, 20.0F}));
}

TEST(TextBlock, a_word_wider_than_the_row_is_broken_between_characters) {
    const WrapCase cases[] = {
        {"alone", "abcdefghij xy", 20, {"abcd", "efgh", "ij", "xy"}},
        {"after a word", "ab abcdefgh", 20, {"ab", "abcd", "efgh"}},
        {"multi-byte characters", "אבגדהוזח", 20, {"דגבא", "חזוה"}},
        {"no room at all: one character a row", "abc", 0, {"a", "b", "c"}},
        {"not a number: one character a row", "ab", std::numeric_limits<float>::quiet_NaN(), {"a", "b"}},
    };
    expect_rows(cases);
}

TEST(TextBlock, every_line_feed_starts_a_paragraph_and_an_empty_one_is_an_empty_row) {
    const TextBlock block = wrap("a\n\nb\r\nc\n", 100);
    EXPECT_EQ(row_texts(block), (Rows{"a", "", "b", "c", ""}));
    EXPECT_FLOAT_EQ(block.rows[4].y, 40.0F);
    EXPECT_FLOAT_EQ(block.size.y, 50.0F);
    EXPECT_TRUE(wrap("", 100).rows.empty());
}

TEST(TextBlock, a_wrapped_hebrew_paragraph_reads_top_to_bottom_in_logical_order) {
    // Six words of three letters, three to a row of 60 points. Shaping the paragraph first and
    // wrapping it afterwards would put the last three words on the first row.
    const TextBlock block = wrap("אבג דהו זחט יכל מנס עפצ", 60, HorizontalAlign::right);
    EXPECT_EQ(row_texts(block), (Rows{"טחז והד גבא", "צפע סנמ לכי"}));
    EXPECT_EQ(row_lefts(block), (std::vector<float>{5.0F, 5.0F}));  // right-aligned: 55 wide in 60
}

TEST(TextBlock, each_row_of_a_mixed_paragraph_is_reordered_on_its_own) {
    // Row one holds a Hebrew word and an English one, row two a time between Hebrew words; the
    // paragraph's direction (right to left) comes from its first letter and holds on every row.
    const TextBlock block = wrap("אבג Tanya דהו 1:45 זחט", 60, HorizontalAlign::start);
    EXPECT_EQ(row_texts(block), (Rows{"Tanya גבא", "טחז 1:45 והד"}));
    EXPECT_EQ(row_lefts(block), (std::vector<float>{15.0F, 0.0F}));
    // An English phrase broken between two rows of a Hebrew paragraph: each row shows its part at
    // the row's left, so reading right to left and top to bottom follows the logical order.
    EXPECT_EQ(row_texts(wrap("אבג one two three דהו", 60)), (Rows{"one two גבא", "והד three"}));
    // A left-to-right paragraph aligned to its start keeps the left edge, and brackets stay unmirrored.
    const TextBlock english = wrap("Class (שיעור) at 7:00", 60, HorizontalAlign::start);
    EXPECT_EQ(row_texts(english), (Rows{"Class", "(רועיש) at", "7:00"}));
    EXPECT_EQ(row_lefts(english), (std::vector<float>{0.0F, 0.0F, 0.0F}));
}

TEST(TextBlock, a_paragraph_fixed_left_to_right_keeps_its_leading_hebrew_word_on_the_left) {
    // Fifteen characters, 75 points in a row of 100. Left to itself the paragraph runs right to left
    // from its first letter; fixed left to right, the English between the Hebrew words reads on.
    struct Case {
        ParagraphDirection direction;
        std::string_view row;
        float left;  // aligned to the paragraph's start
    };
    for (const Case& c : {Case{ParagraphDirection::automatic, "two והד one גבא", 25.0F},
                          Case{ParagraphDirection::left_to_right, "גבא one והד two", 0.0F}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        const TextBlock block =
            layout_text_block(font, "אבג one דהו two", body, 100, HorizontalAlign::start, c.direction);
        EXPECT_EQ(row_texts(block), Rows{std::string(c.row)});
        EXPECT_EQ(row_lefts(block), std::vector<float>{c.left});
    }
    // Brackets at an odd level are still mirrored in a left-to-right paragraph.
    EXPECT_EQ(row_texts(layout_text_block(font, "אב (גד)", body, 100, HorizontalAlign::left,
                                          ParagraphDirection::left_to_right)),
              Rows{"(דג) בא"});
}

TEST(TextBlock, a_paragraph_on_one_row_reads_as_shape_bidi_text_gives_it) {
    // Row-by-row reordering and whole-line shaping are the same algorithm on the same levels.
    for (const std::string_view line : {"שחרית 7:00", "7:00 שחרית", "Mincha מנחה 1:45", "א (ב) [ג] {ד} <ה> «ו» ‹ז›",
                                        "שיעור Tanya פרק 5", "בְּרֵאשִׁית 1:1", "\u2066a-b\u2069 אב", "plain English"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(row_texts(wrap(line, std::numeric_limits<float>::infinity())), Rows{shape_bidi_text(line)});
    }
}

TEST(TextBlock, rows_align_within_the_wrap_width) {
    struct Case {
        HorizontalAlign align;
        float left;
    };
    for (const auto& c : {Case{HorizontalAlign::left, 0.0F}, Case{HorizontalAlign::centre, 30.0F},
                          Case{HorizontalAlign::right, 60.0F}, Case{HorizontalAlign::start, 0.0F}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        EXPECT_EQ(row_lefts(wrap("abcd", 80, c.align)), std::vector<float>{c.left});
    }
    EXPECT_EQ(row_lefts(wrap("אבגד", 80, HorizontalAlign::start)), std::vector<float>{60.0F});
}

TEST(TextBlock, sections_keep_their_styles_and_the_smaller_text_sits_on_the_rows_bottom) {
    const TextStyle big{FontFamily::bold, 20.0F, opaque(1, 2, 3)};
    RichText rich;
    rich.append("Big ", big);
    rich.append("small words", body);
    const TextBlock block = layout_text_block(font, rich, 90, HorizontalAlign::left);
    // "Big small" fits 90 points (4 x 10 + 5 x 5), " words" would make it 95.
    EXPECT_EQ(row_texts(block), (Rows{"Big small", "words"}));
    EXPECT_FLOAT_EQ(block.rows[0].height, 20.0F);
    EXPECT_FLOAT_EQ(block.rows[1].height, 10.0F);
    EXPECT_FLOAT_EQ(block.rows[1].y, 20.0F);

    RecordingPainter painter;
    draw_text_block(painter, block, {100, 200});
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Big ");
    EXPECT_EQ(texts[0].style, big);
    EXPECT_EQ(texts[0].top_left, (Vec2{100, 200}));
    EXPECT_EQ(texts[1].text, "small");
    EXPECT_EQ(texts[1].style, body);
    EXPECT_EQ(texts[1].top_left, (Vec2{140, 210}));  // after 40 points of big text, on the bottom
    EXPECT_EQ(texts[2].top_left, (Vec2{100, 220}));
}

TEST(TextBlock, a_hebrew_word_across_sections_keeps_each_letter_in_its_style) {
    const TextStyle bold{FontFamily::bold, 10.0F, opaque(9, 9, 9)};
    RichText rich;
    rich.append("אב", body);
    rich.append("גד", bold);
    rich.append(" הו", body);
    const TextBlock block = layout_text_block(font, rich, 100, HorizontalAlign::left);
    ASSERT_EQ(block.runs.size(), 3u);
    EXPECT_EQ(block.run_text(block.runs[0]), "וה ");
    EXPECT_EQ(block.run_text(block.runs[1]), "דג");
    EXPECT_EQ(block.styles[block.runs[1].style], bold);
    EXPECT_EQ(block.run_text(block.runs[2]), "בא");
    EXPECT_FLOAT_EQ(block.runs[1].x, 15.0F);
    EXPECT_FLOAT_EQ(block.runs[2].x, 25.0F);
}

TEST(TextRow, a_text_too_wide_loses_its_logical_end_to_an_ellipsis) {
    struct Case {
        const char* name;
        std::string_view text;
        float width;
        std::string row;
    };
    const Case cases[] = {
        {"fits", "Shabbat", 40, "Shabbat"},
        {"english", "Shabbat Shalom", 40, "Shabbat…"},
        {"no blank before the ellipsis", "Shabbat Shalom", 45, "Shabbat…"},
        // The title keeps its beginning (on the right) and the ellipsis stands at its end (left).
        {"hebrew title", "אבג דהו זחט", 40, "…והד גבא"},
        {"more lines follow", "a\nb", 100, "a…"},
        {"a final line feed is no further line", "a\n", 100, "a"},
        {"no room", "abc", 0, "…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextBlock block = layout_text_row(font, c.text, body, c.width, HorizontalAlign::left);
        EXPECT_EQ(row_texts(block), Rows{c.row});
    }
    const TextBlock right = layout_text_row(font, "אבג", body, 40, HorizontalAlign::right);
    EXPECT_EQ(row_lefts(right), std::vector<float>{25.0F});
}

// A block laid out again in the memory of an earlier one is the block a fresh layout makes: nothing
// of the earlier text (its rows, runs, styles or size) is left in it.
TEST(TextBlock, a_block_laid_out_again_in_kept_memory_equals_a_fresh_one) {
    const TextStyle small{FontFamily::proportional, 8.0F, opaque(1, 2, 3)};
    TextBlock kept;
    TextLayoutScratch scratch;
    layout_text_block(font, "אבג דהו זחט one two three four five six\nseven", small, 50, HorizontalAlign::right, kept,
                      scratch);
    struct Case {
        const char* name;
        std::string_view text;
        float width;
        HorizontalAlign align;
    };
    const Case cases[] = {
        {"shorter english", "ab cd", 50, HorizontalAlign::centre},
        {"hebrew", "אבג דהו", 50, HorizontalAlign::right},
        {"empty", "", 50, HorizontalAlign::left},
        {"no width", "x\nyy", std::numeric_limits<float>::infinity(), HorizontalAlign::right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layout_text_block(font, c.text, body, c.width, c.align, kept, scratch);
        EXPECT_EQ(kept, layout_text_block(font, c.text, body, c.width, c.align));
        layout_text_row(font, c.text, body, c.width, c.align, kept, scratch);
        EXPECT_EQ(kept, layout_text_row(font, c.text, body, c.width, c.align));
    }
}

TEST(ShrunkText, shrinks_the_font_until_the_widest_line_fits_and_never_enlarges) {
    struct Case {
        const char* name;
        std::string_view text;
        float width;
        float given_size;
        float size;
        std::string row;
    };
    const Case cases[] = {
        {"fits: unchanged", "Daf Yomi", 100, 10.0F, 10.0F, "Daf Yomi"},
        // 200 points needed in 100: 20 x 100 / 200 x 0.98 = 9.8 points.
        {"twice too wide", "abcdefghijklmnopqrst", 100, 20.0F, 9.8F, "abcdefghijklmnopqrst"},
        // The widest line decides; one row is shown, and the ellipsis needs room of its own.
        {"several lines", "abcdefghijklmnopqrst\nab", 100, 20.0F, 9.8F, "abcdefghijklmnopqrs…"},
        // Width 0 counts as 1 point: a tenth of the size, and even that is cut.
        {"no width", "Shacharit", 0, 20.0F, 2.0F, "…"},
        {"not a number", "Shacharit", std::numeric_limits<float>::quiet_NaN(), 20.0F, 2.0F, "…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextStyle style{FontFamily::proportional, c.given_size, opaque(1, 1, 1)};
        const TextBlock block = layout_shrunk_text(font, c.text, style, c.width, HorizontalAlign::left);
        EXPECT_EQ(row_texts(block), Rows{c.row});
        ASSERT_EQ(block.styles.size(), 1u);
        EXPECT_NEAR(block.styles[0].size, c.size, 1e-4);
    }
}

TEST(TextBlock, drawing_paints_only_the_rows_inside_the_clip) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "row" + std::to_string(i) + "\n";
    const TextBlock block = wrap(text, 100);
    RecordingPainter painter;
    painter.push_clip({{0, 100}, {100, 125}});
    draw_text_block(painter, block, {0, -400});  // row 50 starts at 100
    painter.pop_clip();
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 3u);  // rows 50, 51 and the half-shown 52
    EXPECT_EQ(texts[0].text, "row50");
    EXPECT_EQ(texts[0].top_left, (Vec2{0, 100}));
    EXPECT_EQ(texts[2].text, "row52");
}

}  // namespace
}  // namespace merovan
