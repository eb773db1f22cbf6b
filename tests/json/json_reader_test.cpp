/*
 * Pins down how `parse_json_value` behaves: which texts it accepts, the wording and position of
 * its errors, the types its values take, and its limits on depth and size. A directory of
 * JSONTestSuite files covers the grammar, with a table stating the outcome wherever the standard
 * leaves a choice. The other tests use short literals, and those expecting a refusal mostly go
 * through `read_failure`, which hands back the message for comparison. The reader returns either a
 * value or an error text, so tests check which one they hold before using it.
 */
#include "json/json_reader.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace merovan {
namespace {

using nlohmann::json;

// 1 GiB, far above the size of the texts built here, so the size limit stays out of the way in
// tests about something else.
constexpr std::size_t no_cap = std::size_t{1} << 30;

// If the text is accepted after all, this records a failure and returns an empty string, so the
// caller's comparison fails too instead of reading an error that does not exist.
std::string read_failure(std::string_view text, std::size_t cap = no_cap) {
    auto value = parse_json_value(text, cap);
    EXPECT_FALSE(value.has_value()) << text;
    return value ? std::string() : value.error();
}

// [SECTION] JSONTestSuite

std::filesystem::path suite_dir() { return testing::test_data_dir() / "json-test-suite" / "test_parsing"; }

// Binary mode keeps line endings and ill-formed bytes as they are on disk, which the suite depends
// on. A file that does not open reads as an empty text.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What this reader does with the cases the JSON grammar leaves to the parser (true: accepted).
const std::map<std::string, bool> implementation_choices = {
    // Numbers: an integer beyond 64 bits reads as the nearest double; an exponent that underflows
    // reads as zero; one that overflows a double is refused ("number out of range").
    {"i_number_double_huge_neg_exp.json", true},
    {"i_number_huge_exp.json", false},
    {"i_number_neg_int_huge_exp.json", false},
    {"i_number_pos_double_huge_exp.json", false},
    {"i_number_real_neg_overflow.json", false},
    {"i_number_real_pos_overflow.json", false},
    {"i_number_real_underflow.json", true},
    {"i_number_too_big_neg_int.json", true},
    {"i_number_too_big_pos_int.json", true},
    {"i_number_very_big_negative_int.json", true},
    // Strings must be UTF-8 and escapes must name scalar values: every lone or reversed surrogate,
    // every ill-formed, overlong or out-of-range byte sequence, and UTF-16 text are refused.
    {"i_object_key_lone_2nd_surrogate.json", false},
    {"i_string_1st_surrogate_but_2nd_missing.json", false},
    {"i_string_1st_valid_surrogate_2nd_invalid.json", false},
    {"i_string_UTF-16LE_with_BOM.json", false},
    {"i_string_UTF-8_invalid_sequence.json", false},
    {"i_string_UTF8_surrogate_U+D800.json", false},
    {"i_string_incomplete_surrogate_and_escape_valid.json", false},
    {"i_string_incomplete_surrogate_pair.json", false},
    {"i_string_incomplete_surrogates_escape_valid.json", false},
    {"i_string_invalid_lonely_surrogate.json", false},
    {"i_string_invalid_surrogate.json", false},
    {"i_string_invalid_utf-8.json", false},
    {"i_string_inverted_surrogates_U+1D11E.json", false},
    {"i_string_iso_latin_1.json", false},
    {"i_string_lone_second_surrogate.json", false},
    {"i_string_lone_utf8_continuation_byte.json", false},
    {"i_string_not_in_unicode_range.json", false},
    {"i_string_overlong_sequence_2_bytes.json", false},
    {"i_string_overlong_sequence_6_bytes.json", false},
    {"i_string_overlong_sequence_6_bytes_null.json", false},
    {"i_string_truncated-utf-8.json", false},
    {"i_string_utf16BE_no_BOM.json", false},
    {"i_string_utf16LE_no_BOM.json", false},
    // Nesting stops at 128 arrays and objects; a byte-order mark is not white space.
    {"i_structure_500_nested_arrays.json", false},
    {"i_structure_UTF-8_BOM_empty_object.json", false},
};

// The prefix of a file name gives the verdict: y_ must be accepted, n_ must be refused, and
// anything else is looked up in `implementation_choices`.
TEST(JsonReader, follows_every_case_of_the_json_test_suite) {
    std::map<char, int> counted;
    std::set<std::string> choices_met;
    for (const auto& entry : std::filesystem::directory_iterator(suite_dir())) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const auto result = parse_json_value(file_bytes(entry.path()), no_cap);
        ++counted[name[0]];
        if (name.starts_with("y_")) {
            // GoogleTest evaluates the streamed text only when the check fails, so error() is not
            // read from a result that holds a value.
            EXPECT_TRUE(result.has_value()) << result.error();
        } else if (name.starts_with("n_")) {
            EXPECT_FALSE(result.has_value());
        } else {
            const auto choice = implementation_choices.find(name);
            // This must be an ASSERT, because `choice` is dereferenced below. It ends the whole
            // test, so files not yet visited are not tried.
            ASSERT_NE(choice, implementation_choices.end()) << "no choice stated";
            choices_met.insert(name);
            EXPECT_EQ(result.has_value(), choice->second) << (result ? "" : result.error());
        }
    }
    // The totals guard against an absent or partly copied suite, which would otherwise pass with
    // few cases or none. They have to change whenever the suite's files do.
    EXPECT_EQ(counted['y'], 95);
    EXPECT_EQ(counted['n'], 188);
    // Only names found in the table are inserted, so equal sizes mean that every stated choice was
    // met by a file.
    EXPECT_EQ(choices_met.size(), implementation_choices.size());
}

// [SECTION] Messages and positions

TEST(JsonReader, names_each_fault_with_its_line_and_column) {
    // Lines count from 1 and columns are the bytes read so far on the line, so an empty text fails
    // at column 0 and a newline starts the count again. Some faults are placed at the byte that
    // reveals them: in "[1,]" that is the bracket at 4, not the comma at 3. A number out of range
    // is placed at its last digit, and a text that ends early at its last byte.
    const struct {
        std::string_view text;
        std::string_view message;
    } cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"  \n ", "EOF while parsing a value at line 2 column 1"},
        {"{} x", "trailing characters at line 1 column 4"},
        {"[1]\n\n  [2]", "trailing characters at line 3 column 3"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {"{\"a\":1,}", "trailing comma at line 1 column 8"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
        {"{\"a\" 1}", "expected `:` at line 1 column 6"},
        {"{1:1}", "key must be a string at line 1 column 2"},
        {"[tru]", "expected ident at line 1 column 5"},
        {"[01]", "invalid number at line 1 column 3"},
        {"[1e400]", "number out of range at line 1 column 6"},
        {"[\"a\tb\"]", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 4"},
        {"[\"\\x\"]", "invalid escape at line 1 column 4"},
        {"[\"\\uDC00\"]", "lone trailing surrogate in hex escape at line 1 column 8"},
        {"[\"\\uD800x\"]", "lone leading surrogate in hex escape at line 1 column 9"},
        {"[\"\xC3\x28\"]", "invalid unicode code point at line 1 column 3"},
        {"[\"abc", "EOF while parsing a string at line 1 column 5"},
        {"[1,", "EOF while parsing a value at line 1 column 3"},
        {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
        {"[1", "EOF while parsing a list at line 1 column 2"},
        {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
        {"[1] // note", "trailing characters at line 1 column 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_failure(c.text), c.message);
    }
}

// The bracket and quote are bytes 1 and 2, the letters 3 to 10, then quote, bracket and space up
// to 13. Counting characters instead would give column 10.
TEST(JsonReader, counts_columns_in_bytes_after_a_multibyte_string) {
    // "שלום" is eight bytes; the stray brace is the 14th byte of the line.
    EXPECT_EQ(read_failure("[\"שלום\"] }"), "trailing characters at line 1 column 14");
}

// [SECTION] Values

TEST(JsonReader, keeps_integers_and_doubles_apart_as_they_are_written) {
    // The values sit on either side of each limit: 2^64 - 1 is the largest unsigned integer and
    // -2^63 the smallest signed one, and one step beyond either turns into a double.
    const auto value = parse_json_value(
        R"([0, 18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809,
            -0, 30.0, 1e2, 1e-400, -1])",
        no_cap);
    ASSERT_TRUE(value) << value.error();
    const json& v = *value;
    EXPECT_TRUE(v[0].is_number_unsigned());
    EXPECT_EQ(v[1].get<std::uint64_t>(), 18446744073709551615u);
    EXPECT_TRUE(v[2].is_number_float());
    EXPECT_EQ(v[2].get<double>(), 18446744073709551616.0);
    // nlohmann's is_number_integer() is also true for unsigned numbers, so the second half is what
    // shows that the value is stored as signed.
    EXPECT_TRUE(v[3].is_number_integer() && !v[3].is_number_unsigned());
    EXPECT_EQ(v[3].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(v[4].is_number_float());
    // An integer cannot hold a negative zero, so -0 has to become a double to keep its sign. The
    // sign needs signbit, since -0.0 compares equal to 0.0.
    EXPECT_TRUE(v[5].is_number_float());
    EXPECT_TRUE(std::signbit(v[5].get<double>()));
    // A fraction or an exponent makes a number a double even when its value is whole, as with 30.0
    // and 1e2.
    EXPECT_TRUE(v[6].is_number_float());
    EXPECT_TRUE(v[7].is_number_float());
    // 1e-400 is smaller than the smallest positive double, about 4.9e-324, so it reads as zero and
    // is not an error.
    EXPECT_EQ(v[8].get<double>(), 0.0);
    EXPECT_EQ(v[9].get<std::int64_t>(), -1);
}

TEST(JsonReader, decodes_escapes_and_surrogate_pairs) {
    // The raw string passes the backslashes on untouched, so it is the reader and not the C++
    // compiler that decodes the escapes.
    const auto value = parse_json_value(R"(["\"\\\/\b\f\n\r\t", "\u00e9\u05E9", "\uD834\uDD1E", "\u0000"])", no_cap);
    ASSERT_TRUE(value) << value.error();
    EXPECT_EQ((*value)[0], "\"\\/\b\f\n\r\t");
    EXPECT_EQ((*value)[1], "é\u05E9");
    // The pair D834 DD1E joins to 0x10000 + (0x34 << 10) + 0x11E = 0x1D11E, one character of four
    // UTF-8 bytes. Encoding each half by itself would give six bytes of ill-formed text.
    EXPECT_EQ((*value)[2], "\xF0\x9D\x84\x9E");
    // Built with a count because a plain "\0" literal would compare as an empty string.
    EXPECT_EQ((*value)[3], std::string(1, '\0'));
}

// The repeats are tried at the top level and inside a nested object, where the later value also
// has another type: the number 1 gives way to the array [2].
TEST(JsonReader, keeps_the_last_of_a_repeated_member_in_a_generic_value) {
    const auto value = parse_json_value(R"({"a": 1, "b": {"x": 1, "x": [2]}, "a": 3})", no_cap);
    ASSERT_TRUE(value) << value.error();
    EXPECT_EQ(*value, json::parse(R"({"a": 3, "b": {"x": [2]}})"));
}

// [SECTION] Limits

std::string nested(std::size_t depth, std::string_view open, std::string_view inner, std::string_view close) {
    std::string text;
    // Reserving first avoids repeated growth for the deep texts: 100,000 levels of {"k": with
    // their closing braces take 600,000 bytes plus the inner value.
    text.reserve(depth * (open.size() + close.size()) + inner.size());
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += inner;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

// Only open containers count, so a number inside 128 arrays is still read. In the mixed case each
// repeat is six bytes and two levels: 64 repeats make 128 levels in 384 bytes, and the next byte
// opens the 129th.
TEST(JsonReader, reads_128_levels_and_refuses_the_129th) {
    EXPECT_TRUE(parse_json_value(nested(128, "[", "1", "]"), no_cap).has_value());
    EXPECT_TRUE(parse_json_value(nested(128, "{\"a\":", "1", "}"), no_cap).has_value());
    EXPECT_EQ(read_failure(nested(129, "[", "1", "]")), "recursion limit exceeded at line 1 column 129");
    // Objects and arrays count alike: the 129th container is the `{` at byte 385.
    EXPECT_EQ(read_failure(nested(65, "{\"a\":[", "1", "]}")), "recursion limit exceeded at line 1 column 385");
}

TEST(JsonReader, refuses_a_document_100000_levels_deep_without_exhausting_the_stack) {
    for (const auto& text : {nested(100'000, "[", "", "]"), nested(100'000, "{\"k\":", "null", "}"),
                             nested(100'000, "[{\"k\":", "0", "}]")}) {
        // Only the start of the message is compared, because the column depends on how many bytes
        // a level takes: 129 for plain arrays, 641 for the objects and 385 for the mixed text.
        const std::string message = read_failure(text);
        EXPECT_TRUE(message.starts_with("recursion limit exceeded at line 1 column ")) << message;
    }
}

TEST(JsonReader, refuses_a_text_over_the_cap_before_reading_it) {
    // One bracket, 1000 spaces and "1]" make 1003 bytes. A cap equal to the length is accepted and
    // one byte less is refused. The leading "x" in the last check would be a syntax error at
    // column 1, so getting the size message shows that the length is checked first.
    const std::string text = "[" + std::string(1000, ' ') + "1]";
    EXPECT_TRUE(parse_json_value(text, text.size()).has_value());
    EXPECT_EQ(read_failure(text, text.size() - 1), "JSON text of 1003 bytes is over the limit of 1002 bytes");
    // Not even the first byte is looked at.
    EXPECT_EQ(read_failure("x" + text, text.size()), "JSON text of 1004 bytes is over the limit of 1003 bytes");
}

}  // namespace
}  // namespace merovan
