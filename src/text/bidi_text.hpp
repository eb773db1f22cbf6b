#pragma once
// Right-to-left text for a painter that draws every text from left to right.
//
// A text with a Hebrew letter (U+0590..U+05FF, U+FB1D..U+FB4F) is turned into visual order with
// the Unicode bidirectional algorithm (FriBidi's low-level calls):
//   - every line (between line feeds, the empty one after a final line feed included) is its own
//     paragraph, whose direction comes from its first strong letter (none: left to right);
//   - the characters are reordered as one visual line (rules L1 and L2), with no flags: combining
//     marks are not moved behind their letters (rule L3 is left out on purpose), so a letter's
//     points come just before it in visual order, where the painter looks for them (it puts each
//     Hebrew point on the letter drawn next; the faces give points no advance);
//   - the twelve characters of the mirror table ( ) < > [ ] { } « » ‹ › are swapped for their
//     partner where they resolved to an odd level; nothing else is mirrored.
// Texts without a Hebrew letter come back as they are (Arabic alone does not start the shaping).
//
// Wrapped text is wrapped in logical order first and each row is reordered on its own slice of the
// paragraph's levels (text_block.hpp): shaping a paragraph and then wrapping it would stack its
// rows bottom to top.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// Which way a paragraph runs.
enum class ParagraphDirection : std::uint8_t {
    automatic,      // from its first strong letter (none: left to right)
    left_to_right,  // whatever letters it holds: an English text with Hebrew words in it
};

/// True for a code point of the Hebrew block or the Hebrew presentation forms.
constexpr bool is_hebrew_letter(char32_t c) { return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F); }

/// True when the text holds a Hebrew letter (stops at the first one).
bool contains_hebrew_letter(std::string_view text);

/// True when the text holds an ASCII letter (A-Z, a-z).
bool contains_ascii_letter(std::string_view text);

/// The character a mirrored bracket becomes at an odd level (itself when it is not in the table).
char32_t mirrored_bracket(char32_t c);

/// The visual-order form of a text (see above); every line feed stays where it was.
std::string shape_bidi_text(std::string_view text);

/// A text shaped once and kept while it does not change (titles, the ticker line): the digest of
/// the last text and its shaped form.
struct ShapedTextCache {
    std::uint64_t text_hash = 0;
    bool filled = false;
    std::string shaped;
};

/// The shaped form of `text`, shaped again only when the text changed since the last call.
std::string_view update_shaped_text(ShapedTextCache& cache, std::string_view text);

/// One paragraph (a line without line feeds) with its resolved bidirectional levels, reordered row
/// by row. The buffers are kept from one paragraph to the next.
class BidiParagraph {
public:
    /// Resolves the levels of `code_points` in `direction` (automatic: from the first strong letter).
    void resolve(std::u32string_view code_points, ParagraphDirection direction = ParagraphDirection::automatic);

    /// True when some character resolved to an odd (right-to-left) level.
    bool has_right_to_left() const { return has_right_to_left_; }

    /// True when the paragraph itself runs right to left.
    bool right_to_left() const { return right_to_left_; }

    /// The visual order of the characters [begin, end) as one line: their indices, left to right.
    /// Rows of a paragraph must be disjoint; each may be reordered once.
    void reorder_row(std::size_t begin, std::size_t end, std::vector<std::uint32_t>& order);

    /// The character at `index` as drawn: mirrored when it is at an odd level after its row was
    /// reordered.
    char32_t visual_char(std::size_t index) const;

private:
    std::u32string_view code_points_;
    std::vector<std::uint32_t> types_;     // FriBidiCharType
    std::vector<std::uint32_t> brackets_;  // FriBidiBracketType
    std::vector<std::int8_t> levels_;      // FriBidiLevel, L1 applied row by row
    std::vector<int> map_;                 // FriBidiStrIndex
    std::uint32_t base_direction_ = 0;     // FriBidiParType as resolved
    bool has_right_to_left_ = false;
    bool right_to_left_ = false;
};

}  // namespace merovan
