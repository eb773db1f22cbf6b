#pragma once
// Outside text made safe to print on a line of output. File contents, reply bodies and addresses may
// hold control characters: a line feed would start a forged log line, and ESC or OSC sequences would
// drive the terminal that shows the log. Every control character is written as a visible escape.

#include <string>
#include <string_view>

namespace merovan {

/// The text with every control character escaped: "\t", "\n" and "\r"; the other C0 controls, ESC and
/// DEL as "\xHH"; C1 controls (U+0080..U+009F) as "\u0080".."\u009F"; a byte that is not part of
/// well-formed UTF-8 as "\xHH". Everything else, backslashes included, is kept as it is.
std::string escape_control_characters(std::string_view text);

/// The same, except that line feeds stay line feeds (a display of several lines keeps its layout).
std::string escape_control_characters_keeping_lines(std::string_view text);

/// True when the text holds a control character: a C0 control (tab and line breaks included), DEL
/// or a C1 control. Ill-formed UTF-8 is not looked at.
bool has_control_character(std::string_view text);

/// Number of characters (code points) that escape_control_characters writes for the text.
std::size_t escaped_width(std::string_view text);

}  // namespace merovan
