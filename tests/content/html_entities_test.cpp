#include "content/html_entities.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(HtmlEntities, decodes_the_eight_entities_in_their_order) {
    struct Case {
        std::string_view input;
        std::string_view expected;
    };
    const Case cases[] = {
        {"a&nbsp;b", "a b"},
        {"Tom &amp; Jerry", "Tom & Jerry"},
        {"&quot;x&quot; &#39;y&#39;", "\"x\" 'y'"},
        {"&lt;b&gt;", "<b>"},
        {"1&ndash;2&mdash;3", "1\u20132\u20143"},
        // Each step works on the result of the one before: "&amp;" is decoded before "&lt;" ...
        {"&amp;lt;", "<"},
        // ... but after "&nbsp;", so an escaped "&nbsp;" stays an entity.
        {"&amp;nbsp;", "&nbsp;"},
        // One level only: an ampersand escaped twice keeps one escape.
        {"&amp;amp;", "&amp;"},
        {"&copy; &#160; &AMP;", "&copy; &#160; &AMP;"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(decode_html_entities(c.input), c.expected);
    }
}

}  // namespace
}  // namespace merovan
