/*
 * Checks trimming, the blank test and the property they rest on against Unicode's White_Space set,
 * not just the ASCII spaces. Characters that merely look empty, such as U+200B, have to survive.
 */
#include "common/white_space.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(WhiteSpace, trims_unicode_white_space_at_both_ends) {
    struct Case {
        std::string_view input;
        std::string_view trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {" \t\r\n value \n", "value"},
        {"\xC2\xA0value\xE3\x80\x80", "value"},                      // NBSP and U+3000 are white space
        {"\xE2\x80\x8Bvalue", "\xE2\x80\x8Bvalue"},                  // U+200B is not
        {"\xEF\xBB\xBFvalue", "\xEF\xBB\xBFvalue"},                  // U+FEFF is not
        {"\xE2\x80\x83 inner  space \xE2\x80\xA8", "inner  space"},  // U+2003, U+2028
        {"\xC2\x85x\xE1\x9A\x80", "x"},                              // U+0085, U+1680
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
        EXPECT_EQ(trim(c.input), c.trimmed);
    }
}

TEST(WhiteSpace, blank_means_empty_after_trimming) {
    EXPECT_TRUE(is_blank(""));
    EXPECT_TRUE(is_blank(" \xC2\xA0\t"));
    // Invisible is not blank: trimming leaves U+200B in place, so something remains.
    EXPECT_FALSE(is_blank("\xE2\x80\x8B"));
}

TEST(WhiteSpace, white_space_property_table) {
    for (char32_t cp : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F,
                        0x205F, 0x3000})
        EXPECT_TRUE(is_unicode_white_space(cp)) << std::hex << static_cast<unsigned>(cp);
    // Several of these sit right beside members of the set: 0x08 and 0x0E enclose the run 0x09 to
    // 0x0D, and U+200B follows U+200A.
    for (char32_t cp : {0x08, 0x0E, 0x1C, 0x180E, 0x200B, 0x200C, 0x2060, 0xFEFF, 0x61})
        EXPECT_FALSE(is_unicode_white_space(cp)) << std::hex << static_cast<unsigned>(cp);
}

// Both outer spaces go, but the bad byte counts as content and is returned unchanged.
TEST(WhiteSpace, ill_formed_bytes_stop_trimming) { EXPECT_EQ(trim(" \xFF "), "\xFF"); }

}  // namespace
}  // namespace merovan
