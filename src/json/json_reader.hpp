#pragma once
// The board's strict reader of JSON text (the replies of outside services).
//
//   - the text is refused before it is read when it is longer than the caller's cap;
//   - it holds exactly one value, with nothing but white space (space, tab, line feed, carriage
//     return) around it: no byte-order mark, no comments, no trailing commas;
//   - strings are UTF-8; a \u escape of a lone surrogate, an unescaped control character and any
//     ill-formed byte are refused;
//   - numbers: an integer without fraction or exponent is an unsigned 64-bit value, or a negative one
//     that fits 64 bits signed; every other number is a double ("-0" and integers beyond both ranges
//     included); a number too large for a double is refused ("number out of range"), one too small
//     reads as zero;
//   - arrays and objects nest at most 128 deep;
//   - in a generic value an object keeps each member name once, the last value given winning (records
//     read from the text through json_text_form.hpp refuse a member given twice).
// Every message ends with " at line L column C": the line counted from 1 and the column counting the
// bytes of that line up to and including the one the fault was found at (after the last byte of the
// text when it ends too early, so an empty text is at line 1 column 0).

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

namespace merovan {

/// Most bytes of a reply that carries a whole configuration.
inline constexpr std::size_t max_config_reply_bytes = std::size_t{64} << 20;
/// Most bytes of every other reply.
inline constexpr std::size_t max_reply_bytes = std::size_t{4} << 20;

/// Reads a text holding one JSON value into a generic value.
std::expected<nlohmann::json, std::string> parse_json_value(std::string_view text, std::size_t max_bytes);

}  // namespace merovan
