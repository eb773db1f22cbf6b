#include "toml/toml_read_error.hpp"

#include "common/utf8.hpp"

#include <algorithm>
#include <string_view>

namespace merovan {

std::string TomlReadError::display() const {
    if (!span || input.empty()) return message + "\n";
    const std::string_view text = input;
    const std::size_t start = std::min(span->start, text.size());
    const std::size_t line_start = start == 0 ? 0 : text.rfind('\n', start - 1) + 1;  // npos + 1 == 0
    std::size_t line_end = text.find('\n', start);
    if (line_end == std::string_view::npos) line_end = text.size();
    if (line_end > line_start && text[line_end - 1] == '\r') --line_end;  // a CRLF file: the CR is not shown

    const auto line = static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(line_start), '\n')) + 1;
    const std::size_t column = count_code_points(text.substr(line_start, start - line_start)) + 1;
    const std::string line_number = std::to_string(line);
    const std::string gutter(line_number.size() + 1, ' ');

    const std::size_t length = span->end > start ? span->end - start : 0;
    const std::size_t left_on_line = line_end > start ? line_end - start : 0;
    const std::size_t carets = std::max<std::size_t>(1, std::min(length, left_on_line));

    std::string out = "TOML parse error at line " + line_number + ", column " + std::to_string(column) + "\n";
    out += gutter + "|\n";
    out += line_number + " | ";
    out += text.substr(line_start, line_end - line_start);
    out += "\n";
    out += gutter + "|" + std::string(column, ' ') + std::string(carets, '^') + "\n";
    out += message + "\n";
    return out;
}

}  // namespace merovan
