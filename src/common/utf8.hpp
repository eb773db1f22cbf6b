#pragma once
// UTF-8 validation, decoding and encoding (RFC 3629: no surrogates, no overlong forms, at most U+10FFFF).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// One decoded code point and the number of bytes it took.
struct Utf8Char {
    char32_t code_point = 0;
    std::size_t length = 0;
};

/// True when the whole text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

/// Byte offset of the first ill-formed sequence, or nothing when the text is valid.
std::optional<std::size_t> first_invalid_utf8(std::string_view text);

/// True when the text looks like UTF-16 rather than UTF-8, as editors that save "Unicode" write it:
/// it begins with a UTF-16 byte-order mark (FF FE or FE FF), or exactly one of its first two bytes
/// is NUL (a text that begins with an ASCII character, written in UTF-16 without a mark).
bool looks_like_utf16(std::string_view text);

/// Decodes the code point that starts at `offset`; nothing when the bytes there are ill-formed or the offset is past
/// the end.
std::optional<Utf8Char> decode_utf8_at(std::string_view text, std::size_t offset);

/// Decodes the code point that ends right before `end`; nothing when the bytes there are ill-formed.
std::optional<Utf8Char> decode_utf8_before(std::string_view text, std::size_t end);

/// All code points of the text; an ill-formed byte becomes U+FFFD and decoding goes on after it.
std::u32string decode_utf8(std::string_view text);

/// Appends the UTF-8 form of a code point (a surrogate or a value above U+10FFFF appends U+FFFD).
void append_utf8(std::string& out, char32_t code_point);

/// The UTF-8 form of a sequence of code points.
std::string encode_utf8(std::u32string_view code_points);

/// The longest start of the text of at most `max_bytes` bytes that does not end inside a character.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes);

/// Moves `offset` back to the start of the character it falls inside (an offset past the end gives
/// the end); an offset at a character's start, or at an ill-formed byte, stays where it is.
std::size_t utf8_char_start(std::string_view text, std::size_t offset);

/// Number of code points in the text (an ill-formed byte counts as one).
std::size_t count_code_points(std::string_view text);

}  // namespace merovan
