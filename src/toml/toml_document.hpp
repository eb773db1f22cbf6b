#pragma once
// The TOML 1.0 document tree and the syntax reader that builds it.
//
// Every key and value carries its byte span in the document text. Integers and floats keep their
// text and are converted only on demand (integers up to 128 bits). A table's entries are kept in
// ascending byte order of their keys, whatever their order in the document, so readers that walk
// them meet faults in that order. Date-times are kept as written, with their kind.
//
// The reader refuses: text that is not UTF-8, any TOML 1.0 syntax error, a key defined twice, a
// table defined twice, and tables and arrays nested deeper than 128 levels below the root (however
// written: headers, dotted keys, inline tables, arrays). A line break inside a multi-line string
// reads as "\n", whether the file has LF or CRLF.

#include "toml/toml_read_error.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan::toml {

enum class Kind : std::uint8_t { string, integer, floating, boolean, datetime, array, table };

enum class DateTimeKind : std::uint8_t { offset_date_time, local_date_time, local_date, local_time };

struct Entry;

/// One value of the document. Only the members of its kind are meaningful.
struct Value {
    Kind kind = Kind::table;
    // The bytes of the value. A string: with its quotes. A table: its "[header]" or "[[header]]", an
    // inline table's braces, the key part that made a table no header defines (a part of a dotted key
    // or of a deeper header), the whole text for the root. An array of tables: its first "[[header]]".
    ByteSpan span;
    std::string text;      // string: decoded content; integer/float/datetime: the text as written
    bool boolean = false;  // boolean
    DateTimeKind datetime_kind = DateTimeKind::offset_date_time;  // datetime
    std::vector<Value> elements;                                  // array, in document order
    std::vector<Entry> entries;                                   // table, ascending byte order of keys, each key once

    /// The entry of a table with this key, or null (binary search over the sorted entries).
    const Entry* find(std::string_view key) const;
};

struct Entry {
    std::string key;    // decoded key text (one segment; dotted keys build nested tables)
    ByteSpan key_span;  // the key part as written (with quotes); for a table, where it is defined
    Value value;
};

/// The error of a text in UTF-16 (as editors that save "Unicode" write it), which has no span: the
/// whole text is at fault. A text with another byte that is not UTF-8 (an editor set to Latin-1) is
/// refused at that byte: "byte 0xE9 is not valid UTF-8: save the file as UTF-8".
inline constexpr std::string_view utf16_text_message = "the text is UTF-16, not UTF-8: save the file as UTF-8";

/// Reads a TOML 1.0 document; the root is always a table. A leading UTF-8 byte-order mark is skipped.
/// The error has no quoted line; callers take it (quote_line) from the text they show.
std::expected<Value, TomlReadError> parse_document(std::string_view text);

__extension__ typedef unsigned __int128 Uint128;  // g++'s 128-bit integer (an extension to ISO C++)

/// An integer converted from its text: sign and magnitude, so every value from -2^127 to 2^128-1 fits.
/// Zero is never negative ("-0" reads as 0).
struct Integer {
    bool negative = false;
    Uint128 magnitude = 0;

    /// The value as a signed 64-bit integer, when it fits.
    std::optional<std::int64_t> to_i64() const;
    /// The value as an unsigned 64-bit integer, when it fits.
    std::optional<std::uint64_t> to_u64() const;
    /// The value in decimal ("-1", "18446744073709551615").
    std::string to_decimal() const;
    /// The nearest double.
    double to_double() const;
    /// The nearest float, in one rounding (not through a double, which could round twice).
    float to_float() const;
};

/// Converts an integer value's text (decimal with sign and "_", or 0x / 0o / 0b).
/// Fails with "integer number overflowed" beyond the 128-bit ranges.
std::expected<Integer, std::string> to_integer(const Value& value);

/// Converts a float value's text (inf and nan with or without sign included).
/// Fails with "floating-point number overflowed" when the value is infinite but not written as inf.
std::expected<double, std::string> to_double(const Value& value);

/// Kind name used in messages: "string", "integer", "float", "boolean", "datetime", "array", "table".
std::string_view kind_name(Kind kind);

}  // namespace merovan::toml
