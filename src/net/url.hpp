#pragma once
// URLs as web browsers read them (the WHATWG URL Standard's basic parser and serialiser).
//
// The special schemes http, https, ws, wss and ftp get the full treatment: host parsing (IDNA,
// IPv4 number forms, IPv6), default ports dropped, "\" read as "/", dot segments resolved.
// Any other scheme except "file" is parsed as a non-special URL (opaque host, or an opaque path
// such as "mailto:x"). "file" URLs are refused: the board never opens local files by URL.
// Input that is not valid UTF-8 is read with each ill-formed sequence replaced by U+FFFD.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// A parsed URL. Every text is in its serialised (percent-encoded, ASCII for special hosts) form.
struct Url {
    std::string scheme;                      // lower case, without ":"
    std::string username;                    // empty when there is none
    std::optional<std::string> password;     // absent or non-empty: an empty password is dropped
    std::optional<std::string> host;         // absent for "mailto:x" style URLs; IPv6 in brackets
    std::optional<std::uint16_t> port;       // absent when not given or equal to the scheme's default
    std::vector<std::string> path_segments;  // segments of a hierarchical path, or the one opaque path
    bool opaque_path = false;                // path is a single text that is not split on "/"
    std::optional<std::string> query;        // without "?"; present but empty after a lone "?"
    std::optional<std::string> fragment;     // without "#"; present but empty after a lone "#"

    /// True for http, https, ws, wss and ftp.
    bool is_special() const;
    /// The path as written in the URL: "/" + segments joined by "/", or the opaque path.
    std::string path() const;
    /// Host and, when present, ":" + port ("example.org:8080"); empty without a host.
    std::string host_and_port() const;
    /// The whole URL, fragment included.
    std::string href() const;
    /// Scheme "://" host [":" port] for the special schemes; "null" for the others.
    std::string origin() const;

    bool operator==(const Url&) const = default;
};

/// Parses an absolute URL. The error says what is wrong ("invalid IPv6 address", ...).
std::expected<Url, std::string> parse_url(std::string_view input);

/// Parses `input` against `base`: relative references ("../a", "?q", "//host/") resolve against it.
std::expected<Url, std::string> parse_url(std::string_view input, const Url& base);

/// Port that the special scheme leaves out of its URLs (80, 443, 80, 443, 21); nothing for the others.
std::optional<std::uint16_t> default_port(std::string_view scheme);

}  // namespace merovan
