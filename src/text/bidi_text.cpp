/*
 * Turns logical-order text into left-to-right drawing order with FriBidi, one paragraph at a time.
 * resolve computes a paragraph's levels, reorder_row turns a slice of them into indices from left
 * to right, and visual_char gives the character to draw at such an index; resolve has to come
 * first, since the other two read what it left in the object. shape_bidi_text runs the three over
 * the lines of a text, and update_shaped_text keeps its result under a digest of the text.
 */
#include "text/bidi_text.hpp"

#include "common/utf8.hpp"
#include "text/text_digest.hpp"

#include <fribidi/fribidi.h>

#include <limits>
#include <numeric>
#include <type_traits>

namespace merovan {
namespace {

// The vectors of BidiParagraph go to FriBidi in place, without conversion, so a build whose
// FriBidi types differ in size or kind has to stop here.
static_assert(std::is_same_v<FriBidiChar, char32_t> || sizeof(FriBidiChar) == sizeof(char32_t));
static_assert(std::is_same_v<FriBidiCharType, std::uint32_t>);
static_assert(std::is_same_v<FriBidiBracketType, std::uint32_t>);
static_assert(std::is_same_v<FriBidiParType, std::uint32_t>);
static_assert(sizeof(FriBidiLevel) == sizeof(std::int8_t));
static_assert(std::is_same_v<FriBidiStrIndex, int>);

const FriBidiChar* as_fribidi(std::u32string_view text) { return reinterpret_cast<const FriBidiChar*>(text.data()); }
FriBidiLevel* as_fribidi(std::int8_t* levels) { return reinterpret_cast<FriBidiLevel*>(levels); }

// FriBidi counts in int; a paragraph beyond that (gigabytes of text) is left in logical order.
constexpr std::size_t longest_paragraph = static_cast<std::size_t>(std::numeric_limits<int>::max() / 2);

}  // namespace

bool contains_hebrew_letter(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto decoded = decode_utf8_at(text, i);
        // A malformed byte is stepped over singly, so a Hebrew letter right after it is still
        // found.
        if (!decoded) {
            ++i;
            continue;
        }
        if (is_hebrew_letter(decoded->code_point)) return true;
        i += decoded->length;
    }
    return false;
}

bool contains_ascii_letter(std::string_view text) {
    for (const char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

char32_t mirrored_bracket(char32_t c) {
    switch (c) {
        case U'(': return U')';
        case U')': return U'(';
        case U'<': return U'>';
        case U'>': return U'<';
        case U'[': return U']';
        case U']': return U'[';
        case U'{': return U'}';
        case U'}': return U'{';
        case U'\u00AB': return U'\u00BB';
        case U'\u00BB': return U'\u00AB';
        case U'\u2039': return U'\u203A';
        case U'\u203A': return U'\u2039';
        default: return c;
    }
}

// Keeps a view of the code points, not a copy: the caller's buffer must stay unchanged until the
// last reorder_row and visual_char for this paragraph.
void BidiParagraph::resolve(std::u32string_view code_points, ParagraphDirection direction) {
    code_points_ = code_points;
    has_right_to_left_ = false;
    right_to_left_ = false;
    const std::size_t n = code_points.size();
    // With both flags already false, an early return makes reorder_row give logical order and
    // visual_char skip levels_, which may still hold an earlier paragraph.
    if (n == 0 || n > longest_paragraph) return;
    const auto len = static_cast<FriBidiStrIndex>(n);
    types_.resize(n);
    brackets_.resize(n);
    levels_.resize(n);
    fribidi_get_bidi_types(as_fribidi(code_points), len, types_.data());
    // Bracket types are derived from the bidi types, so the call above must have filled types_.
    fribidi_get_bracket_types(as_fribidi(code_points), len, types_.data(), brackets_.data());
    // FRIBIDI_PAR_ON: from the first strong letter (rules P2, P3).
    FriBidiParType base = direction == ParagraphDirection::left_to_right ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_ON;
    // FriBidi also writes the direction it settled on back into base, which reorder_row later
    // needs.
    const FriBidiLevel max_level_plus_one =
        fribidi_get_par_embedding_levels_ex(types_.data(), brackets_.data(), len, &base, as_fribidi(levels_.data()));
    if (max_level_plus_one == 0) return;  // FriBidi ran out of memory: leave the paragraph as it is
    base_direction_ = base;
    right_to_left_ = FRIBIDI_IS_RTL(base);
    for (const std::int8_t level : levels_) {
        if (level & 1) {
            has_right_to_left_ = true;
            break;
        }
    }
}

// Appends absolute paragraph indices, not offsets within the row. Example: two Hebrew letters, a
// space and the digits 12 get levels 1 1 1 2 2; reversing the runs from the highest level down
// gives 3 4 2 1 0, so the digits stand at the left and still read 12.
void BidiParagraph::reorder_row(std::size_t begin, std::size_t end, std::vector<std::uint32_t>& order) {
    order.clear();
    if (end <= begin) return;
    if (!has_right_to_left_) {
        for (std::size_t i = begin; i < end; ++i) order.push_back(static_cast<std::uint32_t>(i));
        return;
    }
    map_.resize(code_points_.size());
    // Only the row's own slice is set to identity; FriBidi permutes that slice in place, and the
    // rest of map_ is not read.
    std::iota(map_.begin() + static_cast<std::ptrdiff_t>(begin), map_.begin() + static_cast<std::ptrdiff_t>(end),
              static_cast<int>(begin));
    const FriBidiLevel result = fribidi_reorder_line(0, types_.data(), static_cast<FriBidiStrIndex>(end - begin),
                                                     static_cast<FriBidiStrIndex>(begin), base_direction_,
                                                     as_fribidi(levels_.data()), nullptr, map_.data());
    // A result of 0 means that FriBidi failed, and the row falls back to logical order.
    for (std::size_t i = begin; i < end; ++i)
        order.push_back(static_cast<std::uint32_t>(result == 0 ? static_cast<int>(i) : map_[i]));
}

char32_t BidiParagraph::visual_char(std::size_t index) const {
    const char32_t c = code_points_[index];
    // The flag is tested before the level because levels_ can be stale or too short when resolve
    // returned early.
    if (!has_right_to_left_ || (levels_[index] & 1) == 0) return c;
    return mirrored_bracket(c);
}

std::string shape_bidi_text(std::string_view text) {
    if (!contains_hebrew_letter(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    BidiParagraph paragraph;
    std::u32string code_points;
    std::vector<std::uint32_t> order;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        // After a final line feed start equals the text's size, which substr accepts: the last
        // line is then empty, resolves to no right-to-left text and ends the loop.
        const std::string_view line =
            text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        code_points = decode_utf8(line);
        paragraph.resolve(code_points);
        if (!paragraph.has_right_to_left()) {
            // The original bytes are copied here, so a line without right-to-left characters is
            // not decoded and encoded again.
            out += line;
        } else {
            paragraph.reorder_row(0, code_points.size(), order);
            for (const std::uint32_t index : order) append_utf8(out, paragraph.visual_char(index));
        }
        if (feed == std::string_view::npos) break;
        out += '\n';
        start = feed + 1;
    }
    return out;
}

// The returned view points into the cache and holds until a changed text is shaped. Only digests
// are compared; filled keeps a first text whose digest happens to be 0 from matching the empty
// cache.
std::string_view update_shaped_text(ShapedTextCache& cache, std::string_view text) {
    const std::uint64_t digest = text_digest(text);
    if (!cache.filled || cache.text_hash != digest) {
        cache.shaped = shape_bidi_text(text);
        cache.text_hash = digest;
        cache.filled = true;
    }
    return cache.shaped;
}

}  // namespace merovan
