/*
 * Cuts a long text to a bounded start and records whether an ellipsis has to follow. Both cutting
 * paths go through text_start_within for the character boundary and strip blanks only afterwards,
 * so the stripping never looks beyond the bounded start. A PanelText stays a view into the
 * caller's text; shown_text and cut_rich_text make copies.
 */
#include "text/panel_text.hpp"

#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "text/text_digest.hpp"

namespace merovan {
namespace {

std::string_view without_trailing_blanks(std::string_view text) {
    while (!text.empty()) {
        const auto last = decode_utf8_before(text, text.size());
        // Bytes that do not decode stop the loop just as a visible character does, so they stay.
        if (!last || !is_unicode_white_space(last->code_point)) break;
        text.remove_suffix(last->length);
    }
    return text;
}

}  // namespace

std::string_view text_start_within(std::string_view text, std::size_t limit) {
    // Past this check `limit` is below the size, so text[end] is in bounds.
    if (text.size() <= limit) return text;
    // Step back over continuation bytes (10xxxxxx) to the start of the character the limit falls
    // in; a UTF-8 character is at most 4 bytes, so at most 3 steps.
    std::size_t end = limit;
    // With limit 5 inside a three-byte character at bytes 3 to 5, two steps bring end to 3.
    for (int steps = 0; steps < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U; ++steps)
        --end;
    return text.substr(0, end);
}

PanelText panel_text(std::string_view text) {
    if (text.size() <= panel_text_limit) return PanelText{text, false};
    return PanelText{without_trailing_blanks(text_start_within(text, panel_text_limit)), true};
}

PanelText trimmed_panel_text(std::string_view text) {
    const PanelText shown = panel_text(text);
    return PanelText{trim(shown.head), shown.cut};
}

std::string shown_text(const PanelText& text) {
    std::string shown(text.head);
    if (text.cut) shown += panel_text_ellipsis;
    return shown;
}

std::uint64_t shown_text_digest(const PanelText& text) {
    return text_digest(text.head, text.cut ? panel_text_ellipsis : std::string_view());
}

RichText cut_rich_text(const RichText& text) {
    const std::string_view kept = without_trailing_blanks(text_start_within(text.text, panel_text_limit));
    RichText cut;
    // Used for the ellipsis when the kept text is empty.
    TextStyle last_style = text.sections.empty() ? TextStyle{} : text.sections.front().style;
    for (const TextSection& section : text.sections) {
        if (section.begin >= kept.size()) break;
        cut.append(kept.substr(section.begin, std::min(section.end, kept.size()) - section.begin), section.style);
        last_style = section.style;
    }
    cut.append(panel_text_ellipsis, last_style);
    return cut;
}

}  // namespace merovan
