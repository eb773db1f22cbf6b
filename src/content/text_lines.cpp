/*
 * Cuts texts into lines and puts them back together, and tests how a line begins. The lines and
 * trimmed texts are views, so the caller's text must outlive them; join_lines and ascii_lower
 * return new strings.
 */
#include "content/text_lines.hpp"

#include "common/utf8.hpp"
#include "common/white_space.hpp"

#include <array>

namespace merovan {

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // `next` is set while `end` can still be npos. Afterwards the two differ only if a "\n"
        // was found, which the "\r" test relies on: "a\r\nb\r" gives "a" and "b\r".
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (next != end && !line.empty() && line.back() == '\r') line.remove_suffix(1);  // "\r\n" only
        lines.push_back(line);
        start = next;
    }
    return lines;
}

std::string join_lines(std::span<const std::string_view> lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

std::string_view trim_start(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = decode_utf8_at(text, pos);
        // Bytes that do not decode as UTF-8 count as text and stop the trimming.
        if (!c || !is_unicode_white_space(c->code_point)) break;
        pos += c->length;
    }
    return text.substr(pos);
}

bool line_begins_with(std::string_view line, std::string_view prefix) { return trim_start(line).starts_with(prefix); }

bool begins_with_weekday_heading(std::string_view line) {
    // The blank is part of each heading, so "Sundays" or a line ending right after "Sunday" does
    // not match.
    static constexpr std::array<std::string_view, 7> headings{"Sunday ",   "Monday ", "Tuesday ", "Wednesday ",
                                                              "Thursday ", "Friday ", "Saturday "};
    const std::string_view rest = trim_start(line);
    for (const auto heading : headings)
        if (rest.starts_with(heading)) return true;
    return false;
}

// Works on single bytes without the locale; the bytes of multi-byte UTF-8 characters lie outside A
// to Z and stay intact.
std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace merovan
