#pragma once
// The host of a URL: domain names (international ones through IDNA, UTS #46 non-transitional),
// IPv4 addresses in every number form browsers accept ("0x7f.1", "2130706433", "017.0.0.1"),
// IPv6 addresses, and the opaque hosts of non-special schemes. Results are serialised hosts:
// a lower-case ASCII domain, dotted-decimal IPv4, bracketed compressed IPv6, or the opaque text.

#include <expected>
#include <string>
#include <string_view>

namespace merovan {

/// Parses and serialises the host text of a URL (still percent-encoded, without port).
/// `special` is true for http, https, ws, wss and ftp; other schemes get opaque hosts.
/// The error names what is wrong ("invalid IPv6 address", ...). An empty text is an error
/// for special hosts and gives the empty host for the others.
std::expected<std::string, std::string> parse_url_host(std::string_view input, bool special);

/// The domain in lower-case ASCII form: ASCII names are lower-cased, names with non-ASCII
/// characters or "xn--" labels go through IDNA ToASCII (UTS #46, non-transitional, no STD3 rules).
/// Fails on names IDNA refuses, on an empty result and on a forbidden domain code point.
std::expected<std::string, std::string> domain_to_ascii(std::string_view domain);

}  // namespace merovan
