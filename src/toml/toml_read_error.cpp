#include "toml/toml_read_error.hpp"

#include "common/escaped_text.hpp"
#include "common/utf8.hpp"

#include <algorithm>

namespace merovan {
namespace {

// Of the quoted bytes, this many may come before the span's start when the line must be cut.
constexpr std::size_t bytes_before_span = 80;
constexpr std::string_view cut_mark = "...";

// Carets for the marked part: one per byte, or per character of an escape, so that they stay under it.
std::size_t caret_count(std::string_view marked) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < marked.size()) {
        const auto decoded = decode_utf8_at(marked, i);
        const std::size_t length = decoded ? decoded->length : 1;
        const std::size_t width = escaped_width(marked.substr(i, length));
        count += width > 1 ? width : length;
        i += length;
    }
    return count;
}

}  // namespace

void TomlReadError::quote_line(std::string_view text) {
    quoted.reset();
    if (!span) return;
    const std::size_t start = std::min(span->start, text.size());
    const std::size_t line_start = start == 0 ? 0 : text.rfind('\n', start - 1) + 1;  // npos + 1 == 0
    std::size_t line_end = text.find('\n', start);
    if (line_end == std::string_view::npos) line_end = text.size();
    if (line_end > line_start && text[line_end - 1] == '\r') --line_end;  // a CRLF file: the CR is not shown

    QuotedLine out;
    const auto line_breaks = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(line_start), '\n');
    out.line = static_cast<std::size_t>(line_breaks) + 1;
    out.column = count_code_points(text.substr(line_start, start - line_start)) + 1;

    // The whole line when it is short enough, else a window that begins a little before the span.
    std::size_t from = line_start;
    std::size_t to = line_end;
    if (line_end - line_start > max_quoted_line_bytes) {
        from = start - line_start > bytes_before_span ? utf8_char_start(text, start - bytes_before_span) : line_start;
        to = from + utf8_prefix(text.substr(from, line_end - from), max_quoted_line_bytes).size();
    }
    out.offset = from;
    out.text = std::string(text.substr(from, to - from));
    out.cut_before = from > line_start;
    out.cut_after = to < line_end;
    const std::size_t mark_start = std::min(start, to);
    out.marked = {mark_start - from, std::clamp(span->end, mark_start, to) - from};
    quoted = std::move(out);
}

std::string TomlReadError::display() const {
    if (!quoted) return message + "\n";
    const QuotedLine& q = *quoted;
    const std::string line_number = std::to_string(q.line);
    const std::string gutter(line_number.size() + 1, ' ');

    std::string shown = q.cut_before ? std::string(cut_mark) : std::string();
    const std::size_t indent = shown.size() + escaped_width(std::string_view(q.text).substr(0, q.marked.start));
    shown += escape_control_characters(q.text);
    if (q.cut_after) shown += cut_mark;
    const std::string_view marked = std::string_view(q.text).substr(q.marked.start, q.marked.end - q.marked.start);
    const std::size_t carets = std::max<std::size_t>(1, caret_count(marked));

    std::string out = "TOML parse error at line " + line_number + ", column " + std::to_string(q.column) + "\n";
    out += gutter + "|\n";
    out += line_number + " | " + shown + "\n";
    out += gutter + "|" + std::string(indent + 1, ' ') + std::string(carets, '^') + "\n";
    out += message + "\n";
    return out;
}

}  // namespace merovan
