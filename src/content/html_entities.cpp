#include "content/html_entities.hpp"

#include <array>
#include <utility>

namespace merovan {
namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, pos)) {
        out.append(text, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    if (pos == 0) return;
    out.append(text, pos);
    text = std::move(out);
}

}  // namespace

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
    for (const auto& [entity, replacement] : entities) replace_all(out, entity, replacement);
    return out;
}

}  // namespace merovan
