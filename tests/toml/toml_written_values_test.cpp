/*
 * Checks a tolerant scan that reports the values written in a TOML text, with their paths and byte
 * ranges, even where the text is broken. On valid text the reported spans are held against those
 * of the real parser. On broken text each case names one value that must still be found under the
 * right path. Both use found_in, which turns what the visitor reports into plain strings.
 */
#include "toml/toml_written_values.hpp"

#include "toml/toml_document.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace merovan::toml {
namespace {

struct Found {
    std::string path;     // "a.b[2].c"
    std::string written;  // the span's bytes
    std::string content;  // the content's bytes
};

// Copies the reported bytes into strings, so the results do not depend on what the visitor passes
// in or on the text afterwards.
std::vector<Found> found_in(std::string_view text) {
    std::vector<Found> out;
    visit_written_values(text, [&](const WrittenValue& value) {
        std::string path;
        // Keys are joined by dots and indexes are appended in brackets without one: the steps a,
        // 2, c give "a[2].c".
        for (const PathStep& step : value.path) {
            if (step.index)
                path += "[" + std::to_string(*step.index) + "]";
            else
                path += (path.empty() ? "" : ".") + step.key;
        }
        out.push_back({path, std::string(text.substr(value.span.start, value.span.end - value.span.start)),
                       std::string(text.substr(value.content.start, value.content.end - value.content.start))});
    });
    return out;
}

// Descends through tables and arrays and records the spans of the other kinds alone. The pairs go
// into a set, so the order of the walk does not matter when they are looked up.
void collect_scalar_spans(const Value& value, std::set<std::pair<std::size_t, std::size_t>>& spans) {
    if (value.kind == Kind::table) {
        for (const Entry& entry : value.entries) collect_scalar_spans(entry.value, spans);
    } else if (value.kind == Kind::array) {
        for (const Value& element : value.elements) collect_scalar_spans(element, spans);
    } else {
        spans.insert({value.span.start, value.span.end});
    }
}

TEST(TomlWrittenValues, a_valid_text_gives_every_value_the_reader_finds_with_its_span) {
    // Valid but awkward on purpose. The byte order mark shifts the offsets by 3, and the date has
    // a blank inside it. Five quotes at the end of a multi-line string are two of content and
    // three that close it; four apostrophes are one of content and three that close. The array has
    // a comment and a trailing comma between its brackets.
    const std::string text =
        "\xEF\xBB\xBFtitle = \"a \\\"b\\\"\" # note\n"
        "when = 1979-05-27 07:32:00\n"
        "[server . \"na\\u006De\"]\n"
        "list = [ 1, 'two', \"\"\"three\n\"\"\"\"\", [4.5, inf], { x = true } ,\n  # between\n  0x1F, ]\n"
        "[[rows]]\nmulti = '''a''''\n"
        "dotted.key = -0.5e3\n";
    auto document = parse_document(text);
    ASSERT_TRUE(document.has_value()) << document.error().message;
    std::set<std::pair<std::size_t, std::size_t>> expected;
    collect_scalar_spans(*document, expected);
    std::set<std::pair<std::size_t, std::size_t>> got;
    visit_written_values(text, [&](const WrittenValue& value) { got.insert({value.span.start, value.span.end}); });
    // Checked in one direction: the scan may report more than the scalars of the parsed document,
    // but it may not miss one.
    for (const auto& span : expected)
        EXPECT_TRUE(got.contains(span)) << text.substr(span.first, span.second - span.first);

    const std::vector<Found> found = found_in(text);
    // Looks for a value with this path and content anywhere in the results; their order and number
    // are left open.
    auto has = [&](const std::string& path, const std::string& content) {
        return std::any_of(found.begin(), found.end(),
                           [&](const Found& f) { return f.path == path && f.content == content; });
    };
    // Content is compared as written, with its escapes still in place, whereas the key below is
    // matched in decoded form.
    EXPECT_TRUE(has("title", "a \\\"b\\\""));
    EXPECT_TRUE(has("when", "1979-05-27 07:32:00"));
    EXPECT_TRUE(has("server.name.list[2]", "three\n\"\""));  // the escaped key is compared decoded
    EXPECT_TRUE(has("server.name.list[3][1]", "inf"));
    EXPECT_TRUE(has("server.name.list[4].x", "true"));
    EXPECT_TRUE(has("server.name.list[5]", "0x1F"));
    // Values under a [[rows]] header have no index in their path.
    EXPECT_TRUE(has("rows.multi", "a'"));
    EXPECT_TRUE(has("rows.dotted.key", "-0.5e3"));
}

TEST(TomlWrittenValues, a_broken_text_is_read_on_to_its_end) {
    struct Case {
        std::string name;
        std::string text;
        std::string path;
        std::string content;
    };
    // Array positions follow the commas: in [1 2, ?, "x"] the pair "1 2" takes one place, so "x"
    // is at 2. An unterminated one-line string stops before the line break, and the CR is not part
    // of its content. With junk before a key, the key next to the separator counts. The \x01
    // literals are split because a following b would be read as another hex digit.
    const std::vector<Case> cases = {
        {"a bad escape in a multi-line string", "[s]\nk = \"\"\"\nab\\qcd\n\"\"\"\n", "s.k", "\nab\\qcd\n"},
        {"an unterminated multi-line string ends with the text", "k = '''ab\ncd", "k", "ab\ncd"},
        {"an unterminated string ends with its line", "k = \"ab\r\nx = 1\n", "k", "ab"},
        {"a control character in a literal string",
         "k = 'a\x01"
         "b' junk",
         "k",
         "a\x01"
         "b"},
        {"junk after an array", "a = [1, \"x\", 3] junk\n", "a[1]", "x"},
        {"junk inside an array keeps the positions", "a = [1 2, ?, \"x\"]\n", "a[2]", "x"},
        {"an array over lines with a bad element", "a = [\n 1, # c\n bad!, \"x\"\n", "a[2]", "x"},
        {"a key with an invalid escape", "\"b\\qc\" = 'v'\n", "b\\qc", "v"},
        {"a value without quotes", "k = abc-def,\n", "k", "abc-def"},
        {"an unclosed inline table", "t = { a = 1, k = 'v'\n", "t.k", "v"},
        {"a colon for the equals sign", "k : 'v'\n", "k", "v"},
        {"a doubled equals sign", "k == \"v\"\n", "k", "v"},
        {"no separator before a string", "k \"v\"\n", "k", "v"},
        {"no separator before a bare value", "k v-1\n", "k", "v-1"},
        {"an equals sign and a colon", "[s]\nk =: 'v'\n", "s.k", "v"},
        {"a mistyped separator in an inline table", "t = { a = 1, k : 'v' }\n", "t.k", "v"},
        {"junk before a key", "junk k = 'v'\n", "k", "v"},
        {"junk before a key written without blanks", "junk k='v'\n", "k", "v"},
        {"junk before a quoted dotted key", "junk \"k\" . x : 'v'\n", "k.x", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Found> found = found_in(c.text);
        // Other values may be reported from the broken parts as well; the case asks for the
        // expected one to be among them.
        const bool seen = std::any_of(found.begin(), found.end(),
                                      [&](const Found& f) { return f.path == c.path && f.content == c.content; });
        EXPECT_TRUE(seen);
    }
}

// Guards against following the nesting without limit, where one call per bracket could use up the
// stack. Reporting a value per bracket would give about 100,000; fewer than 200 shows that the
// descent stops early, and more than none shows that the text is still read.
TEST(TomlWrittenValues, deep_nesting_is_read_as_plain_text) {
    const std::string text = "a = " + std::string(100'000, '[') + "\"x\"" + std::string(100'000, ']') + "\n";
    std::size_t values = 0;
    visit_written_values(text, [&](const WrittenValue&) { ++values; });
    EXPECT_GT(values, 0u);
    EXPECT_LT(values, 200u);
}

}  // namespace
}  // namespace merovan::toml
