#include "text/bidi_text.hpp"

#include "common/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace merovan {
namespace {

struct Case {
    const char* name;
    std::string_view input;
    std::string_view expected;
};

void expect_shaped(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape_bidi_text(c.input), c.expected);
    }
}

TEST(ShapeBidiText, texts_without_a_hebrew_letter_come_back_unchanged) {
    expect_shaped({
        {"empty", "", ""},
        {"latin with a time", "Shacharit 7:00", "Shacharit 7:00"},
        {"arabic alone", "مرحبا بكم", "مرحبا بكم"},
        {"brackets", "(a) [b] <c>", "(a) [b] <c>"},
        {"ill-formed bytes", "a\xff(b", "a\xff(b"},
    });
}

TEST(ShapeBidiText, right_to_left_lines_are_reversed_with_numbers_kept_in_order) {
    expect_shaped({
        {"one word", "שלום", "םולש"},
        {"word and time", "שחרית 7:00", "7:00 תירחש"},
        {"time first is still right to left", "7:00 שחרית", "תירחש 7:00"},
        {"english word and a number inside", "שיעור Tanya פרק 5", "5 קרפ Tanya רועיש"},
        {"time with am/pm", "מנחה 1:45 pm", "pm 1:45 החנמ"},
        {"presentation forms count as hebrew", "\uFB2Ea", "a\uFB2E"},
    });
}

TEST(ShapeBidiText, a_line_that_starts_in_latin_is_left_to_right) {
    expect_shaped({
        {"latin then hebrew and a number", "Mincha מנחה 1:45", "Mincha 1:45 החנמ"},
        {"latin then hebrew", "Mincha מנחה today", "Mincha החנמ today"},
        {"hebrew word in brackets", "Class (שיעור) today", "Class (רועיש) today"},
    });
}

TEST(ShapeBidiText, the_twelve_brackets_are_mirrored_at_odd_levels_and_nothing_else) {
    expect_shaped({
        {"parentheses around a letter", "(א)", "(א)"},
        {"every pair of the table", "א (ב) [ג] {ד} <ה> «ו» ‹ז›", "‹ז› «ו» <ה> {ד} [ג] (ב) א"},
        // A bracket pair of Unicode that is not in the table is reversed but keeps its glyphs.
        {"other pairs are not mirrored", "א⁅ב⁆", "⁆ב⁅א"},
        // At an even level (a left-to-right paragraph) nothing is swapped.
        {"even level", "a (א) b", "a (א) b"},
    });
}

TEST(ShapeBidiText, niqqud_points_stay_just_before_their_letter_in_visual_order) {
    // The painter puts a Hebrew point on the letter drawn next: in visual order a letter's points
    // come right before it, which is the plain reversal of the logical "letter, points".
    const std::string_view word = "שָׁלוֹם";
    std::u32string reversed = decode_utf8(word);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(shape_bidi_text(word), encode_utf8(reversed));
    EXPECT_EQ(shape_bidi_text("בְּרֵאשִׁית 1:1"), "1:1 " + encode_utf8([] {
                                                 std::u32string r = decode_utf8("בְּרֵאשִׁית");
                                                 std::reverse(r.begin(), r.end());
                                                 return r;
                                             }()));
}

TEST(ShapeBidiText, every_line_is_its_own_paragraph_and_every_line_feed_stays) {
    expect_shaped({
        {"hebrew, empty, latin", "שלום\n\nHello", "םולש\n\nHello"},
        {"final line feed", "שלום\n", "םולש\n"},
        {"latin line inside a hebrew text", "שלום\nShacharit 7:00\n7:00 שחרית", "םולש\nShacharit 7:00\nתירחש 7:00"},
        {"only line feeds", "\n\nא\n\n", "\n\nא\n\n"},
        // A carriage return is the last character of its line's paragraph: at the paragraph's
        // level (rule L1), so in a right-to-left line it ends up on the left.
        {"carriage return", "שלום\r\nab", "\rםולש\nab"},
    });
}

TEST(ShapeBidiText, explicit_isolates_are_honoured) {
    // A left-to-right isolate (LRI ... PDI) inside a Hebrew line keeps its own order and does not
    // decide the paragraph's direction.
    EXPECT_EQ(shape_bidi_text("\u2066a-b\u2069 אב"), "בא \u2069a-b\u2066");
}

TEST(ShapedTextCache, shapes_again_only_when_the_text_changes) {
    ShapedTextCache cache;
    EXPECT_EQ(update_shaped_text(cache, "שלום"), "םולש");
    const char* first = cache.shaped.data();
    EXPECT_EQ(update_shaped_text(cache, "שלום"), "םולש");
    EXPECT_EQ(cache.shaped.data(), first);  // the same buffer: nothing was shaped again
    EXPECT_EQ(update_shaped_text(cache, "Weather: 72F"), "Weather: 72F");
    EXPECT_EQ(update_shaped_text(cache, ""), "");
}

}  // namespace
}  // namespace merovan
