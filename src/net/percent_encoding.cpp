/*
 * Encodes and decodes "%XX" sequences one byte at a time. Both encoding functions ask
 * in_percent_encode_set about each byte, so that function alone decides what is escaped; decoding
 * takes no set and turns back whatever valid sequence it meets. No state is kept between calls.
 */
#include "net/percent_encoding.hpp"

namespace merovan {
namespace {

bool is_ascii_alphanumeric(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// The >= tests below rely on the order in which the enum lists its sets: '?' is escaped from path
// onwards, so also under userinfo and form. A set put in another place changes these answers.
// unreserved is last and must be answered before them.
bool in_percent_encode_set(unsigned char byte, PercentEncodeSet set) {
    using enum PercentEncodeSet;
    if (set == unreserved) {
        return !(is_ascii_alphanumeric(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~');
    }
    if (byte < 0x20 || byte > 0x7E) return true;
    switch (byte) {
        case ' ':
        case '"':
        case '<':
        case '>': return set != c0_control;
        case '`': return set != c0_control && set != query && set != special_query;
        case '#': return set != c0_control && set != fragment;
        // In special_query and form but not in the sets between them, so the order cannot decide
        // here.
        case '\'': return set == special_query || set == form;
        case '?':
        case '^':
        case '{':
        case '}': return set >= path;
        case '/':
        case ':':
        case ';':
        case '=':
        case '@':
        case '[':
        case '\\':
        case ']':
        case '|': return set >= userinfo;
        case '$':
        case '%':
        case '&':
        case '+':
        case ',': return set >= component;
        case '!':
        case '(':
        case ')':
        case '~': return set == form;
        default: return false;
    }
}

void append_percent_encoded(std::string& out, std::string_view text, PercentEncodeSet set) {
    static constexpr char digits[] = "0123456789ABCDEF";
    for (const char c : text) {
        // Unsigned, so that the shift gives an index from 0 to 15: 0xC3 becomes "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (in_percent_encode_set(byte, set)) {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        } else {
            out += c;
        }
    }
}

std::string percent_encode(std::string_view text, PercentEncodeSet set) {
    std::string out;
    out.reserve(text.size());
    append_percent_encoded(out, text, set);
    return out;
}

std::string percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" with fewer than two characters after it is copied as it is, as in "5%" or "%4".
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            // Skips both digits, so decoded output is not decoded again: "%2541" gives "%41", not
            // "A".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace merovan
