/*
 * Formats offending values for messages. The two found_ functions add the kind of value in front
 * of what quote_text and float_text produce, and strings are shortened before they are quoted.
 */
#include "config/value_text.hpp"

#include "common/utf8.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace merovan {

std::string quote_text(std::string_view text) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < text.size()) {
        const auto decoded = decode_utf8_at(text, i);
        // A byte that does not decode is shown as U+FFFD and skipped singly, so the loop always
        // advances and picks up again at the next readable character.
        const char32_t cp = decoded ? decoded->code_point : 0xFFFD;
        const std::size_t length = decoded ? decoded->length : 1;
        switch (cp) {
            case U'"': out += "\\\""; break;
            case U'\\': out += "\\\\"; break;
            case U'\t': out += "\\t"; break;
            case U'\r': out += "\\r"; break;
            case U'\n': out += "\\n"; break;
            case 0: out += "\\0"; break;
            default:
                if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
                    char buffer[16];
                    std::snprintf(buffer, sizeof buffer, "\\u{%x}", static_cast<unsigned>(cp));
                    out += buffer;
                } else if (decoded) {
                    out.append(text.substr(i, length));
                } else {
                    append_utf8(out, 0xFFFD);
                }
        }
        i += length;
    }
    out += '"';
    return out;
}

std::string float_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

    // Shortest round-trip digits in scientific form: [-]d[.ddd]e[+-]xx
    char buffer[64];
    // The shortest form of a finite double is about two dozen characters at most, so the buffer
    // suffices and the result's error code is not looked at.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = sci.front() == '-';
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    // atoi takes the leading "+" of exponents such as "+21".
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

    // The decimal point goes after (exponent + 1) digits.
    std::string out = negative ? "-" : "";
    // 12.5 arrives as "1.25e+01": digits "125", point 2, giving "12.5". 1e-7 has point -6, so six
    // zeros go between "0." and "1". 1e21 has point 22, so 21 zeros follow the "1".
    const int point = exponent + 1;
    if (point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(point) - digits.size(), '0');
        out += ".0";
    } else {
        out += digits.substr(0, static_cast<std::size_t>(point));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(point));
    }
    return out;
}

std::string found_float(double value) { return "floating point `" + float_text(value) + "`"; }

std::string found_string(std::string_view text) {
    // The cut comes before escaping, so the limit counts bytes of the value and the quoted form
    // can be longer.
    const std::string_view shown = utf8_prefix(text, max_quoted_value_bytes);
    return "string " + quote_text(shown) + (shown.size() < text.size() ? "..." : "");
}

}  // namespace merovan
