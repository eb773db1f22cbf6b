#include "content/html_entities.hpp"

#include "content/text_pattern.hpp"

#include <array>
#include <utility>

namespace merovan {

std::string decode_html_entities(std::string_view text) {
    // The order matters: each step works on the result of the one before.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> entities{{
        {"&nbsp;", " "},
        {"&amp;", "&"},
        {"&quot;", "\""},
        {"&#39;", "'"},
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&ndash;", "\u2013"},
        {"&mdash;", "\u2014"},
    }};
    std::string out(text);
    for (const auto& [entity, replacement] : entities) detail::replace_all(out, entity, replacement);
    return out;
}

}  // namespace merovan
