/*
 * Checks the functions that turn raw dataset entries into text for display: splitting lines,
 * widening \s in patterns, trimming, recognising page headings, scoring Hebrew against Latin, and
 * removing footnotes and HTML. clean_dataset_text and normalize_dataset_paragraphs are the passes
 * over a whole Hebrew or English entry, and the other functions are tested by themselves, so a
 * failure there points at a single step.
 */
#include "content/dataset_text.hpp"

#include "content/text_lines.hpp"
#include "content/text_pattern.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

// One row of a table; the name goes into the failure trace. Views are enough because the rows hold
// string literals, which live as long as the program.
struct TextCase {
    std::string_view name;
    std::string_view input;
    std::string_view expected;
};

TEST(TextLines, lines_end_at_lf_or_crlf_and_a_final_break_adds_no_line) {
    struct Case {
        std::string_view input;
        std::vector<std::string_view> lines;
    };
    // A break closes a line rather than opening one, so "\n" is one empty line, "a\n\n" is two
    // lines and an empty text has none.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\n\nc", {"a", "b", "", "c"}},
        {"a\n\n", {"a", ""}},
        {"a\rb\r", {"a\rb\r"}},  // a lone CR ends nothing
        {"\n", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(split_lines(c.input), c.lines);
    }
}

TEST(TextPattern, white_space_class_is_widened_inside_and_outside_brackets) {
    // Outside brackets the list needs brackets of its own; inside a class it is put in bare, as a
    // second pair would change the class. The blank after \r is itself a member of the list.
    EXPECT_EQ(detail::widen_white_space(R"(a\sb)"),
              "a[\\t\\n\\x{0B}\\f\\r "
              "\\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}]b");
    EXPECT_EQ(detail::widen_white_space(R"([\s.])"),
              "[\\t\\n\\x{0B}\\f\\r "
              "\\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}.]");
    // A "]" right after "[^" is a member, so the class goes on to the next "]".
    EXPECT_EQ(detail::widen_white_space(R"([^]\s]x)"),
              "[^]\\t\\n\\x{0B}\\f\\r "
              "\\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}]x");
    EXPECT_EQ(detail::widen_white_space(R"(\\s\d)"), R"(\\s\d)");  // an escaped backslash, then "s"
}

TEST(DatasetText, trim_removes_white_space_and_byte_order_marks_at_the_ends_only) {
    // Marks and white space can alternate at an end, as in the third row. Trimming one kind once
    // and then the other would leave some behind, so both have to be removed together.
    const TextCase cases[] = {
        {"leading mark and blanks", "\uFEFF  text \n", "text"},
        {"mark inside stays", "a\uFEFFb", "a\uFEFFb"},
        {"unicode white space", "\u00A0\uFEFF x \u3000\uFEFF", "x"},
        {"zero width space is not white space", "\u200Bx", "\u200Bx"},
        {"empty", "", ""},
        {"only marks", "\uFEFF\uFEFF", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trim_text_with_bom(c.input), c.expected);
    }
}

TEST(DatasetText, header_lines_are_the_page_furniture) {
    struct Case {
        std::string_view line;
        bool header;
    };
    // A lesson label counts only with its colon, and FOOTNOTES only in capitals and alone on its
    // line. A weekday needs a blank and a date after it, so "Monday," and a bare "Sunday" do not
    // count.
    const Case cases[] = {
        {"FOOTNOTES", true},
        {"  FOOTNOTES \t", true},
        {"Footnotes", false},
        {"FOOTNOTES:", false},
        {"Compiled and arranged by the Rebbe", true},
        {"Torah lessons: Chumash: Tetzaveh", true},
        {"Tehillim: 18-22", true},
        {"Tanya:", true},
        {"Tanya", false},
        {"Monday 3 Adar 5786", true},
        {"  Saturday 7 Adar", true},
        {"Monday, 3 Adar", false},
        {"Mondays are busy", false},
        {"Shabbat 5 Adar", false},  // "Shabbat" is not one of the weekday headings here
        {"Sunday", false},
        {"tehillim: 1-9", false},  // exact case
        {"יום שני", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(is_dataset_header_line(c.line), c.header);
    }
}

TEST(DatasetText, script_score_weighs_hebrew_against_latin) {
    // A Hebrew character adds 2 and a Latin letter takes 3 away: four Hebrew letters give 8, "ab"
    // gives -6, and one of each gives 2 - 3 = -1. Digits, punctuation and the accented letter
    // count nothing.
    EXPECT_EQ(script_score("שלום"), 8);
    EXPECT_EQ(script_score("ab"), -6);
    EXPECT_EQ(script_score("שa"), -1);
    EXPECT_EQ(script_score("123 !?"), 0);
    EXPECT_EQ(script_score("\u05B0\uFB2A"), 4);  // a point and a presentation form count as Hebrew
    EXPECT_EQ(script_score("é"), 0);
}

TEST(DatasetText, clean_hebrew_text) {
    // A lesson block needs two lesson lines, in either language, and only then does the Hebrew
    // heading above it go as well. Alone, a Hebrew lesson line stays, while an English one still
    // goes because is_dataset_header_line accepts it.
    const TextCase cases[] = {
        {"starts at the Hebrew heading and drops the heading with the lesson block",
         "Monday, 3 Adar 5786\nThis is the English text of the day.\n"
         "יום שני ג אדר\nשיעורים: חומש: תצוה, שני.\nתהלים: יח-כב.\nתניא: פרק ה.\n"
         "Torah lessons: Chumash: Tetzaveh.\nTehillim: 18-22.\nTanya: Chapter 5.\n\n\n"
         "דבר תורה ליום.\nשורה שניה.\nFOOTNOTES\n",
         "דבר תורה ליום.\nשורה שניה."},
        {"a heading without lesson lines stays", "יום שני ג אדר\nטקסט היום", "יום שני ג אדר\nטקסט היום"},
        {"one Hebrew lesson line is not a block", "יום שני\nשיעורים: חומש\nטקסט", "יום שני\nשיעורים: חומש\nטקסט"},
        {"two Hebrew lesson lines (the other spelling) are a block", "יום ב\nשיעורים: חומש\nתהילים: א\n\nטקסט", "טקסט"},
        {"Hebrew and English lesson lines count together", "שיעורים: חומש\nTorah lessons: Chumash\nטקסט", "טקסט"},
        {"Tanya counts only after Tehillim in Hebrew", "שיעורים: חומש\nתניא: פרק\nטקסט",
         "שיעורים: חומש\nתניא: פרק\nטקסט"},
        {"a single English lesson line is not a block but is still furniture", "Tehillim: 18-22\nטקסט עברי\nעוד",
         "טקסט עברי\nעוד"},
        {"a block of English lesson lines without a heading", "\n Torah lessons: a\n Tanya: b\n\nטקסט", "טקסט"},
        {"weekday headings inside are removed", "טקסט\nFriday 6 Adar\nעוד טקסט", "טקסט\nעוד טקסט"},
        {"mostly Latin keeps only the lines without Latin letters", "Hello to all of you\nשלום\nGood day, friends\n123",
         "שלום\n123"},
        {"a later heading replaces only with a strictly higher score", "1234\nיום ב", "1234\nיום ב"},
        {"the most Hebrew heading wins", "יום א\nEnglish words here and more\nיום ב אדר\nטקסט עברי ארוך",
         "יום ב אדר\nטקסט עברי ארוך"},
        {"byte-order mark and blanks", "\uFEFF \n", ""},
        {"empty", "", ""},
    };
    // The row with two headings shows how the start is chosen. By the weights of script_score, the
    // text from the first heading is worth 8 - 69 + 38 = -23 and from the second 38, so the second
    // wins. In the row before it both possible starts are worth 8, and the earlier one stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clean_dataset_text(c.input), c.expected);
    }
}

TEST(DatasetText, normalize_english_text) {
    // Two of the three labels make a block, and the date heading goes only behind such a block. In
    // the footnotes row the line break left by the cut is not trimmed afterwards, so that result
    // ends in one.
    const TextCase cases[] = {
        {"lesson block, blank lines and date heading go",
         "\uFEFFTorah lessons: Chumash: Tetzaveh.\nTehillim: 18-22.\nTanya: Chapter 5.\n\n"
         "Monday 3 Adar 5786\nThe day's teaching.\n",
         "The day's teaching."},
        {"Tehillim and Tanya are a block", "Tehillim: 1-9\nTanya: Ch. 1\n\nBody", "Body"},
        {"Torah lessons and Tanya are a block", "Torah lessons: x\nTanya: y\nBody", "Body"},
        {"Tanya alone is not a block", "Tanya: Ch. 1\nBody", "Tanya: Ch. 1\nBody"},
        {"Torah lessons alone is not a block", "Torah lessons: x\n\nMonday 3 Adar\nBody",
         "Torah lessons: x\n\nMonday 3 Adar\nBody"},
        {"a Shabbat heading stays", "Torah lessons: x\nTehillim: y\n\nShabbat 5 Adar\nBody", "Shabbat 5 Adar\nBody"},
        {"the weekday heading goes only after a lesson block", "Monday 3 Adar\nBody", "Monday 3 Adar\nBody"},
        {"footnotes and dashes",
         "Torah lessons: x\nTehillim: y\n\nHe said it.1 Then \u2014 more\n\nFOOTNOTES\n1. A note",
         "He said it. Then - more\n"},
        {"empty", " \n ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(normalize_dataset_paragraphs(c.input), c.expected);
    }
}

TEST(DatasetText, remove_footnotes) {
    // A reference has one to three digits, does not start with 0, and stands directly after a
    // letter, full stop, closing quote or bracket; 1948 after a blank therefore stays. Cutting at
    // a footnote heading leaves one line break, while cutting a numbered list leaves none and
    // needs at least two items. The NUL row states its length of 3 because a view made from the
    // literal alone would stop after "a".
    const TextCase cases[] = {
        {"number after a letter before a comma", "the word12, more", "the word, more"},
        {"number after a full stop before a blank", "the end.3 Next", "the end. Next"},
        {"number at the very end", "the end.4", "the end."},
        {"number after a closing quote", "he said\u201D5 and", "he said\u201D and"},
        {"number after a bracket before a full stop", "(see)2.", "(see)."},
        {"number after a letter before a closing quote", "word7\u201D", "word\u201D"},
        {"three digits at most", "word1234 x", "word1234 x"},
        {"a year after a blank stays", "in 1948 the", "in 1948 the"},
        {"zero starts no reference", "a0 b", "a0 b"},
        {"a number before a letter stays", "a1b", "a1b"},
        {"number before a no-break space", "word3\u00A0next", "word next"},
        {"footnote section cut at the start of its line", "Body text\n\nFOOTNOTES\n1. Note one", "Body text\n"},
        {"footnote heading in any case", "Body\nfootnotes\nnotes", "Body\n"},
        {"Hebrew footnote heading", "גוף\n  הערות  \nא. הערה", "גוף\n"},
        {"footnote word inside a line is text", "See the FOOTNOTES below", "See the FOOTNOTES below"},
        {"numbered note list", "Text here\n1. First note\n\n2) Second note\n3. Third", "Text here"},
        {"note list with blanks as markers", "Text\n 1 one\n 2 two", "Text"},
        {"a lone first item stays", "Text\n1. Only one", "Text\n1. Only one"},
        {"character normalisation", "a\u00A0b\u202Fc x\u200By\uFEFFz\u00AD\u2010\u2011\u2012\u2013\u2014\u2212",
         "a b c xyz-------"},
        {"NUL removed", std::string_view("a\0b", 3), "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(remove_footnotes(c.input), c.expected);
    }
}

TEST(DatasetText, strip_html_removes_tags_and_decodes_one_level_of_entities) {
    // Tags go first and entities are decoded once afterwards. In the other order "&lt;b&gt;" would
    // turn into a tag and vanish, and a second decoding would turn "&amp;amp;" into a bare "&".
    const TextCase cases[] = {
        {"bold words with a no-break space", "<b>Hello</b>&nbsp;<i>world</i>", "Hello world"},
        {"tag with attributes over lines", "<a\nhref=\"x\">link</a>", "link"},
        {"entities decoded after tags are gone", "&lt;b&gt;x", "<b>x"},
        {"one level only", "A &amp;amp; B", "A &amp; B"},
        {"other entities stay", "&copy;", "&copy;"},
        {"not trimmed", " x ", " x "},
        {"a lone angle bracket", "1 < 2", "1 < 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(strip_html(c.input), c.expected);
    }
}

}  // namespace
}  // namespace merovan
