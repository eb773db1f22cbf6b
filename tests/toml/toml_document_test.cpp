/*
 * Feeds small TOML texts to parse_document and checks the tree or the error that comes back. The
 * accepting tests mostly go through parse_ok, walk the resulting Value with at, and cut the source
 * with slice to prove that a span covers the expected bytes. The refusing tests compare the exact
 * message and the byte offset of its span, so rewording a parser message breaks them. Cases sit in
 * tables run under SCOPED_TRACE, which names the failing input. Builder functions generate the
 * deeply nested documents for the depth limit. The tests share no mutable state and can run in any
 * order.
 */
#include "toml/toml_document.hpp"

#include "common/escaped_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan::toml {
namespace {

// Spans are half-open byte ranges, so the length is end minus start: {7, 8} is one byte. The
// result is a view into text, which must outlive it.
std::string_view slice(std::string_view text, ByteSpan span) { return text.substr(span.start, span.end - span.start); }

/// The value under a dotted path of plain keys ("a.b.c"); fails the test when absent.
const Value& at(const Value& root, std::string_view path) {
    // Descends one key per round, cutting the first segment off path. The returned reference
    // points into root, so root has to outlive it. An empty path yields root itself.
    const Value* node = &root;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        // Splitting happens at every dot, so a key that itself contains a dot cannot be reached
        // this way; such a key needs a direct find, as does an empty key.
        const Entry* entry = node->find(path.substr(0, dot));
        if (entry == nullptr) {
            // By now path has lost the segments already resolved, so the message shows the missing
            // key and whatever follows it: for "a.b.c" without b it prints "b.c". The failure is
            // non-fatal, and the static value below gives the caller a valid reference to go on
            // with.
            ADD_FAILURE() << "no key " << path;
            static const Value none;
            return none;
        }
        node = &entry->value;
        // The last segment has no dot, and npos + 1 would wrap to 0 and keep the same path
        // forever; hence the explicit empty view that ends the loop.
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return *node;
}

// Keeps the order in which the table stores its entries, so comparing the result also tests the
// sorting.
std::vector<std::string> keys_of(const Value& table) {
    std::vector<std::string> keys;
    for (const Entry& entry : table.entries) keys.push_back(entry.key);
    return keys;
}

// ASSERT macros need a void function, so a refusal is recorded with ADD_FAILURE and a default
// Value is returned. The calling test then carries on and may report follow-up failures; the first
// one is the cause.
Value parse_ok(std::string_view text) {
    auto document = parse_document(text);
    if (!document) {
        ADD_FAILURE() << "refused: " << document.error().message;
        return {};
    }
    // The explicit move is needed because *document is a part of the local object, which a plain
    // return would copy, tree and all.
    return std::move(*document);
}

// Strings are compared after decoding, while numbers and date-times must keep their source
// spelling: 1_000 stays "1_000", underscore included.
TEST(TomlDocument, scalars_keep_their_kind_and_decoded_text) {
    struct Case {
        std::string value;
        Kind kind;
        std::string text;
    };
    // Multi-line strings carry the subtle cases. A line break right after the opening quotes is
    // dropped, a backslash at a line's end swallows the break and the following blanks, and CRLF
    // becomes LF. Of five closing quotes the last three end the string and the first two belong to
    // it.
    const std::vector<Case> cases = {
        {R"("tab\there \"q\" \\ \u00E9 \U0001F600")", Kind::string, "tab\there \"q\" \\ \xC3\xA9 \xF0\x9F\x98\x80"},
        {R"("\b\f\n\r")", Kind::string, "\b\f\n\r"},
        {"'C:\\path\\no escapes'", Kind::string, "C:\\path\\no escapes"},
        {"\"\"", Kind::string, ""},
        {"\"\"\"\nfirst line break dropped\"\"\"", Kind::string, "first line break dropped"},
        {"\"\"\"one \\\n     two\"\"\"", Kind::string, "one two"},
        {"\"\"\"a\\   \r\n\r\n   b\"\"\"", Kind::string, "ab"},
        {"\"\"\"a\r\nb\"\"\"", Kind::string, "a\nb"},
        {"\"\"\"ends with quotes\"\"\"\"\"", Kind::string, "ends with quotes\"\""},
        {"'''\nraw \\n ''text'' '''''", Kind::string, "raw \\n ''text'' ''"},
        {"\"tab\tand \xC2\x85 stay\"", Kind::string, "tab\tand \xC2\x85 stay"},
        {"1_000", Kind::integer, "1_000"},
        {"0xDEAD_beef", Kind::integer, "0xDEAD_beef"},
        {"+17", Kind::integer, "+17"},
        {"6.626e-34", Kind::floating, "6.626e-34"},
        {"-inf", Kind::floating, "-inf"},
        {"1E+0_1", Kind::floating, "1E+0_1"},
        {"1979-05-27T07:32:00.999-07:00", Kind::datetime, "1979-05-27T07:32:00.999-07:00"},
        {"1979-05-27 07:32:00z", Kind::datetime, "1979-05-27 07:32:00z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = "k = " + c.value + "\n";
        const auto document = parse_document(text);
        ASSERT_TRUE(document.has_value()) << document.error().message;
        const Value& value = at(*document, "k");
        EXPECT_EQ(value.kind, c.kind);
        EXPECT_EQ(value.text, c.text);
        // The span covers the raw source, with quotes and escapes, even where value.text holds the
        // decoded form.
        EXPECT_EQ(slice(text, value.span), c.value);
    }
}

TEST(TomlDocument, booleans_and_datetime_kinds) {
    // Two dates and times sit on the edge of validity: 29 February exists in 2024 but not in 2023,
    // which a later test refuses, and second 60 is a leap second.
    const Value root = parse_ok(
        "t = true\nf = false\n"
        "odt = 1979-05-27T07:32:00Z\nldt = 1979-05-27T07:32:00\nld = 2024-02-29\nlt = 23:59:60.5\n");
    EXPECT_TRUE(at(root, "t").boolean);
    EXPECT_EQ(at(root, "f").kind, Kind::boolean);
    EXPECT_FALSE(at(root, "f").boolean);
    EXPECT_EQ(at(root, "odt").datetime_kind, DateTimeKind::offset_date_time);
    EXPECT_EQ(at(root, "ldt").datetime_kind, DateTimeKind::local_date_time);
    EXPECT_EQ(at(root, "ld").datetime_kind, DateTimeKind::local_date);
    EXPECT_EQ(at(root, "lt").datetime_kind, DateTimeKind::local_time);
    EXPECT_EQ(at(root, "lt").text, "23:59:60.5");
}

TEST(TomlDocument, every_key_and_value_carries_its_span) {
    const std::string text =
        "name = \"Ann\"  # who\n"
        "\"quoted key\" = 'x'\n"
        "a.b.c = true\n"
        "[server]\n"
        "port = 8080\n"
        "[[items]]\n"
        "point = { x = 1, y = [2, 3] }\n"
        "[[items]]\n"
        "[deep.er]\n";
    const Value root = parse_ok(text);
    // The root table has no header to point at, so its span is the whole document.
    EXPECT_EQ(root.span, (ByteSpan{0, text.size()}));
    struct Case {
        std::string path;
        std::string value;
    };
    // What a table's span covers depends on how the table came to be. One named by a header takes
    // the whole header, brackets included; one that exists only as a step in a dotted key or in a
    // longer header takes just its own segment, as "deep" does in [deep.er].
    const std::vector<Case> cases = {
        {"name", "\"Ann\""},
        {"quoted key", "'x'"},
        {"a", "a"},
        {"a.b", "b"},
        {"a.b.c", "true"},
        {"server", "[server]"},
        {"server.port", "8080"},
        {"items", "[[items]]"},
        {"deep", "deep"},
        {"deep.er", "[deep.er]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(slice(text, at(root, c.path).span), c.value);
    }
    // key_span covers the key as written, quotes included, whereas find takes the decoded key.
    EXPECT_EQ(slice(text, root.find("quoted key")->key_span), "\"quoted key\"");
    EXPECT_EQ(slice(text, at(root, "a.b").find("c")->key_span), "c");
    EXPECT_EQ(slice(text, at(root, "deep").find("er")->key_span), "er");

    const Value& items = at(root, "items");
    ASSERT_EQ(items.elements.size(), 2u);
    // Both headers have the same text, so slices could not tell the elements apart. Offsets can:
    // find gives the first header, rfind the second, and 9 is the length of "[[items]]".
    EXPECT_EQ(items.elements[0].span, (ByteSpan{text.find("[[items]]"), text.find("[[items]]") + 9}));
    EXPECT_EQ(items.elements[1].span, (ByteSpan{text.rfind("[[items]]"), text.rfind("[[items]]") + 9}));
    const Value& point = at(items.elements[0], "point");
    EXPECT_EQ(slice(text, point.span), "{ x = 1, y = [2, 3] }");
    EXPECT_EQ(slice(text, at(point, "y").span), "[2, 3]");
    EXPECT_EQ(slice(text, at(point, "y").elements[1].span), "3");
}

// [x.y] first creates x implicitly, with only the segment at byte 1 to point at. When [x] follows,
// both the span and the key span move to that header, whose x is at byte 7.
TEST(TomlDocument, a_table_named_later_takes_the_span_of_its_header) {
    const std::string text = "[x.y]\n[x]\n";
    const Value root = parse_ok(text);
    EXPECT_EQ(slice(text, at(root, "x").span), "[x]");
    EXPECT_EQ(root.find("x")->key_span, (ByteSpan{7, 8}));
}

TEST(TomlDocument, entries_are_in_ascending_byte_order_of_their_keys) {
    const Value root = parse_ok(
        "z = 1\n\"\xC3\xA9\" = 2\na = 3\nB = 4\n\"a b\" = 5\n10 = 6\n9 = 7\n\"\" = 8\n"
        "[t]\nzeta = 1\nalpha.x = 2\n[t.mid]\n");
    // The comparison is by unsigned bytes, not by number or alphabet: "10" precedes "9", capital B
    // precedes a, and the key starting with byte 0xC3 comes last. A signed comparison would put
    // that one first.
    EXPECT_EQ(keys_of(root), (std::vector<std::string>{"", "10", "9", "B", "a", "a b", "t", "z", "\xC3\xA9"}));
    EXPECT_EQ(keys_of(at(root, "t")), (std::vector<std::string>{"alpha", "mid", "zeta"}));
}

TEST(TomlDocument, arrays_keep_document_order_and_mixed_kinds) {
    // Inside the brackets, line breaks, a comment and a trailing comma are allowed; the trailing
    // comma must not add a seventh element.
    const Value root = parse_ok("a = [ 3, 'x', [1], {k = 1}, 1.5, # note\n  2,\n]\n");
    const Value& array = at(root, "a");
    ASSERT_EQ(array.elements.size(), 6u);
    EXPECT_EQ(array.elements[0].text, "3");
    EXPECT_EQ(array.elements[1].kind, Kind::string);
    EXPECT_EQ(array.elements[2].kind, Kind::array);
    EXPECT_EQ(array.elements[3].kind, Kind::table);
    EXPECT_EQ(array.elements[4].kind, Kind::floating);
    EXPECT_EQ(array.elements[5].text, "2");
}

TEST(TomlDocument, big_integers_are_kept_for_conversion_later) {
    // The first number is 2^64 - 1, too large for a signed 64-bit integer, and the second is far
    // larger still. Parsing only classifies them and keeps the digits, so a range check belongs to
    // the conversion.
    const Value root = parse_ok("u = 18446744073709551615\nhuge = 9999999999999999999999999999999999999999999\n");
    EXPECT_EQ(at(root, "u").text, "18446744073709551615");
    EXPECT_EQ(at(root, "huge").kind, Kind::integer);
}

// The definitions TOML refuses, with the bytes the message points at.
TEST(TomlDocument, keys_and_tables_defined_twice_are_refused) {
    struct Case {
        std::string text;
        std::string message;
        std::string at;  // the text of the error's span
    };
    // The wording tells apart a table "created" by a header, as a mere step on the way to a deeper
    // one, and a table "defined" by a header of its own. The span follows the fault: the whole
    // header when its own table clashes, but a single segment when a parent on the path or a part
    // of a dotted key does. In "a.b = 1, a.b = 2" on two lines, that is the second b.
    const std::vector<Case> cases = {
        {"a = 1\na = 2\n", "duplicate key `a`", "a"},
        {"a = 1\n\"a\" = 2\n", "duplicate key `a`", "\"a\""},
        {"t = {x = 1, x = 2}\n", "duplicate key `x`", "x"},
        {"a.b = 1\na.b = 2\n", "duplicate key `a.b`", "b"},
        {"a.b = 1\na = 2\n", "duplicate key `a`", "a"},
        {"[a]\n[a]\n", "table `a` is defined twice", "[a]"},
        {"[a.b]\n[a]\n[a]\n", "table `a` is defined twice", "[a]"},
        {"[a]\nb.c = 1\n[a.b]\n", "cannot define table `a.b`: it is already a table defined by dotted keys", "[a.b]"},
        {"[a.b.c]\n[a]\nb.c.d = 1\n", "cannot add `b.c.d`: `b` is a table created by a header", "b"},
        {"[a.b]\n[a]\nb.x = 1\n", "cannot add `b.x`: `b` is a table defined by a header", "b"},
        {"a = {}\n[a]\n", "cannot define table `a`: it is already an inline table", "[a]"},
        {"a = {b = 1}\na.c = 2\n", "cannot add `a.c`: `a` is an inline table", "a"},
        {"a = {b = 1}\n[a.c]\n", "cannot define table `a.c`: `a` is an inline table", "a"},
        {"a = {b = {c = 1}, b.d = 2}\n", "cannot add `b.d`: `b` is an inline table", "b"},
        {"a = []\n[[a]]\n", "cannot add an element to `a`: it is an array", "[[a]]"},
        {"a = [{}]\n[a.b]\n", "cannot define table `a.b`: `a` is an array", "a"},
        {"[[a]]\n[a]\n", "cannot define table `a`: it is already an array of tables", "[a]"},
        {"[a]\n[[a]]\n", "cannot add an element to `a`: it is a table defined by a header", "[[a]]"},
        {"[[a.b]]\n[[a]]\n", "cannot add an element to `a`: it is a table created by a header", "[[a]]"},
        {"[[a]]\n[a]\nb.y = 2\n", "cannot define table `a`: it is already an array of tables", "[a]"},
        {"[[a.b]]\n[a]\nb.y = 2\n", "cannot add `b.y`: `b` is an array of tables", "b"},
        {"a = 1\n[a.b]\n", "cannot define table `a.b`: `a` is an integer", "a"},
        {"a = 'x'\n[a]\n", "cannot define table `a`: it is already a string", "[a]"},
        {"\"a.b\" = 1\n\"a.b\" = 2\n", "duplicate key `\"a.b\"`", "\"a.b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto document = parse_document(c.text);
        ASSERT_FALSE(document.has_value());
        EXPECT_EQ(document.error().message, c.message);
        ASSERT_TRUE(document.error().span.has_value());
        const ByteSpan span = *document.error().span;
        // The fault is the last occurrence of the pointed text.
        EXPECT_EQ(slice(c.text, span), c.at);
        // Equal text is not enough, since the first definition often reads the same. For
        // "[a]\n[a]\n" the span must start at 4, not 0.
        EXPECT_EQ(span.start, c.text.rfind(c.at)) << "points at an earlier occurrence";
    }
}

TEST(TomlDocument, tables_may_be_extended_where_toml_allows_it) {
    // These are the neighbours of refused cases above. [fruit.apple.texture] adds a new table
    // below a dotted one, whereas a header naming the dotted table itself is refused; and c.d
    // under [a] makes a new table c instead of reopening one that a header made.
    const Value root = parse_ok(
        "[x.y.z]\n[x]\nw = 1\n"                                             // a super-table defined afterwards
        "[fruit]\napple.color = 'red'\n[fruit.apple.texture]\n"             // a sub-table under a dotted table
        "[[songs]]\n[songs.meta]\nn = 1\n[[songs]]\n[songs.meta]\nn = 2\n"  // one sub-table per element
        "[a.b]\n[a]\nc.d = 1\n");
    EXPECT_EQ(keys_of(at(root, "x")), (std::vector<std::string>{"w", "y"}));
    EXPECT_EQ(keys_of(at(root, "fruit.apple")), (std::vector<std::string>{"color", "texture"}));
    const Value& songs = at(root, "songs");
    ASSERT_EQ(songs.elements.size(), 2u);
    // A header path through an array of tables continues in its latest element, so the second
    // [songs.meta] is no duplicate and its n is 2.
    EXPECT_EQ(at(songs.elements[1], "meta.n").text, "2");
    EXPECT_EQ(at(root, "a.c.d").text, "1");
}

std::string repeated(std::string_view piece, std::size_t count) {
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) out += piece;
    return out;
}

std::string nested_arrays(std::size_t depth) {
    return "a = " + repeated("[", depth) + "1" + repeated("]", depth) + "\n";
}
// The innermost {} counts as a level, so depth - 1 wrappers go around it: depth 3 gives {b = {b =
// {}}}. The depth must be at least 1, because the unsigned subtraction would wrap at 0. The same
// holds for header.
std::string nested_inline_tables(std::size_t depth) {
    return "a = " + repeated("{b = ", depth - 1) + "{}" + repeated("}", depth - 1) + "\n";
}
// Counts the tables the key creates and not its segments: 2 gives k.k.v, where v is the value.
std::string dotted_key(std::size_t tables) { return repeated("k.", tables) + "v = 1\n"; }
std::string header(std::size_t tables) { return "[" + repeated("k.", tables - 1) + "k]\n"; }
// One repeated piece opens an array and a table, two levels, so an odd depth is rounded down.
std::string mixed(std::size_t depth) {
    return "a = " + repeated("[{b=", depth / 2) + "1" + repeated("}]", depth / 2) + "\n";
}

TEST(TomlDocument, nesting_is_capped_at_128_levels) {
    struct Case {
        std::string name;
        std::string (*make)(std::size_t);
    };
    const std::vector<Case> cases = {
        {"arrays", nested_arrays}, {"inline tables", nested_inline_tables}, {"dotted key", dotted_key},
        {"header", header},        {"arrays of inline tables", mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(parse_document(c.make(128)).has_value());
        // 130 and not 129, because mixed(129) builds only 64 pairs, which is 128 levels and
        // allowed.
        const auto too_deep = parse_document(c.make(130));
        ASSERT_FALSE(too_deep.has_value());
        EXPECT_EQ(too_deep.error().message, "nesting deeper than 128 levels");
        // A hostile document is refused without exhausting the stack.
        const auto hostile = parse_document(c.make(100'000));
        ASSERT_FALSE(hostile.has_value());
        EXPECT_EQ(hostile.error().message, "nesting deeper than 128 levels");
    }
    // The 129th level is the first refused.
    EXPECT_FALSE(parse_document(nested_arrays(129)).has_value());
    EXPECT_FALSE(parse_document(header(129)).has_value());
    // Levels of a header and of a dotted key below it add up. Here the header makes 128 tables and
    // k.v one more, 129 in total; the next line starts from 127 and lands exactly on the limit.
    EXPECT_FALSE(parse_document("[" + repeated("k.", 127) + "k]\n" + dotted_key(1)).has_value());
    EXPECT_TRUE(parse_document("[" + repeated("k.", 126) + "k]\n" + dotted_key(1)).has_value());
}

TEST(TomlDocument, a_leading_byte_order_mark_is_skipped_and_spans_count_it) {
    const std::string text = "\xEF\xBB\xBFkey = 1\n";
    const Value root = parse_ok(text);
    // The mark takes three bytes, so the key starts at offset 3; spans index the text as given,
    // not a stripped copy.
    EXPECT_EQ(root.find("key")->key_span, (ByteSpan{3, 6}));
    EXPECT_EQ(slice(text, at(root, "key").span), "1");
    // Only one mark, at the very start, is skipped. A later one, or a second one right behind the
    // first, is refused.
    EXPECT_FALSE(parse_document("key = 1\n\xEF\xBB\xBF").has_value());
    EXPECT_FALSE(parse_document("\xEF\xBB\xBF\xEF\xBB\xBFkey = 1\n").has_value());
}

TEST(TomlDocument, text_that_is_not_utf8_is_refused_at_the_bad_byte) {
    struct Case {
        std::string text;
        std::size_t bad;
        std::string_view byte;
    };
    // The offset is that of the first byte of the bad sequence, even when the fault shows only in
    // a later byte or at the end of the text: ED A0 80 would encode a surrogate, and E2 82 is cut
    // off before its third byte.
    const std::vector<Case> cases = {
        {"a = \"\xFF\"\n", 5, "FF"},
        {"# \xC0\xAF overlong\n", 2, "C0"},
        {"a = 'surrogate \xED\xA0\x80'\n", 15, "ED"},
        {"a = 1 # cut \xE2\x82", 12, "E2"},
        {"ticker_text = \"Caf\xE9 au lait\"\n", 18, "E9"},  // an editor set to Latin-1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto document = parse_document(c.text);
        ASSERT_FALSE(document.has_value());
        EXPECT_EQ(document.error().message, "byte 0x" + std::string(c.byte) + " is not valid UTF-8: save the file as UTF-8");
        ASSERT_TRUE(document.error().span.has_value());
        EXPECT_EQ(document.error().span->start, c.bad);
    }
}

// A file saved as "Unicode" is named for what it is, without a quote of its first line (which would be
// mostly NUL escapes); a NUL later in a text is a control character like any other.
TEST(TomlDocument, a_utf16_text_is_named_as_such) {
    using namespace std::string_literals;
    // The first two texts start with a byte order mark, little-endian and then big-endian; the
    // other two have none and must be recognised by their NUL bytes. The s suffix keeps those NULs
    // in the string. In \0001 the octal escape ends after three digits, leaving a NUL followed by
    // the digit 1.
    for (const std::string& text : {"\xFF\xFEk\0=\0"s, "\xFE\xFF\0k\0="s, "k\0 \0=\0 \0001\0"s, "\0k\0 \0=\0 \0001"s}) {
        SCOPED_TRACE(escape_control_characters(text));
        const auto document = parse_document(text);
        ASSERT_FALSE(document.has_value());
        EXPECT_EQ(document.error().message, utf16_text_message);
        EXPECT_FALSE(document.error().span.has_value());
        EXPECT_EQ(document.error().display(), std::string(utf16_text_message) + "\n");
    }
    const auto late_nul = parse_document("k = 1\n\0"s);
    ASSERT_FALSE(late_nul.has_value());
    EXPECT_EQ(late_nul.error().message.find("UTF-16"), std::string::npos);
}

TEST(TomlDocument, control_characters_are_refused_where_toml_refuses_them) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // The first text passes its length, 10, because a std::string built from the bare literal
    // would stop at the NUL. A carriage return is accepted only as part of CRLF, even inside a
    // multi-line string, and tab is the one raw control character allowed in strings and comments.
    const std::vector<Case> cases = {
        {std::string("a = \"x\0y\"\n", 10), false},
        {"a = \"x\x7Fy\"\n", false},
        {"a = 'x\x1Fy'\n", false},
        {"a = \"\"\"x\x08y\"\"\"\n", false},
        {"a = 1 # x\x7F\n", false},
        {"a = 1\rb = 2\n", false},
        {"a = 1 # x\r\n", true},
        {"a = \"\"\"x\ry\"\"\"\n", false},
        {"a = \"\\u0000\"\n", true},  // escaped, it is allowed
        {"a = 'tab\there'\n", true},
        {"\ta\t=\t1\t#\tok\t\n", true},
        {"a = 1\r\n[t]\r\nb = 2\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto document = parse_document(c.text);
        // The conditional matters: error() may be read only when parsing failed.
        EXPECT_EQ(document.has_value(), c.accepted) << (document ? "" : document.error().message);
        if (!document) {
            EXPECT_TRUE(document.error().span.has_value());
        }
    }
}

TEST(TomlDocument, malformed_text_is_refused_with_a_span_at_the_fault) {
    struct Case {
        std::string text;
        std::string message;
        std::size_t at;
    };
    const std::vector<Case> cases = {
        {"a = \n", "expected a value, found a line break", 4},
        {"a = 1 b = 2\n", "expected a line break after a value, found `b`", 6},
        {"a 1\n", "expected `=` after the key `a`, found `1`", 2},
        {"[a\n", "expected `]` to close the table header, found a line break", 2},
        {"a = 01\n", "invalid number `01`", 4},
        {"a = 2023-02-29\n", "invalid date-time `2023-02-29`", 4},
        {"a = \"\\q\"\n", "invalid escape sequence `\\q`", 5},
        {"a = \"open\n", "line break in a single-line string: missing closing `\"`", 9},
        {"a = [1, 2\n", "unterminated array: missing `]`", 4},
        {"a = {b = 1,}\n", "an inline table cannot end with a comma", 11},
        {"a = {b = 1\n}\n", "an inline table must be written on one line", 10},
        {"x = \"\\uD800\"\n", "escape `\\uD800` is not a Unicode scalar value", 5},
        // Text echoed in a message stays on one line and short.
        {"\"a\\nb\" = 1\n\"a\\nb\" = 2\n", "duplicate key `\"a\\u000Ab\"`", 11},
        {"a = " + std::string(100, '1') + "x\n", "invalid number `" + std::string(60, '1') + "...`", 4},
        {std::string(70, 'k') + " 1\n", "expected `=` after the key `" + std::string(60, 'k') + "...`, found `1`", 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto document = parse_document(c.text);
        ASSERT_FALSE(document.has_value());
        EXPECT_EQ(document.error().message, c.message);
        ASSERT_TRUE(document.error().span.has_value());
        EXPECT_EQ(document.error().span->start, c.at);
        // The parser reports a position only; the error carries no quoted source at this stage.
        EXPECT_FALSE(document.error().quoted.has_value());
    }
}

TEST(TomlDocument, an_empty_document_is_an_empty_table) {
    // The loop variable is a std::string by value, since the list holds plain literals that have
    // to be converted.
    for (const std::string text : {"", "\n\n", "# only a comment", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(text);
        const Value root = parse_ok(text);
        EXPECT_EQ(root.kind, Kind::table);
        EXPECT_TRUE(root.entries.empty());
    }
}

}  // namespace
}  // namespace merovan::toml
