// Runs the URL Standard's shared test cases (web-platform-tests urltestdata.json) for every input
// whose scheme is http, https, ws, wss or ftp, in any letter case, with or without a base, and
// compares every part of the result, or the failure.

#include "net/url.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>

namespace merovan {
namespace {

using nlohmann::json;

// Cases where libidn2 (IDNA2008 with the UTS #46 mapping) decides differently from UTS #46 as the
// URL Standard applies it. Keyed by input; each must still differ, so the list cannot go stale.
const std::string punycode_of_mapped_characters =
    "the Punycode label decodes to U+3253 U+32CE U+32CD U+32D3 U+32D5 U+32D8, compatibility characters "
    "that the UTS #46 table maps; the test data keeps the label as it is, libidn2 refuses it";
const std::string symbol_outside_idna2008 =
    "U+2603 SNOWMAN is valid under UTS #46 but not under IDNA2008, whose repertoire libidn2 enforces";
const std::string empty_punycode_label =
    "the test data keeps the empty Punycode label \"xn--\"; libidn2 refuses it as invalid Punycode";

// The reason strings must stand above this map, since objects in one file are initialised in order
// and the map copies their text. Lookup is exact, so each letter-case spelling of a label needs
// its own entry. The test compares the number of excepted cases with the size of this map, so an
// added entry whose input is not in the data leaves that count too small.
const std::map<std::string, std::string> idna_exceptions = {
    {"http://a.b.c.xn--pokxncvks", punycode_of_mapped_characters},
    {"http://10.0.0.xn--pokxncvks", punycode_of_mapped_characters},
    {"http://a.b.c.XN--pokxncvks", punycode_of_mapped_characters},
    {"http://a.b.c.Xn--pokxncvks", punycode_of_mapped_characters},
    {"http://10.0.0.XN--pokxncvks", punycode_of_mapped_characters},
    {"http://10.0.0.xN--pokxncvks", punycode_of_mapped_characters},
    {"ftp://%e2%98%83", symbol_outside_idna2008},
    {"https://%e2%98%83", symbol_outside_idna2008},
    {"https://xn--/", empty_punycode_label},
};

// Decides from the raw text, without the parser, whether a case belongs to the run. A relative
// input such as "/path" has no scheme of its own and is left out, even when its base is an https
// URL.
bool has_tested_scheme(std::string_view input) {
    // The parser's own trimming: C0 controls and spaces at both ends.
    while (!input.empty() && static_cast<unsigned char>(input.front()) <= 0x20) input.remove_prefix(1);
    // Only the text before the first colon matters, so the end of the input needs no trimming
    // here. The cast above keeps bytes over 0x7F from counting as negative, and so as trimmable,
    // where char is signed.
    const auto colon = input.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(input.substr(0, colon));
    for (char& c : scheme) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" || scheme == "ftp";
}

/// Empty when the parse agrees with the case, else a description of the first difference.
std::string compare_with_case(const json& test) {
    const std::string input = test.at("input").get<std::string>();
    // This error stands when the case has a base that is itself refused. A case marked as a
    // failure then agrees, and any other case reports this text as the reason.
    std::expected<Url, std::string> parsed = std::unexpected("base did not parse");
    if (test.at("base").is_null()) {
        parsed = parse_url(input);
    } else {
        const auto base = parse_url(test.at("base").get<std::string>());
        if (base) parsed = parse_url(input, *base);
    }
    // Failure cases must return here, before the expected parts are read: at() throws on a missing
    // key, while value() takes a missing "failure" as false.
    if (test.value("failure", false)) {
        return parsed ? "parsed as " + parsed->href() + " but should fail" : std::string();
    }
    if (!parsed) return "failed (" + parsed.error() + ") but should give " + test.at("href").get<std::string>();
    const Url& url = *parsed;
    // The record keeps its parts bare, so the separators are put back to match the test data:
    // "https" becomes "https:" and the query "x" becomes "?x". An absent query and an empty one
    // both give an empty search; the href row still tells them apart.
    const std::pair<const char*, std::string> parts[] = {
        {"href", url.href()},
        {"protocol", url.scheme + ":"},
        {"username", url.username},
        {"password", url.password.value_or("")},
        {"host", url.host_and_port()},
        {"hostname", url.host.value_or("")},
        {"port", url.port ? std::to_string(*url.port) : ""},
        {"pathname", url.path()},
        {"search", url.query && !url.query->empty() ? "?" + *url.query : ""},
        {"hash", url.fragment && !url.fragment->empty() ? "#" + *url.fragment : ""},
    };
    // A part that the case does not give is skipped, not taken as empty. The whole href comes
    // first, so it is the usual first difference to be reported.
    for (const auto& [name, value] : parts) {
        if (test.contains(name) && test.at(name).get<std::string>() != value) {
            return std::string(name) + " is \"" + value + "\", expected \"" + test.at(name).get<std::string>() + "\"";
        }
    }
    if (test.contains("origin") && test.at("origin").get<std::string>() != url.origin()) {
        return "origin is \"" + url.origin() + "\", expected \"" + test.at("origin").get<std::string>() + "\"";
    }
    return {};
}

TEST(UrlConformance, agrees_with_the_shared_url_test_data_for_special_schemes) {
    const auto text = testing::read_file(testing::test_data_dir() / "wpt-url" / "urltestdata.json");
    // Stops here when the file gave no text, since json::parse would throw on empty input.
    ASSERT_FALSE(text.empty());
    const json cases = json::parse(text);
    int ran = 0;
    int passed = 0;
    int excepted = 0;
    for (const auto& test : cases) {
        // The type check must come first, because at() with a key throws on an entry that is not
        // an object.
        if (!test.is_object() || !has_tested_scheme(test.at("input").get<std::string>())) continue;
        ++ran;
        const std::string input = test.at("input").get<std::string>();
        SCOPED_TRACE(::testing::PrintToString(input) + " base " + test.at("base").dump());
        const std::string difference = compare_with_case(test);
        // A listed case has to differ, so a library update that settles it fails the test until
        // the entry is removed. These cases count as excepted and never as passed.
        if (const auto exception = idna_exceptions.find(input); exception != idna_exceptions.end()) {
            ++excepted;
            EXPECT_FALSE(difference.empty()) << "listed exception now passes: " << exception->second;
            continue;
        }
        EXPECT_EQ(difference, "");
        if (difference.empty()) ++passed;
    }
    std::printf("URL conformance: %d cases ran, %d passed, %d listed IDNA exceptions\n", ran, passed, excepted);
    // Pins the number of cases, so a change to the data or to the scheme filter cannot quietly
    // shrink the run. Listed exceptions are included: with 9 entries, a full success prints 412
    // passed.
    EXPECT_EQ(ran, 421);
    EXPECT_EQ(excepted, static_cast<int>(idna_exceptions.size()));
}

TEST(UrlConformance, percent_encodes_queries_as_utf8) {
    const auto text = testing::read_file(testing::test_data_dir() / "wpt-url" / "percent-encoding.json");
    ASSERT_FALSE(text.empty());
    int ran = 0;
    for (const auto& test : json::parse(text)) {
        if (!test.is_object()) continue;
        const std::string input = test.at("input").get<std::string>();
        SCOPED_TRACE(::testing::PrintToString(input));
        // Each input is parsed as the query of a fixed https URL, so the encoding is checked
        // through the parser and not by a direct call to the encoder.
        const auto url = parse_url("https://doesnotmatter.invalid/?" + input);
        ASSERT_TRUE(url.has_value());
        const std::string expected = test.at("output").at("utf-8").get<std::string>();
        EXPECT_EQ(url->query, expected);
        ++ran;
    }
    // Without this count the test would also pass if the loop met no object at all.
    EXPECT_EQ(ran, 7);
}

}  // namespace
}  // namespace merovan
