#include "panels/board_contents.hpp"

#include "text/bidi_text.hpp"
#include "text/text_digest.hpp"

#include <algorithm>

namespace merovan {
namespace {

// The board's titles and messages are a few dozen texts; a day's new ones (the countdown changes
// every second while it runs) start the list again rather than let it grow.
constexpr std::size_t kept_texts = 64;

}  // namespace

std::string_view BoardContents::shaped(std::string_view text) {
    if (!contains_hebrew_letter(text)) return text;
    const std::uint64_t digest = text_digest(text);
    const auto kept = std::find_if(shaped_.begin(), shaped_.end(), [&](const Shaped& s) { return s.digest == digest; });
    if (kept != shaped_.end()) return kept->text;
    if (shaped_.size() >= kept_texts) shaped_.clear();
    shaped_.push_back({digest, shape_bidi_text(text)});
    return shaped_.back().text;
}

}  // namespace merovan
