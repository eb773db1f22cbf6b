#pragma once
// How much of a text a panel shows. Wrapping, shaping and measuring cost time in proportion to the
// text, so an outside text (a day file of 4 MiB, a reply, a program's error output) is cut to its
// first 64 KiB before any of that work, and before the check a frame makes of whether its text
// changed:
//
//   text                      shown
//   at most 64 KiB            the text
//   longer                    its first 64 KiB (cut on a UTF-8 character boundary) less the blanks
//                             at its end, then an ellipsis (U+2026) that says the text goes on
//
// The self-scrolling and HTML texts are also trimmed; the cut comes before the trimming, so no
// step looks at more than 64 KiB and a frame costs the same for a text of 64 MiB as for one of
// 64 KiB. (A text that starts with more than 64 KiB of blanks shows the ellipsis alone.)

#include "text/text_block.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace merovan {

/// Bytes of a text a panel lays out at most.
inline constexpr std::size_t panel_text_limit = 64 * 1024;

/// The ellipsis that marks a cut text.
inline constexpr std::string_view panel_text_ellipsis = "\u2026";

/// The part of a text a panel shows (a view into the text).
struct PanelText {
    std::string_view head;  // at most panel_text_limit bytes
    bool cut = false;       // the text went on past the limit: the ellipsis follows the head

    /// True when nothing is shown.
    bool empty() const { return head.empty() && !cut; }
};

/// The longest start of `text` of at most `limit` bytes that ends on a UTF-8 character boundary.
std::string_view text_start_within(std::string_view text, std::size_t limit);

/// What a panel shows of `text` (table above). Looks at no more than panel_text_limit bytes.
PanelText panel_text(std::string_view text);

/// The same for a text that is trimmed: the cut, then the trimming.
PanelText trimmed_panel_text(std::string_view text);

/// The shown text: the head, and the ellipsis when the text was cut.
std::string shown_text(const PanelText& text);

/// text_digest of shown_text(text), computed without building it.
std::uint64_t shown_text_digest(const PanelText& text);

/// A rich text cut at the limit the same way, without trimming (which would drop its paragraph
/// breaks): its bytes up to the limit with their sections, blanks before the cut dropped, and the
/// ellipsis in the style of the last kept section.
RichText cut_rich_text(const RichText& text);

}  // namespace merovan
