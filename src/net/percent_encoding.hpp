#pragma once
// Percent-encoding and -decoding of URL components, with the code point sets of the URL Standard
// and the RFC 3986 unreserved set. Encoding works byte by byte on UTF-8 text: every byte at or
// above 0x80 belongs to every set, so a non-ASCII character is always written as its UTF-8 bytes.

#include <string>
#include <string_view>

namespace merovan {

/// Which bytes percent-encoding replaces. Each set contains the one before it, except `unreserved`.
enum class PercentEncodeSet {
    c0_control,     // C0 controls (0x00-0x1F) and every byte above "~" (0x7E)
    fragment,       // c0_control + space " < > `
    query,          // c0_control + space " # < >
    special_query,  // query + '
    path,           // query + ? ^ ` { }
    userinfo,       // path + / : ; = @ [ \ ] |
    component,      // userinfo + $ % & + ,
    form,           // component + ! ' ( ) ~  (application/x-www-form-urlencoded, spaces not turned into "+")
    unreserved,     // everything but ASCII letters, digits and - . _ ~ (RFC 3986)
};

/// True when `byte` is written as "%XX" under `set`.
bool in_percent_encode_set(unsigned char byte, PercentEncodeSet set);

/// Appends `text` to `out`, writing each byte of `set` as "%" and two upper-case hexadecimal digits.
void append_percent_encoded(std::string& out, std::string_view text, PercentEncodeSet set);

/// `text` with each byte of `set` written as "%" and two upper-case hexadecimal digits.
std::string percent_encode(std::string_view text, PercentEncodeSet set);

/// Bytes of `text` with every "%" followed by two hexadecimal digits replaced by the byte they name;
/// any other "%" stays as it is. The result need not be UTF-8.
std::string percent_decode(std::string_view text);

}  // namespace merovan
