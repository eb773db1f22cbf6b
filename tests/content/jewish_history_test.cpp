/*
 * Checks how history entries are cut out of a saved day page and how the configured fallback text
 * is cleaned. For pages, small helpers build headers, bodies and the section around them, and the
 * result is compared as one string in which each entry ends with two line breaks. For the
 * fallback, lines of links are dropped, and a text that looks like copied site navigation is
 * thrown away whole with a warning.
 */
#include "content/jewish_history.hpp"

#include "support/log_capture.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using testing::LogCapture;

// The extra attribute, the link and the line breaks around the title must all disappear: only the
// title text reaches the result, set in bold.
std::string header(std::string_view text) {
    return "<div class=\"link header\" data-x=\"1\">\n  <a href=\"/h\">" + std::string(text) + "</a>\n</div>\n";
}

std::string body(int n, std::string_view html) {
    return "<div id=\"JewishHistoryBody" + std::to_string(n) + "\" class=\"details\">\n  " + std::string(html) +
           "\n</div>\n";
}

// The section's end is recognized by its closing div being followed by the break div. Without that
// div nothing is extracted, as the "no section" case shows.
std::string page(std::string_view section) {
    return "<html><body><div id=\"other\">x</div>\n<div id=\"jewish_history\" class=\"box\">\n" + std::string(section) +
           "</div>\n  <div class=\"break_floats\"></div>\n</body></html>";
}

TEST(JewishHistory, entries_are_extracted_from_the_day_page) {
    struct Case {
        std::string_view name;
        std::string page;
        std::string expected;
    };
    // Headers and bodies are paired by position, and with headers present a surplus body is
    // dropped. Empty headers go before the pairing, so H2 gets B1 in that case. Without headers
    // each body stands alone; without bodies there is no entry at all. The doubly escaped
    // ampersand needs two rounds of decoding, because one round leaves it escaped once.
    const Case cases[] = {
        {"two headers and three bodies: the third body is dropped",
         page(header("First") + body(1, "Body <i>one</i>") + header("<b>Second</b>") + body(2, "Body two") +
              body(3, "Body three")),
         "<b>First</b><br>Body <i>one</i><br><br><b>Second</b><br>Body two<br><br>"},
        {"bodies without headers", page(body(1, "B1") + body(2, "B2")), "B1<br><br>B2<br><br>"},
        {"headers without bodies", page(header("H1") + header("H2")), ""},
        {"an ampersand escaped twice ends as a plain one",
         page(header("Tom &amp;amp; Jerry &amp;lt;1&amp;gt;") + body(1, "B")), "<b>Tom & Jerry <1></b><br>B<br><br>"},
        {"a header that is empty once stripped is dropped",
         page(header("<span> </span>") + header("H2") + body(1, "B1")), "<b>H2</b><br>B1<br><br>"},
        {"a link paragraph goes", page(header("H") + body(1, "Text<p><b>Links:</b> <a href=\"x\">x</a></p>")),
         "<b>H</b><br>Text<br><br>"},
        {"a link label that is not bold stays", page(header("H") + body(1, "Text<p>Link: <a href=\"x\">x</a></p>")),
         "<b>H</b><br>Text<p>Link: <a href=\"x\">x</a></p><br><br>"},
        {"a Hebrew link paragraph goes", page(header("H") + body(1, "Text<p> <b> קישורים : </b>x</p>")),
         "<b>H</b><br>Text<br><br>"},
        {"a biography paragraph goes, any case, with attributes",
         page(header("H") + body(1, "Text<P class=\"bio\">READ A Biography: <a>x</a></P>")),
         "<b>H</b><br>Text<br><br>"},
        {"a biography paragraph without the article goes", page(header("H") + body(1, "A<p>Read biography: x</p>B")),
         "<b>H</b><br>AB<br><br>"},
        {"text and links for becomes entries for", page(body(1, "TEXT\n and\tLinks  FOR today")),
         "entries for today<br><br>"},
        {"no section", "<div id=\"jewish_history\">no break after</div>", ""},
        {"a section without entries", page("<p>nothing</p>"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(extract_jewish_history(c.page), c.expected);
    }
}

// A day page shaped like the saved ones: other sections around it, a section heading that closes a
// div of its own, headers with more attributes and nested markup, multi-line bodies with paragraphs.
TEST(JewishHistory, entries_of_a_realistic_day_page) {
    // The heading's div closes inside the section, so the first closing div must not be taken for
    // its end. A break div also stands before the section, and "details" divs lie on both sides of
    // it; none of these may add an entry.
    const std::string page =
        "<!DOCTYPE html>\n<html><head><title>Day</title></head><body>\n"
        "<div id=\"hayom_yom\" class=\"day_section\"><div class=\"details\">Other text</div></div>\n"
        "<div class=\"break_floats\"></div>\n"
        "<div id=\"jewish_history\" class=\"day_section\">\n"
        "\t<div class=\"section_header\"><h2>Jewish History</h2></div>\n"
        "\t<div class=\"link header\" id=\"JewishHistory1\">\n"
        "\t\t<a href=\"javascript:;\" onclick=\"toggle(1)\"><span class=\"year\">1620</span> Passing of "
        "R. Chaim Vital &amp;amp; his &amp;quot;Etz Chaim&amp;quot;</a>\n"
        "\t</div>\n"
        "\t<div id=\"JewishHistoryBody1\" class=\"details\">\n"
        "\t\t<p>Rabbi Chaim Vital was the foremost disciple of the Arizal.</p>\n"
        "\t\t<p><b>Links:</b> <a href=\"/a\">More about him</a>; <a href=\"/b\">Etz Chaim</a></p>\n"
        "\t</div>\n"
        "\t<div class=\"link header\" id=\"JewishHistory2\">\n"
        "\t\t<a href=\"javascript:;\">Purim Saragossa (1380)</a>\n"
        "\t</div>\n"
        "\t<div id=\"JewishHistoryBody2\" class=\"details\">\n"
        "\t\t<p>The Jews of Saragossa were saved.</p>\n"
        "\t\t<p class=\"bio\">Read a biography: <a href=\"/c\">x</a></p>\n"
        "\t</div>\n"
        "</div>\n"
        "<div class=\"break_floats\"></div>\n"
        "<div id=\"daily_quote\"><div class=\"details\">Quote</div></div>\n"
        "</body></html>\n";
    // The line break and tabs before each removed paragraph stay in the body, so the outer
    // trimming does not reach the gap that the removal leaves.
    EXPECT_EQ(extract_jewish_history(page),
              "<b>1620 Passing of R. Chaim Vital & his \"Etz Chaim\"</b><br>"
              "<p>Rabbi Chaim Vital was the foremost disciple of the Arizal.</p>\n\t\t<br><br>"
              "<b>Purim Saragossa (1380)</b><br><p>The Jews of Saragossa were saved.</p>\n\t\t<br><br>");
}

TEST(JewishHistory, fallback_lines_of_links_go) {
    struct Case {
        std::string_view name;
        std::string_view text;
        std::string_view expected;
    };
    // A link label must match in case, whereas the "read" lines match in any case but need their
    // colon. Trimming works on the text as a whole: the first line loses its indentation, while
    // blank lines and indentation further in are kept.
    const Case cases[] = {
        {"link labels in exact case", "Entry\n   Links: x\nLink: y\nקישור: z\nקישורים: w\nlink: stays",
         "Entry\nlink: stays"},
        {"read lines in any case", "Entry\nRead More: x\nREAD A BIOGRAPHY: y\nRead more about it",
         "Entry\nRead more about it"},
        {"blank lines and indentation stay inside", "\n  Entry one\n\n  Entry two\r\n", "Entry one\n\n  Entry two"},
        {"one navigation label alone is text", "Ask the Rabbi about it\nLinks: x", "Ask the Rabbi about it"},
        {"text and links for", "Text and links for this day", "entries for this day"},
        {"empty", "", ""},
    };
    LogCapture capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(filter_jewish_history_fallback(c.text), c.expected);
    }
    // One of the cases holds a single navigation label, which must not set off the warning.
    EXPECT_TRUE(capture.events().empty());
}

TEST(JewishHistory, a_copy_of_the_site_navigation_is_discarded_with_a_warning) {
    LogCapture capture;
    // Two different labels on separate lines are enough, in any case, and the useful lines are
    // lost with them.
    EXPECT_EQ(filter_jewish_history_fallback("Useful text\nJEWISH Quizzes\nmore\nChabad Locator"), "");
    const auto events = capture.events("merovan::data");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].level, log::Level::warn);
    EXPECT_EQ(events[0].message, "discarding Chabad page navigation found in Jewish History content");
}

TEST(JewishHistory, trim_replaces_every_text_and_links_for) {
    // A no-break space and a line feed both count as space between the words, so the second phrase
    // matches although it runs over two lines.
    EXPECT_EQ(trim_jewish_history_text("Text and links for A; text\u00A0AND links\nfor B"),
              "entries for A; entries for B");
    EXPECT_EQ(trim_jewish_history_text("text and link for"), "text and link for");
}

}  // namespace
}  // namespace merovan
