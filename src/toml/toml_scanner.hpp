#pragma once
// The lexical layer of the TOML reader (internal): blanks, comments, line breaks, keys and scalar
// values (strings, numbers, booleans, date-times). The document structure is built on top of it
// by toml_parser.cpp. The text must already be valid UTF-8.

#include "toml/toml_document.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan::toml::detail {

/// A malformed-text fault: what is wrong and the bytes it is about.
struct SyntaxError {
    std::string message;
    ByteSpan span;
};

/// One part of a (possibly dotted) key: its decoded text and the bytes it was written with.
struct KeyPart {
    std::string text;
    ByteSpan span;
};

/// Reads tokens at a position in the document text. Every reading function returns false on
/// malformed text and records the first fault; the position is then unspecified.
class Scanner {
public:
    Scanner(std::string_view text, std::size_t start) : text_(text), pos_(start) {}

    std::string_view text() const { return text_; }
    std::size_t position() const { return pos_; }
    bool at_end() const { return pos_ >= text_.size(); }
    /// The byte `ahead` places on, or '\0' past the end.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    void advance(std::size_t count = 1) { pos_ += count; }

    /// Skips spaces and tabs.
    void skip_blanks();
    /// True at a line feed or a carriage return followed by a line feed.
    bool at_line_break() const;
    /// Skips a comment when one starts here (the line break after it stays).
    bool skip_comment();
    /// Skips blanks, comments and line breaks (between the elements of an array).
    bool skip_blank_lines();
    /// Ends a line: blanks, an optional comment, then a line break or the end of the text.
    /// `after` names what came before, for the message ("a key/value pair", "a table header").
    bool end_line(std::string_view after);

    /// Reads a key with its dotted parts and the blanks around the dots; blanks after it are skipped.
    bool read_key(std::vector<KeyPart>& parts);
    /// Reads a string, boolean, number or date-time (not an array or inline table).
    bool read_scalar(Value& value);

    /// Records a fault (the first one is kept) and returns false.
    bool fail(std::string message, ByteSpan span);
    /// Records a fault about the character at the position.
    bool fail_here(std::string message);
    const std::optional<SyntaxError>& error() const { return error_; }

    /// A short description of the character at the position for messages: "`x`", "a line break",
    /// "the end of the text", "U+0007".
    std::string describe_here() const;
    /// Span of the character at the position (empty at the end of the text).
    ByteSpan here() const;

private:
    bool read_key_part(KeyPart& part);
    bool read_basic_string(std::string& out, bool allow_multi_line);
    bool read_literal_string(std::string& out, bool allow_multi_line);
    bool read_escape(std::string& out);
    bool check_string_char(std::string_view what);
    bool read_number_or_datetime(Value& value);

    std::string_view text_;
    std::size_t pos_;
    std::optional<SyntaxError> error_;
};

/// The kind of a date-time text when it is one that TOML accepts (fields in range, leap years counted).
std::optional<DateTimeKind> parse_datetime_text(std::string_view text);
/// True when the text is a TOML integer (decimal with sign, or 0x / 0o / 0b; "_" between digits).
bool is_integer_text(std::string_view text);
/// True when the text is a TOML float (fraction and/or exponent, or inf / nan with an optional sign).
bool is_float_text(std::string_view text);
/// True for the characters of a bare key: A-Z a-z 0-9 _ -
bool is_bare_key_char(char c);
/// Document text echoed in a message: at most 60 bytes, cut at a character boundary and marked "...".
std::string excerpt(std::string_view text);

}  // namespace merovan::toml::detail
