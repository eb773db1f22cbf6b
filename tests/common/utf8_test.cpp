/*
 * Pins strict UTF-8 handling: which byte sequences are valid, how text converts to code points and
 * back, and what stands in for input that has no valid form. Offsets and lengths count bytes, not
 * code points.
 */
#include "common/utf8.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(Utf8, valid_and_invalid_sequences) {
    struct Case {
        std::string_view bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", true},  // Hebrew
        {"\xF0\x9F\x95\x8E", true},                  // U+1F54E
        {"\xF4\x8F\xBF\xBF", true},                  // U+10FFFF
        {"\xC0\xAF", false},                         // overlong "/"
        {"\xE0\x80\xAF", false},                     // overlong
        {"\xED\xA0\x80", false},                     // surrogate U+D800
        {"\xF4\x90\x80\x80", false},                 // above U+10FFFF
        {"\xD7", false},                             // truncated
        {"abc\x80", false},                          // lone continuation
        {"\xFF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid);
    }
    // Two bytes for "ab" and two for U+05E9 put the bad 0xFF at offset 4.
    EXPECT_EQ(first_invalid_utf8("ab\xD7\xA9\xFF"), 4u);
}

TEST(Utf8, decodes_and_encodes_round_trip) {
    // The code points take 1, 2, 3, 4 and 4 bytes, so each encoded length occurs.
    const std::u32string cps = {U'a', 0x5E9, 0x20AC, 0x1F54E, 0x10FFFF};
    const std::string bytes = encode_utf8(cps);
    EXPECT_EQ(bytes, "a\xD7\xA9\xE2\x82\xAC\xF0\x9F\x95\x8E\xF4\x8F\xBF\xBF");
    EXPECT_EQ(decode_utf8(bytes), cps);
    EXPECT_EQ(count_code_points(bytes), 5u);
}

TEST(Utf8, ill_formed_bytes_decode_to_replacement_character) {
    // The literal is split because a hex escape would otherwise take the "b" as another digit.
    EXPECT_EQ(decode_utf8("a\xFF"
                          "b"),
              (std::u32string{U'a', 0xFFFD, U'b'}));
    std::string out;
    // A surrogate has no UTF-8 form, so U+FFFD is written.
    append_utf8(out, 0xD800);
    EXPECT_EQ(out, "\xEF\xBF\xBD");
}

TEST(Utf8, decodes_backwards_from_an_end) {
    const std::string text = "x\xD7\xA9";
    auto last = decode_utf8_before(text, text.size());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->code_point, 0x5E9u);
    EXPECT_EQ(last->length, 2u);
    // A continuation byte with no lead byte before it gives no result.
    EXPECT_FALSE(decode_utf8_before("\xA9", 1));
}

}  // namespace
}  // namespace merovan
