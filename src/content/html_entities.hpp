#pragma once
// The few HTML entities that the board's HTML texts and the cleaned day pages decode. Nothing else
// is decoded: other entities stay as written.

#include <string>
#include <string_view>

namespace merovan {

/// The text with "&nbsp;", "&amp;", "&quot;", "&#39;", "&lt;", "&gt;", "&ndash;" and "&mdash;" replaced,
/// in this order, each everywhere in the result of the previous step (so "&amp;lt;" ends as "<").
std::string decode_html_entities(std::string_view text);

}  // namespace merovan
