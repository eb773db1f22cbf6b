/*
 * Checks HTML text in two stages: markup becomes a RichText of styled sections, and draw_html_text
 * then lays that out and paints it. The parser tests are tables of markup and expected sections,
 * run through sections_of and expect_sections. The drawing tests read back what a recording
 * painter was told to paint; they pass in a HtmlTextCache and an AutoScrollState that outlive the
 * call, so where a test draws repeatedly, each result depends on the calls before it. Expected
 * positions rest on the test font, in which a character is half the font size wide.
 */
#include "text/html_text.hpp"

#include "render/recording_painter.hpp"
#include "text_test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

// At 18 points a character is 9 points wide; the positions and row breaks expected below are
// worked out from that.
constexpr float size = 18.0F;
constexpr Colour text_colour = opaque(250, 247, 239);
constexpr Colour link_colour = opaque(226, 183, 105);
constexpr TextStyle regular{FontFamily::proportional, size, text_colour};
constexpr TextStyle bold{FontFamily::bold, size, text_colour};
constexpr TextStyle link{FontFamily::proportional, size, link_colour};
// Neither the 14 points nor this grey is passed to parse_html_text, so line feeds made by tags
// keep this style whatever size and colours the caller gives.
constexpr TextStyle line_break{FontFamily::proportional, 14.0F, opaque(160, 160, 160)};

struct Section {
    std::string text;
    TextStyle style;
    // Lets EXPECT_EQ compare whole lists, so the number, order, text and style of the sections
    // must all match.
    bool operator==(const Section&) const = default;
};
using Sections = std::vector<Section>;

Sections sections_of(std::string_view html) {
    const RichText rich = parse_html_text(html, size, text_colour, link_colour);
    Sections out;
    // A section holds offsets into the shared text, with end exclusive, so its length is end -
    // begin.
    for (const auto& s : rich.sections) out.push_back({rich.text.substr(s.begin, s.end - s.begin), s.style});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Section.
// The colour is not printed: sections that differ only in colour, such as regular and link, look
// the same in a failure message.
void PrintTo(const Section& s, std::ostream* os) {
    *os << '"' << s.text << "\" " << static_cast<int>(s.style.family) << '/' << s.style.size;
}

struct Case {
    const char* name;
    std::string_view html;
    Sections expected;
};

// Taking the array by reference lets the compiler deduce n, so a row can be added to a table
// without keeping a count.
template <std::size_t n>
void expect_sections(const Case (&cases)[n]) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
        EXPECT_EQ(sections_of(c.html), c.expected);
    }
}

TEST(HtmlText, style_tags_choose_the_face_and_the_colour_of_each_run) {
    // A recognised tag ends the run even if the style stays the same, hence three regular sections
    // for the underline and span rows. Bold nests by depth: in the nested row y is still inside
    // one <b>. A stray </b> must not take the depth below zero, or the next <b> would only bring
    // it back from -1 to 0 and its y would come out regular.
    const Case cases[] = {
        {"bold word", "a <b>bold</b> word", {{"a ", regular}, {"bold", bold}, {" word", regular}}},
        {"strong", "<strong>x</strong>y", {{"x", bold}, {"y", regular}}},
        {"italic is drawn bold", "<i>x</i><em>y</em>", {{"x", bold}, {"y", bold}}},
        {"underline is drawn plain", "a<u>b</u>c", {{"a", regular}, {"b", regular}, {"c", regular}}},
        {"link colour",
         "see <a href=\"https://x.example/\">here</a>.",
         {{"see ", regular}, {"here", link}, {".", regular}}},
        {"bold link", "<b><a>x</a></b>", {{"x", {FontFamily::bold, size, link_colour}}}},
        {"closing without opening", "</b>x<b>y", {{"x", regular}, {"y", bold}}},
        {"nested bold", "<b><b>x</b>y</b>z", {{"x", bold}, {"y", bold}, {"z", regular}}},
        {"case of tag names", "<B>x</B><STRONG>y</Strong>", {{"x", bold}, {"y", bold}}},
        {"attributes after any white space", "<b\tclass=x>y</b\n><b\u00A0id=1>z</b>", {{"y", bold}, {"z", bold}}},
        {"span changes nothing", "a<span class=\"c\">b</span>c", {{"a", regular}, {"b", regular}, {"c", regular}}},
    };
    expect_sections(cases);
}

TEST(HtmlText, line_tags_add_line_feeds_of_their_own_at_14_points) {
    // The opening <p> and <div> add nothing; the feeds come from the closing tags, two for a
    // paragraph and one for a division. For br the opening, closing and self-closing forms each
    // give one.
    const Case cases[] = {
        {"br", "a<br>b", {{"a", regular}, {"\n", line_break}, {"b", regular}}},
        {"self-closing br", "a<br/>b", {{"a", regular}, {"\n", line_break}, {"b", regular}}},
        {"self-closing br with a blank", "a<br />b", {{"a", regular}, {"\n", line_break}, {"b", regular}}},
        {"closing br", "a</br>b", {{"a", regular}, {"\n", line_break}, {"b", regular}}},
        {"paragraphs",
         "<p>a</p><P>b</p>",
         {{"a", regular}, {"\n\n", line_break}, {"b", regular}, {"\n\n", line_break}}},
        {"division", "<div>a</div>b", {{"a", regular}, {"\n", line_break}, {"b", regular}}},
    };
    expect_sections(cases);
}

TEST(HtmlText, tags_are_read_before_entities_are_decoded) {
    // Unlike a recognised tag, an unknown one does not end the run, so "abcd" is a single section.
    // A < always starts a tag, even before a blank or a digit, and without a later > everything
    // from it to the end is dropped.
    const Case cases[] = {
        {"escaped tag is text", "&lt;b&gt;x&lt;/b&gt;", {{"<b>x</b>", regular}}},
        {"escaped entity", "&amp;lt; &amp;nbsp;", {{"< &nbsp;", regular}}},
        {"entities inside bold", "<b>Tom &amp; Jerry&nbsp;&mdash;</b>", {{"Tom & Jerry \u2014", bold}}},
        {"unknown tags vanish and the text joins", "a<font color=\"red\">b</font>c<x/>d", {{"abcd", regular}}},
        {"a > outside a tag is text", "a > b", {{"a > b", regular}}},
        {"an unclosed < swallows the rest", "a <b and the rest", {{"a ", regular}}},
        {"an unclosed unknown tag too", "a < 5 and more", {{"a ", regular}}},
        {"empty tags are ignored", "a<>b< / >c", {{"abc", regular}}},
    };
    expect_sections(cases);
}

TEST(HtmlText, append_html_run_appends_nothing_for_an_empty_run) {
    RichText rich;
    std::string run;
    append_html_run(text_colour, link_colour, size, rich, {}, run);
    EXPECT_TRUE(rich.sections.empty());
    run = "a&amp;b";
    // With only the last of the four values set, the run takes the link style. Its entities are
    // decoded on the way into rich.text, and the run is emptied so that the caller can collect the
    // next one in it.
    append_html_run(text_colour, link_colour, size, rich, {0, 0, 0, 1}, run);
    EXPECT_TRUE(run.empty());
    EXPECT_EQ(rich.text, "a&b");
    EXPECT_EQ(rich.sections.front().style, link);
}

// Heritage: its body text and accent are the colours above.
const ThemePalette palette = theme_palette(ThemePreset::heritage);
// The corners are min and max, not origin and size: 360 points wide and 100 high.
constexpr Rect area{{10.0F, 20.0F}, {370.0F, 120.0F}};

TEST(DrawHtmlText, white_space_alone_paints_nothing_and_changes_nothing) {
    RecordingPainter painter;
    HtmlTextCache cache;
    // No field is left at zero or false, so a reset of the state would show.
    AutoScrollState state{3.0F, 1.0F, true};
    draw_html_text(painter, area, "  \n ", palette, size, cache, state, {0.5F, 1.0F, 0.0F});
    EXPECT_TRUE(painter.ops().empty());
    EXPECT_FALSE(cache.filled);
    EXPECT_EQ(state, (AutoScrollState{3.0F, 1.0F, true}));
}

TEST(DrawHtmlText, paints_the_runs_in_their_styles_and_a_text_that_fits_stays_on_top) {
    RecordingPainter painter;
    HtmlTextCache cache;
    // Starts scrolled by 3 points, to show that a text that fits is put back to the top.
    AutoScrollState state{3.0F, 0.0F, false};
    draw_html_text(painter, area, " <p>In <b>1492</b> the <a>expulsion</a>.</p> ", palette, size, cache, state,
                   {0.5F, 1.0F, 0.0F});
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 5u);
    // No blank comes before "In ": the white space around the markup is gone before layout.
    EXPECT_EQ(texts[0].text, "In ");
    EXPECT_EQ(texts[1].text, "1492");
    EXPECT_EQ(texts[1].style, bold);
    // "In " is three characters of 9 points, so the bold run starts 27 points from the area's left
    // edge.
    EXPECT_EQ(texts[1].top_left, (Vec2{10.0F + 27.0F, 20.0F}));
    EXPECT_EQ(texts[3].style, link);
    EXPECT_EQ(texts[4].text, ".");
    EXPECT_EQ(texts[4].clip, area);
    EXPECT_EQ(state, AutoScrollState{});
    // Rows: the text (18) ended by "\n" (14), the empty row "\n" makes (14), and the one after it.
    EXPECT_FLOAT_EQ(cache.block.size.y, 18.0F + 14.0F + 14.0F);
}

TEST(DrawHtmlText, a_hebrew_text_is_shaped_row_by_row_and_starts_at_the_right) {
    RecordingPainter painter;
    HtmlTextCache cache;
    AutoScrollState state;
    draw_html_text(painter, area, "<b>שלום</b> עולם", palette, size, cache, state, {0.5F, 1.0F, 0.0F});
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 2u);
    // Runs are painted from left to right, so the second word comes first, with its letters in
    // visual order and the blank between the words at its right end.
    EXPECT_EQ(texts[0].text, "םלוע ");
    EXPECT_EQ(texts[0].style, regular);
    EXPECT_EQ(texts[1].text, "םולש");
    EXPECT_EQ(texts[1].style, bold);
    EXPECT_FLOAT_EQ(texts[1].bounds.max.x, area.max.x);
}

TEST(DrawHtmlText, wraps_at_no_less_than_40_points) {
    RecordingPainter painter;
    HtmlTextCache cache;
    AutoScrollState state;
    // In a 10-point-wide area, 18-point text wraps at 40 points: four characters a row.
    draw_html_text(painter, {{0.0F, 0.0F}, {10.0F, 100.0F}}, "abcd efgh", palette, size, cache, state,
                   {0.5F, 1.0F, 0.0F});
    EXPECT_EQ(testing::row_texts(cache.block), (std::vector<std::string>{"abcd", "efgh"}));
}

TEST(DrawHtmlText, the_layout_is_rebuilt_only_when_text_width_size_or_colours_change) {
    testing::CountingPainter painter;
    HtmlTextCache cache;
    AutoScrollState state;
    const auto draw = [&](std::string_view html, const Rect& where, float font_size, const ThemePalette& theme) {
        draw_html_text(painter, where, html, theme, font_size, cache, state, {0.016F, 1.0F, 0.0F});
        // Gives the measurements since the last call, so each draw is judged alone; zero means the
        // cached layout was used.
        return painter.take_measurements();
    };
    const std::string_view html = "<p>In <b>1492</b> the expulsion.</p>";
    EXPECT_GT(draw(html, area, size, palette), 0);
    EXPECT_EQ(draw(html, area, size, palette), 0);
    // Position and height are not part of the key, and a width of 360.04 counts as the same as
    // 360. From here on each call changes one input of the call before, so the order of these
    // lines matters.
    EXPECT_EQ(draw(html, {{0.0F, 0.0F}, {360.04F, 10.0F}}, size, palette), 0);
    EXPECT_GT(draw(html, {{0.0F, 0.0F}, {300.0F, 10.0F}}, size, palette), 0);
    EXPECT_GT(draw(html, {{0.0F, 0.0F}, {300.0F, 10.0F}}, 20.0F, palette), 0);
    // The muted colour is drawn nowhere but is part of the key: a new theme rebuilds.
    ThemePalette theme = palette;
    theme.muted_text = opaque(1, 2, 3);
    EXPECT_GT(draw(html, {{0.0F, 0.0F}, {300.0F, 10.0F}}, 20.0F, theme), 0);
    EXPECT_GT(draw("<p>other</p>", {{0.0F, 0.0F}, {300.0F, 10.0F}}, 20.0F, theme), 0);
}

TEST(DrawHtmlText, a_font_change_lays_the_text_out_again_as_a_fresh_cache_does) {
    testing::CountingPainter painter;
    HtmlTextCache cache;
    AutoScrollState state;
    const std::string_view html = "<p>In <b>1492</b> the expulsion from Spain.</p>";
    const Rect narrow{{0.0F, 0.0F}, {120.0F, 10.0F}};
    draw_html_text(painter, narrow, html, palette, size, cache, state, {0.016F, 1.0F, 0.0F});
    // A copy, because the next draw replaces the block in the cache.
    const TextBlock in_old_font = cache.block;
    painter.recorded().change_font(0.8F);
    draw_html_text(painter, narrow, html, palette, size, cache, state, {0.016F, 1.0F, 0.0F});
    HtmlTextCache fresh;
    AutoScrollState fresh_state;
    draw_html_text(painter, narrow, html, palette, size, fresh, fresh_state, {0.016F, 1.0F, 0.0F});
    EXPECT_EQ(cache.block, fresh.block);
    // Shows that the new font really moves the row breaks; otherwise this text could not tell a
    // stale layout by its rows.
    EXPECT_NE(testing::row_texts(cache.block), testing::row_texts(in_old_font));
}

TEST(DrawHtmlText, a_longer_text_scrolls_like_any_self_scrolling_area) {
    RecordingPainter painter;
    HtmlTextCache cache;
    AutoScrollState state{0.0F, 0.0F, false};
    std::string html;
    // Each paragraph takes a row of 18 and an empty row of 14, so twenty need over 640 points in
    // an area of 100.
    for (int i = 0; i < 20; ++i) html += "<p>Paragraph " + std::to_string(i) + "</p>";
    draw_html_text(painter, area, html, palette, size, cache, state, {1.0F, 0.5F, 0.0F});
    EXPECT_EQ(state.offset, 11.0F);
    // Drops the first frame's operations, or front() below would still be its text.
    painter.clear();
    draw_html_text(painter, area, html, palette, size, cache, state, {1.0F, 0.5F, 0.0F});
    // A frame paints at the offset the last one left and advances afterwards: this one paints at
    // 11 and leaves 22. The first row, now from 9 to 27, still reaches into the area that starts
    // at 20, so it is still the first text painted.
    EXPECT_EQ(painter.texts().front().top_left.y, area.min.y - 11.0F);
    EXPECT_EQ(state.offset, 22.0F);
}

}  // namespace
}  // namespace merovan
