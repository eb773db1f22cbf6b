#pragma once
// The Jewish History card's texts: the day's entries extracted from a saved day page of the outside
// content site (HTML, shown with its emphasis and links), and the owner's plain fallback text with
// the site's link and navigation lines filtered out.

#include <string>
#include <string_view>

namespace merovan {

/// The day's entries of a raw day page as HTML: "<b>header</b><br>body<br><br>" per entry, without
/// link and biography paragraphs, trimmed. Empty when the page has no Jewish History section or
/// the section has no entries.
std::string extract_jewish_history(std::string_view page);

/// "text and links for" (any letter case, any white space between the words) becomes "entries for".
std::string trim_jewish_history_text(std::string_view text);

/// The owner's fallback text without link, "Read a biography:" and "Read more:" lines. A text holding
/// two or more of the site's navigation labels is a copy of the page navigation: it gives the empty
/// text and a WARN line.
std::string filter_jewish_history_fallback(std::string_view text);

}  // namespace merovan
