#pragma once
// TomlReadError: the one failure of reading a configuration text (malformed TOML, or a value the
// configuration records do not accept), with the byte span it is about and the document text.

#include <cstddef>
#include <optional>
#include <string>

namespace merovan {

/// Byte range [start, end) in a document text.
struct ByteSpan {
    std::size_t start = 0;
    std::size_t end = 0;

    bool operator==(const ByteSpan&) const = default;
};

struct TomlReadError {
    std::string message;
    std::optional<ByteSpan> span;
    std::string input;  // the document text; attached before the error leaves the reader

    /// The text form shown in the log and the Owner Center:
    ///   TOML parse error at line L, column C
    ///     |
    ///   L | <the line>
    ///     |       ^^^
    ///   <message>
    /// (each line ends in "\n"; the column counts characters, the carets count bytes).
    /// Without a span or input: the message and a line break.
    std::string display() const;
};

}  // namespace merovan
