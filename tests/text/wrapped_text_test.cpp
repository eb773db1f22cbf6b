#include "text/wrapped_text.hpp"

#include "render/recording_painter.hpp"
#include "text_test_support.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace merovan {
namespace {

// At 10 points the test font's characters and blanks are 5 points wide; an available width of
// 106 gives a wrap width of 100, twenty characters.
const RecordingPainter font;
constexpr float size = 10.0F;

std::string wrapped(std::string_view text, float available = 106.0F) {
    return wrap_panel_text(font, available, text, size);
}

TEST(WrapPanelText, blank_lines_separate_paragraphs_with_exactly_one_empty_line) {
    struct Case {
        const char* name;
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"nothing", "", ""},
        {"only blank lines", "\n  \n\t\n\u3000\n", ""},
        {"one blank line first", "\nHello", "\nHello"},
        {"two blank lines first", "\n\nHello", "\n\nHello"},
        {"three blank lines first", " \n\n\nHello", "\n\nHello"},
        {"several blank lines between", "One\n\n \n\nTwo", "One\n\nTwo"},
        {"trailing blank lines", "One\n\n\n", "One"},
        {"lines of a paragraph are joined", "one\n  two  \r\nthree", "one two three"},
        {"a no-break space separates words", "a\u00A0b", "a b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapped(c.text), c.expected);
    }
}

TEST(WrapPanelText, full_lines_are_justified_with_the_extra_blanks_in_the_first_gaps) {
    // "aaa bbb ccc ddd" is 75 points of 100: 25 free, 5 extra blanks for 3 gaps: 3, 3 and 2 blanks.
    EXPECT_EQ(wrapped("aaa bbb ccc ddd eeeeee"), "aaa   bbb   ccc  ddd\neeeeee");
    // The last line of each paragraph keeps single blanks.
    EXPECT_EQ(wrapped("aaa bbb ccc ddd eeeeee f\n\nx y"), "aaa   bbb   ccc  ddd\neeeeee f\n\nx y");
}

TEST(WrapPanelText, no_gap_gets_more_than_eight_extra_blanks) {
    // "a b" leaves 85 points (17 blanks) free before a word too long for the line: each gap takes
    // at most 1 + 8 blanks, and the line stays narrower than the wrap width.
    const std::string long_word(22, 'c');
    EXPECT_EQ(wrapped("a b " + long_word), "a" + std::string(9, ' ') + "b\n" + long_word);
}

TEST(WrapPanelText, a_word_wider_than_the_wrap_width_stands_alone_unbroken) {
    // Available 46: wrap width 40, eight characters.
    EXPECT_EQ(wrapped("ab abcdefghijk cd", 46.0F), "ab\nabcdefghijk\ncd");
}

TEST(WrapPanelText, the_wrap_width_is_never_below_40_points) {
    // "aaa bbbb" is exactly 40 points: it stays on one line in every narrow region, and "c" does not
    // join it.
    for (const float available : {46.0F, 20.0F, 0.0F, -5.0F, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(available);
        EXPECT_EQ(wrapped("aaa bbbb c", available), "aaa bbbb\nc");
    }
}

TEST(WrapTextCached, wraps_again_only_when_the_text_the_width_or_the_size_changes) {
    testing::CountingPainter painter;
    WrappedTextCache cache;
    wrap_text_cached(cache, painter, 106.0F, "aaa bbb ccc ddd eeeeee", size);
    EXPECT_EQ(cache.wrapped_text, "aaa   bbb   ccc  ddd\neeeeee");
    EXPECT_EQ(cache.width_key, 1060);
    EXPECT_EQ(cache.size_key, 100);
    EXPECT_GT(painter.take_measurements(), 0);

    wrap_text_cached(cache, painter, 106.0F, "aaa bbb ccc ddd eeeeee", size);
    wrap_text_cached(cache, painter, 106.04F, "aaa bbb ccc ddd eeeeee", size);  // under half a tenth
    wrap_text_cached(cache, painter, 106.0F, "aaa bbb ccc ddd eeeeee", 10.04F);
    EXPECT_EQ(painter.take_measurements(), 0);

    wrap_text_cached(cache, painter, 126.0F, "aaa bbb ccc ddd eeeeee", size);
    EXPECT_EQ(cache.wrapped_text, "aaa bbb ccc ddd eeeeee");  // wrap width 120: all on one line
    EXPECT_GT(painter.take_measurements(), 0);
    wrap_text_cached(cache, painter, 126.0F, "other text", size);
    EXPECT_EQ(cache.wrapped_text, "other text");
}

TEST(WrapTextCached, a_font_change_wraps_again_with_the_line_breaks_of_a_fresh_layout_in_the_new_font) {
    // Wrap width 100: at 5 points a character "aaa bbb ccc ddd eee" fills the first row; at 6
    // points "aaa bbb ccc ddd" does (90 points), justified with one extra blank in its first gap.
    testing::CountingPainter painter;
    WrappedTextCache cache;
    const std::string_view text = "aaa bbb ccc ddd eee fff ggg hhh ii";
    wrap_text_cached(cache, painter, 106.0F, text, size);
    const std::string in_old_font = cache.wrapped_text;
    painter.take_measurements();
    painter.recorded().change_font(0.6F);
    wrap_text_cached(cache, painter, 106.0F, text, size);
    EXPECT_GT(painter.take_measurements(), 0);
    EXPECT_EQ(cache.wrapped_text, wrap_panel_text(painter, 106.0F, text, size));
    EXPECT_EQ(cache.wrapped_text.substr(0, cache.wrapped_text.find('\n')), "aaa  bbb ccc ddd");
    EXPECT_NE(cache.wrapped_text, in_old_font);
    painter.take_measurements();
    wrap_text_cached(cache, painter, 106.0F, text, size);
    EXPECT_EQ(painter.take_measurements(), 0);  // and is kept again while the fonts stay
}

}  // namespace
}  // namespace merovan
