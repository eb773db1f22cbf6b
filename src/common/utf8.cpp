/*
 * Converts between UTF-8 bytes and code points and finds character boundaries in byte strings.
 * decode_utf8_at holds the rules of well-formedness; validation, whole-text decoding, counting and
 * the backward searches all go through it, so they agree on what a character is. Validation stops
 * at the first bad byte, while decoding and counting step over it one byte at a time. Encoding
 * goes through append_utf8.
 */
#include "common/utf8.hpp"

namespace merovan {

std::optional<Utf8Char> decode_utf8_at(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return Utf8Char{lead, 1};

    std::size_t length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80;  // allowed range of the second byte (excludes overlongs and surrogates)
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong forms, so two-byte leads begin at C2. Example: D7 97
    // leaves 17 hex from the lead, then (17 << 6) | 17 gives U+05D7.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
        // E0 80..9F would encode values below U+0800, which fit in two bytes; ED A0..BF would
        // encode surrogates.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
        // F0 80..8F would encode values below U+10000, and F4 90..BF values above U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return std::nullopt;
    }
    if (text.size() - offset < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(i);
        if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return std::nullopt;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    return Utf8Char{cp, length};
}

std::optional<Utf8Char> decode_utf8_before(std::string_view text, std::size_t end) {
    if (end == 0 || end > text.size()) return std::nullopt;
    std::size_t start = end - 1;
    // Step back over at most three continuation bytes to the lead byte.
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u) --start;
    auto decoded = decode_utf8_at(text, start);
    // The character must end exactly at end: for "A" followed by a stray 97, the search reaches
    // "A", whose one byte falls short, so nothing is returned.
    if (!decoded || start + decoded->length != end) return std::nullopt;
    return decoded;
}

std::optional<std::size_t> first_invalid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        auto decoded = decode_utf8_at(text, i);
        if (!decoded) return i;
        i += decoded->length;
    }
    return std::nullopt;
}

bool is_valid_utf8(std::string_view text) { return !first_invalid_utf8(text).has_value(); }

bool looks_like_utf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
    // Without a mark, "h" is 68 00 or 00 68; two NULs, or a text of one byte, do not count.
    return text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0');
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (auto decoded = decode_utf8_at(text, i)) {
            out.push_back(decoded->code_point);
            i += decoded->length;
        } else {
            out.push_back(U'\uFFFD');
            // Skipping a single byte means a truncated E2 82 gives two U+FFFD, and a valid
            // character right after it is still read.
            ++i;
        }
    }
    return out;
}

void append_utf8(std::string& out, char32_t cp) {
    // Replacing before the size checks sends U+FFFD through the three-byte branch, as EF BF BD.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode_utf8(std::u32string_view code_points) {
    std::string out;
    out.reserve(code_points.size());
    for (char32_t cp : code_points) append_utf8(out, cp);
    return out;
}

// Steps exactly as decode_utf8 does, so the count equals the size of its result without building
// it.
std::size_t count_code_points(std::string_view text) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        auto decoded = decode_utf8_at(text, i);
        i += decoded ? decoded->length : 1;
        ++count;
    }
    return count;
}

std::size_t utf8_char_start(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return text.size();
    // At most three continuation bytes precede the byte a character starts with.
    for (std::size_t back = 1; back <= 3 && back <= offset; ++back) {
        if ((static_cast<unsigned char>(text[offset - back + 1]) & 0xC0) != 0x80) break;
        // For E2 82 AC and offset 2, decoding at 1 fails, then decoding at 0 spans three bytes and
        // covers the offset, so 0 is returned.
        const auto decoded = decode_utf8_at(text, offset - back);
        if (decoded && offset - back + decoded->length > offset) return offset - back;
    }
    return offset;
}

std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    // Cutting "a" E2 82 AC at 3 bytes moves back to 1 and keeps just "a".
    return text.substr(0, utf8_char_start(text, max_bytes));
}

}  // namespace merovan
