#pragma once
// Strict standard Base64 (RFC 4648 section 4): the alphabet with "+" and "/", "=" padding to a
// multiple of four characters, no white space, and no stray bits in the last character.

#include <expected>
#include <string>
#include <string_view>

namespace merovan {

/// The canonical Base64 text of `bytes` (with its "=" padding).
std::string encode_base64(std::string_view bytes);

/// The bytes a Base64 text stands for, or why it is not canonical Base64.
std::expected<std::string, std::string> decode_base64(std::string_view text);

}  // namespace merovan
