#pragma once
// TomlReadError: the one failure of reading a configuration text (malformed TOML, or a value the
// configuration records do not accept), with the byte span it is about and the line it quotes.
//
// The error never holds the document itself: a text of megabytes on one line would make every copy
// of the error, every display and every log line as large. It keeps a bounded excerpt of the one line
// it shows (at most max_quoted_line_bytes, cut at character boundaries around the span).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// Byte range [start, end) in a document text.
struct ByteSpan {
    std::size_t start = 0;
    std::size_t end = 0;

    bool operator==(const ByteSpan&) const = default;
};

/// Bytes of a line an error display quotes at most.
inline constexpr std::size_t max_quoted_line_bytes = 240;

/// The part of the document's line that an error display quotes.
struct QuotedLine {
    std::size_t line = 1;     // 1-based line number of the span's start
    std::size_t column = 1;   // 1-based: characters from the line's start to the span's start
    std::size_t offset = 0;   // where `text` starts in the document (bytes)
    std::string text;         // the quoted bytes as written, without the line break
    bool cut_before = false;  // the line goes on before `text`
    bool cut_after = false;   // the line goes on after `text`
    ByteSpan marked;          // the bytes of `text` the carets mark (offsets into `text`)

    bool operator==(const QuotedLine&) const = default;
};

struct TomlReadError {
    std::string message;
    std::optional<ByteSpan> span;
    std::optional<QuotedLine> quoted;  // set by quote_line; the display shows it

    /// Takes the quoted line from the document the span refers to (nothing without a span).
    void quote_line(std::string_view document);

    /// The text form shown in the log and the Owner Center:
    ///   TOML parse error at line L, column C
    ///     |
    ///   L | <the line>
    ///     |       ^^^
    ///   <message>
    /// (each line ends in "\n"; the column counts characters, the carets count bytes). A line longer
    /// than the quoted part shows "..." where it was cut; its control characters are shown as escapes
    /// (escape_control_characters), with the carets kept under the span.
    /// Without a quoted line: the message and a line break.
    std::string display() const;
};

}  // namespace merovan
