/*
 * Checks percent encoding and decoding against tables of literal inputs and results. The first
 * test sends one string of punctuation, control and non-ASCII bytes through a list of encode sets,
 * so two rows differ just where their sets differ. The second decodes short texts, with whole and
 * broken escapes. The tests share no state.
 */
#include "net/percent_encoding.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

TEST(PercentEncoding, each_set_encodes_its_own_bytes) {
    // Every printable ASCII character but the letters and digits, a control, DEL and a non-ASCII letter.
    const std::string input = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\x01\x7F\xC3\xA9";
    struct Case {
        PercentEncodeSet set;
        std::string_view expected;
    };
    // Read each row against its neighbours: special_query adds only the apostrophe to query, and
    // form keeps * but escapes ~, while unreserved does the reverse. The percent sign itself stays
    // as it is up to userinfo and becomes %25 from component on.
    const Case cases[] = {
        {PercentEncodeSet::c0_control, " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~%01%7F%C3%A9"},
        {PercentEncodeSet::fragment, "%20!%22#$%&'()*+,-./:;%3C=%3E?@[\\]^_%60{|}~%01%7F%C3%A9"},
        {PercentEncodeSet::query, "%20!%22%23$%&'()*+,-./:;%3C=%3E?@[\\]^_`{|}~%01%7F%C3%A9"},
        {PercentEncodeSet::special_query, "%20!%22%23$%&%27()*+,-./:;%3C=%3E?@[\\]^_`{|}~%01%7F%C3%A9"},
        {PercentEncodeSet::path, "%20!%22%23$%&'()*+,-./:;%3C=%3E%3F@[\\]%5E_%60%7B|%7D~%01%7F%C3%A9"},
        {PercentEncodeSet::userinfo,
         "%20!%22%23$%&'()*+,-.%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E_%60%7B%7C%7D~%01%7F%C3%A9"},
        {PercentEncodeSet::component,
         "%20!%22%23%24%25%26'()*%2B%2C-.%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E_%60%7B%7C%7D~%01%7F%C3%A9"},
        {PercentEncodeSet::form,
         "%20%21%22%23%24%25%26%27%28%29*%2B%2C-.%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E_%60%7B%7C%7D%7E%01%7F%C3%A9"},
        {PercentEncodeSet::unreserved,
         "%20%21%22%23%24%25%26%27%28%29%2A%2B%2C-.%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E_%60%7B%7C%7D~%01%7F%C3%A9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.set));
        EXPECT_EQ(percent_encode(input, c.set), c.expected);
        EXPECT_EQ(percent_encode("AZaz09", c.set), "AZaz09");
    }
}

TEST(PercentEncoding, decodes_only_complete_escapes) {
    struct Case {
        std::string_view input;
        std::string_view expected;
    };
    // A percent sign without two hex digits after it is copied and scanning goes on at the next
    // character, so "%%41" gives "%" and then "A". The NUL row needs an explicit length, because a
    // plain literal would end at the NUL.
    const Case cases[] = {
        {"%41%62c", "Abc"},
        {"%c3%A9", "\xC3\xA9"},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%zz%4g", "%zz%4g"},
        {"%%41", "%A"},
        {"%00", std::string_view("\0", 1)},
        {"%FF", "\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(percent_decode(c.input), c.expected);
    }
}

}  // namespace
}  // namespace merovan
