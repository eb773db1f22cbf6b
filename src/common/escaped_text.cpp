/*
 * Turns control characters and ill-formed bytes into visible escapes, or measures how wide the
 * result would be. append_escape alone decides what needs an escape; the writing loop and
 * escaped_width both go through it, so the text and its measured width agree. The control
 * character test scans raw bytes on its own and decodes nothing.
 */
#include "common/escaped_text.hpp"

#include "common/utf8.hpp"

namespace merovan {
namespace {

constexpr std::string_view hex_digits = "0123456789ABCDEF";

// Appends the escape of one code point (or one bad byte when `decoded` is empty) and returns the
// number of characters appended; nothing is appended for a character that needs no escape.
std::size_t append_escape(std::string* out, std::string_view text, std::size_t at,
                          const std::optional<Utf8Char>& decoded, bool keep_line_feeds) {
    // With a null `out` nothing is written and only the length comes back, which is how
    // escaped_width measures.
    auto put = [&](std::string_view escape) {
        if (out != nullptr) out->append(escape);
        return escape.size();
    };
    auto put_hex = [&](std::string_view prefix, unsigned value, std::size_t digits) {
        std::string escape(prefix);
        // Highest digit first: 0x1B with two digits gives 1, then B, so "\x1B".
        for (std::size_t i = digits; i-- > 0;) escape += hex_digits[(value >> (4 * i)) & 0xF];
        return put(escape);
    };
    // Only the one bad byte is escaped; callers then step one byte, so decoding resumes right
    // after it.
    if (!decoded) return put_hex("\\x", static_cast<unsigned char>(text[at]), 2);
    const char32_t cp = decoded->code_point;
    if (cp == U'\n') return keep_line_feeds ? 0 : put("\\n");
    if (cp == U'\t') return put("\\t");
    if (cp == U'\r') return put("\\r");
    if (cp < 0x20 || cp == 0x7F) return put_hex("\\x", static_cast<unsigned>(cp), 2);
    if (cp >= 0x80 && cp <= 0x9F) return put_hex("\\u", static_cast<unsigned>(cp), 4);
    return 0;
}

std::string escape(std::string_view text, bool keep_line_feeds) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {  // the common case: printable ASCII
            out += text[i++];
            continue;
        }
        const auto decoded = decode_utf8_at(text, i);
        const std::size_t length = decoded ? decoded->length : 1;
        // Zero covers a printable multi-byte character and a kept line feed alike: the original
        // bytes are copied whole.
        if (append_escape(&out, text, i, decoded, keep_line_feeds) == 0) out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace

std::string escape_control_characters(std::string_view text) { return escape(text, false); }

std::string escape_control_characters_keeping_lines(std::string_view text) { return escape(text, true); }

bool has_control_character(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return true;
        // C1 controls are U+0080..U+009F: C2 80 .. C2 9F.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
        ++i;
    }
    return false;
}

std::size_t escaped_width(std::string_view text) {
    std::size_t width = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto decoded = decode_utf8_at(text, i);
        const std::size_t escape = append_escape(nullptr, text, i, decoded, false);
        // Escapes are pure ASCII, so their byte length is also their character count; an unescaped
        // character counts as one whatever its bytes.
        width += escape != 0 ? escape : 1;
        i += decoded ? decoded->length : 1;
    }
    return width;
}

}  // namespace merovan
