/*
 * Classifies white space by code point and trims text from both ends, decoding whole UTF-8
 * characters so that multi-byte spaces go too.
 */
#include "common/white_space.hpp"

#include "common/utf8.hpp"

namespace merovan {

bool is_unicode_white_space(char32_t cp) {
    switch (cp) {
        case 0x0009:
        case 0x000A:
        case 0x000B:
        case 0x000C:
        case 0x000D:
        case 0x0020:
        case 0x0085:
        case 0x00A0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000: return true;
        // The 14 cases above and the 11 values of this range make up the 25.
        default: return cp >= 0x2000 && cp <= 0x200A;
    }
}

std::string_view trim(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        auto decoded = decode_utf8_at(text, start);
        if (!decoded || !is_unicode_white_space(decoded->code_point)) break;
        start += decoded->length;
    }
    std::size_t end = text.size();
    // Stopping at start leaves an all-white text empty. For C2 A0 20 78 20, start is 3 and end
    // drops to 4, leaving "x".
    while (end > start) {
        auto decoded = decode_utf8_before(text, end);
        if (!decoded || !is_unicode_white_space(decoded->code_point)) break;
        end -= decoded->length;
    }
    return text.substr(start, end - start);
}

bool is_blank(std::string_view text) { return trim(text).empty(); }

}  // namespace merovan
