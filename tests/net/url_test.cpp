/*
 * Checks the URL parser through its public results: the parsed record, the serialised href, the
 * error text, resolution against a base, and the origin. Most tests are tables whose rows go
 * through parse_url and are then compared field by field. Each loop asserts success or failure
 * before it touches the value or the error, because only one of the two exists.
 */
#include "net/url.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace merovan {
namespace {

using Text = std::optional<std::string>;

TEST(Url, record_tells_absent_parts_from_empty_ones) {
    struct Case {
        std::string_view input;
        std::string username;
        Text password;
        Text query;
        Text fragment;
    };
    // In the last row the final @ ends the credentials, and the earlier one belongs to the
    // username, where it is stored escaped as %40.
    const Case cases[] = {
        {"https://h/", "", std::nullopt, std::nullopt, std::nullopt},
        {"https://h/?", "", std::nullopt, "", std::nullopt},
        {"https://h/#", "", std::nullopt, std::nullopt, ""},
        {"https://h/?#", "", std::nullopt, "", ""},
        {"https://h/?a=1#top", "", std::nullopt, "a=1", "top"},
        {"https://u:p@h/", "u", "p", std::nullopt, std::nullopt},
        {"https://u:@h/", "u", std::nullopt, std::nullopt, std::nullopt},  // an empty password is none
        {"https://:p@h/", "", "p", std::nullopt, std::nullopt},
        {"https://@h/", "", std::nullopt, std::nullopt, std::nullopt},
        {"https://a@b@h/", "a%40b", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto url = parse_url(c.input);
        ASSERT_TRUE(url.has_value()) << url.error();
        EXPECT_EQ(url->username, c.username);
        EXPECT_EQ(url->password, c.password);
        EXPECT_EQ(url->query, c.query);
        EXPECT_EQ(url->fragment, c.fragment);
    }
}

// Covers the normal form of a URL: lower-case scheme and host, no default port, numeric hosts as
// dotted IPv4, shortened IPv6 and a path without dot segments. The port is compared on its own as
// well, since a dropped default port must be nullopt in the record and not just missing from the
// href.
TEST(Url, serialises_hosts_ports_and_paths) {
    struct Case {
        std::string_view input;
        std::string_view href;
        std::string_view host;
        std::optional<std::uint16_t> port;
        std::string_view path;
    };
    const Case cases[] = {
        {"HTTPS://Example.ORG", "https://example.org/", "example.org", std::nullopt, "/"},
        {"https://h:443/", "https://h/", "h", std::nullopt, "/"},  // default port dropped
        {"https://h:0443/", "https://h/", "h", std::nullopt, "/"},
        {"http://h:443/", "http://h:443/", "h", 443, "/"},
        {"ws://h:80/", "ws://h/", "h", std::nullopt, "/"},
        {"ftp://h:21", "ftp://h/", "h", std::nullopt, "/"},
        {"https://h:/", "https://h/", "h", std::nullopt, "/"},
        {"http://0x7f.1/", "http://127.0.0.1/", "127.0.0.1", std::nullopt, "/"},
        {"http://2130706433/", "http://127.0.0.1/", "127.0.0.1", std::nullopt, "/"},
        {"http://017.0.0.1./", "http://15.0.0.1/", "15.0.0.1", std::nullopt, "/"},
        {"http://0x/", "http://0.0.0.0/", "0.0.0.0", std::nullopt, "/"},
        {"http://1.2.3.09x/", "http://1.2.3.09x/", "1.2.3.09x", std::nullopt, "/"},  // not a number: a name
        {"http://[::1]:8080/", "http://[::1]:8080/", "[::1]", 8080, "/"},
        {"http://[0:0:0:0:0:0:13.1.68.3]/", "http://[::d01:4403]/", "[::d01:4403]", std::nullopt, "/"},
        {"http://[1:0:0:2:0:0:0:3]/", "http://[1:0:0:2::3]/", "[1:0:0:2::3]", std::nullopt, "/"},
        {"http://[1:0:0:2:0:0:3:4]/", "http://[1::2:0:0:3:4]/", "[1::2:0:0:3:4]", std::nullopt, "/"},
        {"http://[ABCD::]/", "http://[abcd::]/", "[abcd::]", std::nullopt, "/"},
        {"https://B\xC3\xBC"
         "cher.example/",
         "https://xn--bcher-kva.example/", "xn--bcher-kva.example", std::nullopt, "/"},
        {"https://%C3%BC.example/", "https://xn--tda.example/", "xn--tda.example", std::nullopt, "/"},
        {"https://a\xE3\x80\x82"
         "b/",
         "https://a.b/", "a.b", std::nullopt, "/"},                                           // ideographic full stop
        {"https://-x-.\xC3\xBC/", "https://-x-.xn--tda/", "-x-.xn--tda", std::nullopt, "/"},  // hyphens are not checked
        {"https://h/a/b/../c/./d", "https://h/a/c/d", "h", std::nullopt, "/a/c/d"},
        {"https://h/a/%2e%2E/b/%2E", "https://h/b/", "h", std::nullopt, "/b/"},
        {"https://h/../../x", "https://h/x", "h", std::nullopt, "/x"},
        {"https://h\\a\\b", "https://h/a/b", "h", std::nullopt, "/a/b"},
        {"https://h/a b/\xC3\xA9?q r'#f g", "https://h/a%20b/%C3%A9?q%20r%27#f%20g", "h", std::nullopt,
         "/a%20b/%C3%A9"},
        {"  \thttps://h/\n?x \x01", "https://h/?x", "h", std::nullopt, "/"},
        {"https://h/\xFF", "https://h/%EF%BF%BD", "h", std::nullopt, "/%EF%BF%BD"},  // ill-formed UTF-8
    };
    // The path rows rest on two rules: %2e counts as a dot in any letter case, and ".." at the
    // root goes no higher. So /a/%2e%2E/b/%2E drops "a", and its final dot leaves the trailing
    // slash of /b/. Tabs and newlines vanish even inside the URL, while spaces are trimmed only at
    // the ends.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto url = parse_url(c.input);
        ASSERT_TRUE(url.has_value()) << url.error();
        EXPECT_EQ(url->href(), c.href);
        EXPECT_EQ(url->host, std::string(c.host));
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path(), c.path);
    }
}

// The messages are compared in full, so rewording one in the parser means changing it here too.
TEST(Url, refuses_malformed_urls_with_a_reason) {
    struct Case {
        std::string_view input;
        std::string_view error;
    };
    const Case cases[] = {
        {"", "relative URL without a usable base"},
        {"example.org/a", "relative URL without a usable base"},
        {"file:///etc/passwd", "file URLs are not supported"},
        {"https://", "missing host"},
        {"https://u@/", "missing host after credentials"},
        {"https://:80/", "missing host"},
        {"https://h:65536/", "port out of range"},
        {"https://h:99999999999999999999/", "port out of range"},
        {"https://h:8o/", "invalid port"},
        {"https://a<b/", "forbidden code point in host"},
        {"https://a%25b/", "forbidden code point in host"},
        {"https://a%00b/", "forbidden code point in host"},
        {"https://\xC3\xBC%00/", "invalid international domain name"},
        {"https://%C2%AD/", "empty host"},  // a soft hyphen maps to nothing
        {"https://1.2.3.256/", "IPv4 address part out of range"},
        {"https://256.1.1.1/", "IPv4 address part out of range"},
        {"https://4294967296/", "IPv4 address part out of range"},
        {"https://1.2.3.4.5/", "invalid IPv4 address"},
        {"https://1.2.3.08/", "invalid IPv4 address"},
        {"https://[::1/", "invalid IPv6 address"},
        {"https://[1:2:3:4:5:6:7:8:9]/", "invalid IPv6 address"},
        {"https://[1::2::3]/", "invalid IPv6 address"},
        {"https://[::1.2.3.256]/", "invalid IPv6 address"},
        {"https://[::01.2.3.4]/", "invalid IPv6 address"},
        {"https://\xE2\x98\x83/", "invalid international domain name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto url = parse_url(c.input);
        // The href is only evaluated when the parse wrongly succeeds, and it then shows what the
        // input was taken for.
        ASSERT_FALSE(url.has_value()) << url->href();
        EXPECT_EQ(url.error(), c.error);
    }
}

TEST(Url, resolves_references_against_a_base) {
    // The base has every part filled in, so each row shows which parts a reference inherits and
    // which it replaces.
    const auto base = parse_url("https://u:p@h:8443/a/b/c?q#f");
    ASSERT_TRUE(base.has_value());
    struct Case {
        std::string_view input;
        std::string_view href;
    };
    // An empty reference keeps everything but the fragment, and "?" replaces the query with an
    // empty one. A relative path replaces the last segment: "d" turns /a/b/c into /a/b/d, and
    // "../d" also drops "b", giving /a/d. "//other/d" names a new host, so the credentials and the
    // port of the base go as well.
    const Case cases[] = {
        {"", "https://u:p@h:8443/a/b/c?q"},
        {"#g", "https://u:p@h:8443/a/b/c?q#g"},
        {"?", "https://u:p@h:8443/a/b/c?"},
        {"d", "https://u:p@h:8443/a/b/d"},
        {"../d?x", "https://u:p@h:8443/a/d?x"},
        {"../../../../d", "https://u:p@h:8443/d"},
        {"/d", "https://u:p@h:8443/d"},
        {"\\d", "https://u:p@h:8443/d"},
        {"//other/d", "https://other/d"},
        {"https:d", "https://u:p@h:8443/a/b/d"},  // same special scheme: still relative
        {"http:d", "http://d/"},                  // another scheme: absolute
        {"wss://x/", "wss://x/"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto url = parse_url(c.input, *base);
        ASSERT_TRUE(url.has_value()) << url.error();
        EXPECT_EQ(url->href(), c.href);
    }
}

TEST(Url, parses_other_schemes_as_non_special) {
    const auto opaque = parse_url("mailto:Someone@Example.org?subject=a b");
    ASSERT_TRUE(opaque.has_value());
    // With no slash after the colon the path is opaque: it is kept as one text with its letter
    // case, and there is no host. The query is still encoded, so its space becomes %20.
    EXPECT_TRUE(opaque->opaque_path);
    EXPECT_FALSE(opaque->host.has_value());
    EXPECT_EQ(opaque->path(), "Someone@Example.org");
    EXPECT_EQ(opaque->query, "subject=a%20b");
    EXPECT_EQ(opaque->origin(), "null");

    // The scheme is lower-cased and dot segments are resolved as for special schemes. The origin
    // is the text "null" even though this URL has a host and a port.
    const auto hierarchical = parse_url("Sc://Host:99/a/../b");
    ASSERT_TRUE(hierarchical.has_value());
    EXPECT_EQ(hierarchical->href(), "sc://Host:99/b");  // opaque hosts keep their case
    EXPECT_EQ(hierarchical->origin(), "null");
}

// An origin is the scheme, host and port alone; credentials, path, query and fragment fall away. A
// default port is missing here because it is never kept in the record, and an IPv6 host keeps its
// brackets.
TEST(Url, origin_of_special_urls) {
    EXPECT_EQ(parse_url("https://u:p@Example.org:8443/a?b#c")->origin(), "https://example.org:8443");
    EXPECT_EQ(parse_url("https://example.org:443/a")->origin(), "https://example.org");
    EXPECT_EQ(parse_url("ws://[::1]:81/")->origin(), "ws://[::1]:81");
}

}  // namespace
}  // namespace merovan
