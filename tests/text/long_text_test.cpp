// Texts of megabytes: a panel cuts what it lays out to 64 KiB with an ellipsis, on a character
// boundary, and laying out, wrapping and justifying are linear in the text, a word wider than the
// row included. The work is bounded by counting the bytes the layout hands the measurer (every byte
// handed counts, as for a measurer that looked at all of it), never by timing.

#include "common/utf8.hpp"
#include "null_painter.hpp"
#include "render/theme_palette.hpp"
#include "text/auto_scroll.hpp"
#include "text/html_text.hpp"
#include "text/panel_text.hpp"
#include "text/text_block.hpp"
#include "text/text_digest.hpp"
#include "text/wrapped_text.hpp"
#include "text_test_support.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

using testing::NullPainter;

const TextStyle body{FontFamily::proportional, 20.0F, opaque(255, 255, 255)};

std::string repeated(std::string_view piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) text += piece;
    return text;
}

std::size_t count_of(std::string_view text, std::string_view piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

TEST(PanelText, a_text_past_the_limit_is_cut_on_a_character_boundary_before_its_blanks) {
    const std::string three_bytes = repeated("\u05D0\u20AC", 100000);  // 2 + 3 bytes
    struct Case {
        const char* name;
        std::string text;
        std::size_t head_bytes;
        bool cut;
    };
    const Case cases[] = {
        {"within the limit", std::string(panel_text_limit, 'a'), panel_text_limit, false},
        {"one byte more", std::string(panel_text_limit + 1, 'a'), panel_text_limit, true},
        {"a character across the limit", three_bytes, panel_text_limit - 1, true},  // 65535 = 13107 x 5
        {"blanks before the cut", std::string(panel_text_limit - 3, 'a') + std::string(10, ' '), panel_text_limit - 3,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelText shown = panel_text(c.text);
        EXPECT_EQ(shown.head.size(), c.head_bytes);
        EXPECT_EQ(shown.cut, c.cut);
        EXPECT_TRUE(is_valid_utf8(shown.head));
        const std::string text = shown_text(shown);
        EXPECT_EQ(text.ends_with(panel_text_ellipsis), c.cut);
        EXPECT_EQ(shown_text_digest(shown), text_digest(text));
    }
    // The trimmed form trims after the cut; blanks alone past the limit leave the ellipsis alone.
    EXPECT_EQ(trimmed_panel_text("  word \n").head, "word");
    const PanelText blanks = trimmed_panel_text(std::string(panel_text_limit + 5, ' '));
    EXPECT_TRUE(blanks.head.empty());
    EXPECT_TRUE(blanks.cut);
    EXPECT_TRUE(trimmed_panel_text(" \t ").empty());
}

struct LongWordCase {
    const char* name;
    RichText text;
};

RichText plain(std::string text) {
    RichText rich;
    rich.append(text, body);
    return rich;
}

// One word of alternating bold and regular letters: a section for every letter.
RichText many_sections(std::size_t bytes) {
    RichText rich;
    const TextStyle bold{FontFamily::bold, 20.0F, opaque(255, 255, 255)};
    for (std::size_t i = 0; rich.text.size() < bytes; ++i) rich.append("ab", i % 2 == 0 ? body : bold);
    return rich;
}

TEST(LongText, breaking_one_long_word_hands_the_measurer_each_byte_a_few_times) {
    const LongWordCase cases[] = {
        {"Latin word of 64 KiB", plain(std::string(panel_text_limit, 'w'))},
        {"Hebrew word of 64 KiB", plain(repeated("\u05E9", panel_text_limit))},
        {"word of 64 KiB in 32768 sections", many_sections(panel_text_limit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NullPainter painter;
        const TextBlock block = layout_text_block(painter, c.text, 100.0F, HorizontalAlign::left);
        EXPECT_GT(block.rows.size(), 500U);  // ten characters a row
        EXPECT_LE(painter.measured_bytes, 8 * c.text.text.size());
        std::size_t shown = 0;
        for (const TextRow& row : block.rows) shown += row.run_count;
        EXPECT_GE(shown, block.rows.size());
    }
}

TEST(LongText, a_word_of_megabytes_is_laid_out_cut_at_the_limit_with_its_work_bounded_by_it) {
    for (const std::string& word :
         {std::string(4 << 20, 'w'), repeated("\u05D0", 1 << 20), repeated("&#x5D0;", 4 << 20)}) {
        SCOPED_TRACE(word.substr(0, 8));
        NullPainter painter;
        const TextBlock block = layout_text_block(painter, word, body, 300.0F, HorizontalAlign::start);
        EXPECT_LE(block.glyphs.size(), panel_text_limit + panel_text_ellipsis.size());
        EXPECT_EQ(count_of(block.glyphs, panel_text_ellipsis), 1U);
        EXPECT_TRUE(is_valid_utf8(block.glyphs));
        EXPECT_LE(painter.measured_bytes, 8 * panel_text_limit);
    }
}

TEST(LongText, wrapping_and_justifying_is_linear_and_cut_at_the_limit) {
    NullPainter painter;
    const std::string words = repeated("justify these words ", panel_text_limit - 20);
    const std::string wrapped = wrap_panel_text(painter, 300.0F, words, 18.0F);
    EXPECT_GT(count_of(wrapped, "\n"), 1000U);
    EXPECT_LE(painter.measured_bytes, 4 * words.size());

    painter.measured_bytes = 0;
    const std::string one_word(1 << 20, 'w');
    const std::string cut = wrap_panel_text(painter, 300.0F, one_word, 18.0F);
    EXPECT_EQ(cut, std::string(panel_text_limit, 'w') + "\u2026");
    EXPECT_LE(painter.measured_bytes, 4 * panel_text_limit);
}

TEST(LongText, the_cached_panels_check_and_lay_out_only_what_they_show) {
    NullPainter painter;
    const Rect area{{0.0F, 0.0F}, {400.0F, 300.0F}};
    const ScrollFrame frame{1.0F / 60.0F, 0.5F, 0.0F};
    const std::string word(4 << 20, 'w');
    const std::string html = repeated("&#x5D0;", 4 << 20);
    const ThemePalette palette = theme_palette(ThemePreset::heritage);

    ScrollingText scrolling;
    auto_scroll_area(painter, area, word, body, HorizontalAlign::left, scrolling, frame);
    HtmlTextCache html_cache;
    AutoScrollState html_scroll;
    draw_html_text(painter, area, html, palette, 18.0F, html_cache, html_scroll, frame);
    WrappedTextCache wrapped;
    wrap_text_cached(wrapped, painter, 400.0F, word, 18.0F);
    EXPECT_LE(painter.measured_bytes, 20 * panel_text_limit);
    EXPECT_TRUE(wrapped.wrapped_text.ends_with(panel_text_ellipsis));
    EXPECT_EQ(count_of(html_cache.block.glyphs, panel_text_ellipsis), 1U);

    // The next frames measure nothing and paint the rows in view.
    painter.measured_bytes = 0;
    painter.painted_bytes = 0;
    for (int i = 0; i < 10; ++i) {
        auto_scroll_area(painter, area, word, body, HorizontalAlign::left, scrolling, frame);
        draw_html_text(painter, area, html, palette, 18.0F, html_cache, html_scroll, frame);
        wrap_text_cached(wrapped, painter, 400.0F, word, 18.0F);
    }
    EXPECT_EQ(painter.measured_bytes, 0U);
    EXPECT_LE(painter.painted_bytes, 10U * 2U * 40U * 40U);  // two areas of at most 40 rows of 40 characters

    // A change past the limit changes nothing shown: nothing is laid out again.
    std::string longer = word + "more";
    auto_scroll_area(painter, area, longer, body, HorizontalAlign::left, scrolling, frame);
    EXPECT_EQ(painter.measured_bytes, 0U);
}

}  // namespace
}  // namespace merovan
