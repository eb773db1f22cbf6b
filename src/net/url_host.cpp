/*
 * Checks the host part of a URL and rewrites it in one normal form. parse_url_host chooses the
 * route: text in brackets is read as IPv6, the host of a non-special scheme is merely checked and
 * percent-encoded, and any other host is percent-decoded and passed through domain_to_ascii. If
 * the resulting name ends in a number it must also be a valid IPv4 address, which is then written
 * in dotted decimal. Both kinds of address are parsed to numbers and written anew, so different
 * spellings of an address give the same text.
 */
#include "net/url_host.hpp"

#include "common/utf8.hpp"
#include "net/percent_encoding.hpp"

#include <idn2.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace merovan {
namespace {

// [SECTION] Code point classes

bool is_forbidden_host_code_point(unsigned char c) {
    switch (c) {
        case 0x00:
        case '\t':
        case '\n':
        case '\r':
        case ' ':
        case '#':
        case '/':
        case ':':
        case '<':
        case '>':
        case '?':
        case '@':
        case '[':
        case '\\':
        case ']':
        case '^':
        case '|': return true;
        default: return false;
    }
}

// Stricter than the host set because it is applied after percent-decoding: a "%" still there came
// from an encoded one, as in "a%2541", and is refused instead of being decoded a second time.
bool is_forbidden_domain_code_point(unsigned char c) {
    return is_forbidden_host_code_point(c) || c <= 0x1F || c == '%' || c == 0x7F;
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `prefix` must be lower case, as only `text` is folded.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (ascii_lower(text[i]) != prefix[i]) return false;
    }
    return true;
}

// Returns at least one part, even for empty text, so callers may use back() without a check. A
// trailing dot gives an empty last part. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> split_on_dots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

// [SECTION] IPv4

// Values above 2^32 are all refused alike, so the number saturates there instead of overflowing.
constexpr std::uint64_t ipv4_number_cap = std::uint64_t{1} << 33;

/// One dotted part: decimal, "0x" hexadecimal or "0" octal; an empty hexadecimal part is 0.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view part) {
    // The prefix decides the radix: "10" is 10, "010" is 8 and "0x10" is 16. A lone "0" is too
    // short for either prefix and is read as decimal, while "09" fails because 9 is not an octal
    // digit.
    if (part.empty()) return std::nullopt;
    unsigned radix = 10;
    if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
        part.remove_prefix(2);
        radix = 16;
    } else if (part.size() >= 2 && part[0] == '0') {
        part.remove_prefix(1);
        radix = 8;
    }
    std::uint64_t value = 0;
    for (const char c : part) {
        const int digit = hex_digit_value(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= radix) return std::nullopt;
        value = value * radix + static_cast<unsigned>(digit);
        // Before capping the value is at most 2^33 * 16 + 15, well within 64 bits. The largest
        // limit in parse_ipv4 is 2^32, so a capped number is still refused there.
        if (value > ipv4_number_cap) value = ipv4_number_cap;
    }
    return value;
}

/// True when the last label (ignoring one trailing dot) is a number, which makes the name an IPv4 address.
bool ends_in_a_number(std::string_view domain) {
    auto parts = split_on_dots(domain);
    if (parts.back().empty()) {
        if (parts.size() == 1) return false;
        parts.pop_back();
    }
    const std::string_view last = parts.back();
    if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) return true;
    return parse_ipv4_number(last).has_value();
}

std::expected<std::uint32_t, std::string> parse_ipv4(std::string_view input) {
    auto parts = split_on_dots(input);
    // One trailing dot is allowed. Empty parts elsewhere, as in "1..2", fail in parse_ipv4_number.
    if (parts.back().empty() && parts.size() > 1) parts.pop_back();
    if (parts.size() > 4) return std::unexpected("invalid IPv4 address");
    std::vector<std::uint64_t> numbers;
    for (const auto part : parts) {
        const auto number = parse_ipv4_number(part);
        if (!number) return std::unexpected("invalid IPv4 address");
        numbers.push_back(*number);
    }
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255) return std::unexpected("IPv4 address part out of range");
    }
    // The last number fills all bytes the earlier parts left: 4 parts leave 1 byte, 1 part leaves 4.
    const std::uint64_t last_limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
    if (numbers.back() >= last_limit) return std::unexpected("IPv4 address part out of range");
    std::uint64_t address = numbers.back();
    // Earlier parts go to the top bytes, the last number fills the rest. "127.1" has two parts, so
    // the last must be below 2^24, and 127 * 2^24 + 1 is written as 127.0.0.1.
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
    return static_cast<std::uint32_t>(address);
}

std::string serialize_ipv4(std::uint32_t address) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += std::to_string((address >> shift) & 0xFFu);
        if (shift > 0) out += '.';
    }
    return out;
}

// [SECTION] IPv6

using Ipv6Address = std::array<std::uint16_t, 8>;

// Pieces are stored from the front in the order read, and `compress` remembers the index just
// behind the first zero piece that "::" stands for. Only at the end, when the number of pieces is
// known, are those after "::" moved to the back.
std::expected<Ipv6Address, std::string> parse_ipv6(std::string_view input) {
    const auto invalid = [] { return std::unexpected(std::string("invalid IPv6 address")); };
    Ipv6Address address{};
    std::size_t piece_index = 0;
    std::optional<std::size_t> compress;
    std::size_t pointer = 0;
    const auto at = [&](std::size_t i) { return i < input.size() ? input[i] : '\0'; };
    if (!input.empty() && input[0] == ':') {
        if (at(1) != ':') return invalid();
        pointer = 2;
        // "::" takes up at least one piece, hence the increment before storing. The same happens
        // for a "::" further on.
        compress = ++piece_index;
    }
    while (pointer < input.size()) {
        // Also keeps the writes below inside the array. "1:2:3:4:5:6:7::8" fails here: the seven
        // pieces and the "::" already fill all eight places.
        if (piece_index == 8) return invalid();
        if (input[pointer] == ':') {
            if (compress) return invalid();
            ++pointer;
            compress = ++piece_index;
            continue;
        }
        unsigned value = 0;
        std::size_t length = 0;
        while (length < 4 && pointer < input.size() && hex_digit_value(input[pointer]) >= 0) {
            value = value * 16 + static_cast<unsigned>(hex_digit_value(input[pointer]));
            ++pointer;
            ++length;
        }
        if (pointer < input.size() && input[pointer] == '.') {
            // An embedded IPv4 address fills the last two pieces.
            if (length == 0) return invalid();
            // The digits were read as hexadecimal, so go back and read them again as decimal.
            pointer -= length;
            if (piece_index > 6) return invalid();
            std::size_t numbers_seen = 0;
            while (pointer < input.size()) {
                std::optional<unsigned> ipv4_piece;
                if (numbers_seen > 0) {
                    if (input[pointer] == '.' && numbers_seen < 4) {
                        ++pointer;
                    } else {
                        return invalid();
                    }
                }
                if (pointer >= input.size() || !is_ascii_digit(input[pointer])) return invalid();
                while (pointer < input.size() && is_ascii_digit(input[pointer])) {
                    const auto number = static_cast<unsigned>(input[pointer] - '0');
                    if (!ipv4_piece) {
                        ipv4_piece = number;
                    } else if (*ipv4_piece == 0) {
                        // The number so far is 0 and another digit follows, so leading zeros as in
                        // "01" are refused.
                        return invalid();
                    } else {
                        ipv4_piece = *ipv4_piece * 10 + number;
                    }
                    if (*ipv4_piece > 255) return invalid();
                    ++pointer;
                }
                // Two numbers share a 16-bit piece, the first in the high byte: 192.168 becomes
                // 0xC0A8. This relies on the address starting out as all zeros.
                address[piece_index] = static_cast<std::uint16_t>(address[piece_index] * 0x100 + *ipv4_piece);
                ++numbers_seen;
                if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
            }
            if (numbers_seen != 4) return invalid();
            // The inner loop has read to the end of the input, so nothing can follow an embedded
            // IPv4 address.
            break;
        }
        if (pointer < input.size() && input[pointer] == ':') {
            ++pointer;
            // A single colon at the end is refused. In "1::" the second colon is still ahead at
            // this point, and the next round reads it as the compression.
            if (pointer >= input.size()) return invalid();
        } else if (pointer < input.size()) {
            return invalid();
        }
        address[piece_index] = static_cast<std::uint16_t>(value);
        ++piece_index;
    }
    if (compress) {
        // Move the pieces after "::" to the end of the address.
        std::size_t swaps = piece_index - *compress;
        piece_index = 7;
        while (piece_index != 0 && swaps > 0) {
            // Works from the last piece backwards. For "::1" the 1 was stored at index 1 with
            // `compress` at 1, so there is one swap, between index 7 and index 1 + 1 - 1 = 1,
            // which leaves zeros in between.
            std::swap(address[piece_index], address[*compress + swaps - 1]);
            --piece_index;
            --swaps;
        }
    } else if (piece_index != 8) {
        return invalid();
    }
    return address;
}

std::string serialize_ipv6(const Ipv6Address& address) {
    // The first longest run of two or more zero pieces is written as "::".
    std::optional<std::size_t> compress;
    // Starting at 1 keeps a single zero piece from being shortened, and the strict comparison
    // below lets the first of equally long runs win.
    std::size_t best_length = 1;
    for (std::size_t i = 0; i < 8;) {
        std::size_t j = i;
        while (j < 8 && address[j] == 0) ++j;
        if (j - i > best_length) {
            best_length = j - i;
            compress = i;
        }
        i = j == i ? i + 1 : j;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string out = "[";
    bool ignore_zero = false;
    for (std::size_t i = 0; i < 8; ++i) {
        if (ignore_zero && address[i] == 0) continue;
        ignore_zero = false;
        if (compress == i) {
            // Each piece before has already written its own ":", so one more completes the "::";
            // only at the very start are both needed. The address 1:0:0:0:0:0:0:2 thus becomes
            // "[1::2]".
            out += i == 0 ? "::" : ":";
            ignore_zero = true;
            continue;
        }
        std::string piece;
        std::uint16_t value = address[i];
        // The body runs at least once, so a zero piece outside the compressed run is written as
        // "0".
        do {
            piece.insert(piece.begin(), digits[value & 0xF]);
            value = static_cast<std::uint16_t>(value >> 4);
        } while (value != 0);
        out += piece;
        if (i != 7) out += ':';
    }
    out += ']';
    return out;
}

// [SECTION] Domains

std::expected<std::string, std::string> idna_to_ascii(const std::string& domain) {
    char* output = nullptr;
    // Expects UTF-8 without NUL bytes. Non-transitional processing keeps letters such as "ß"
    // distinct instead of turning them into "ss". The library allocates the output, so it is
    // copied and released with idn2_free.
    const int rc = idn2_to_ascii_8z(domain.c_str(), &output, IDN2_NONTRANSITIONAL);
    if (rc != IDN2_OK) {
        idn2_free(output);
        return std::unexpected("invalid international domain name");
    }
    std::string result(output);
    idn2_free(output);
    return result;
}

}  // namespace

std::expected<std::string, std::string> domain_to_ascii(std::string_view domain) {
    // Label by label, so that ASCII labels are only lower-cased: the URL rules check neither hyphen
    // positions nor DNS lengths, which IDNA libraries enforce on every label they are handed.
    std::string result;
    result.reserve(domain.size());
    bool first = true;
    for (const auto label : split_on_dots(domain)) {
        if (!first) result += '.';
        first = false;
        const bool ascii = std::ranges::all_of(label, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // A label that already begins with "xn--" is ASCII too, but goes to the library so that
        // its encoded content is checked.
        if (ascii && !starts_with_ignoring_case(label, "xn--")) {
            for (const char c : label) result += ascii_lower(c);
            continue;
        }
        // A NUL would end the C string early; IDNA refuses it anyway.
        if (label.find('\0') != std::string_view::npos) return std::unexpected("invalid international domain name");
        auto converted = idna_to_ascii(std::string(label));
        if (!converted) return converted;
        result += *converted;
    }
    if (result.empty()) return std::unexpected("empty host");
    // Done on the finished name, so it covers the labels copied as they were as well as what the
    // library produced.
    for (const char c : result) {
        if (is_forbidden_domain_code_point(static_cast<unsigned char>(c))) {
            return std::unexpected("forbidden code point in host");
        }
    }
    return result;
}

std::expected<std::string, std::string> parse_url_host(std::string_view input, bool special) {
    if (!input.empty() && input.front() == '[') {
        // Also refuses a lone "[", whose first and last character are the same, so at least two
        // characters remain for the substr below.
        if (input.back() != ']') return std::unexpected("invalid IPv6 address");
        auto address = parse_ipv6(input.substr(1, input.size() - 2));
        if (!address) return std::unexpected(address.error());
        return serialize_ipv6(*address);
    }
    if (!special) {
        for (const char c : input) {
            if (is_forbidden_host_code_point(static_cast<unsigned char>(c))) {
                return std::unexpected("forbidden code point in host");
            }
        }
        return percent_encode(input, PercentEncodeSet::c0_control);
    }
    if (input.empty()) return std::unexpected("empty host");
    // Ill-formed UTF-8 after decoding becomes U+FFFD, which IDNA then refuses.
    std::string domain = percent_decode(input);
    if (!is_valid_utf8(domain)) domain = encode_utf8(decode_utf8(domain));
    auto ascii_domain = domain_to_ascii(domain);
    if (!ascii_domain) return ascii_domain;
    if (ends_in_a_number(*ascii_domain)) {
        auto address = parse_ipv4(*ascii_domain);
        if (!address) return std::unexpected(address.error());
        return serialize_ipv4(*address);
    }
    return ascii_domain;
}

}  // namespace merovan
