/*
 * Checks how a payment link is wrapped in a gateway campaign link, and the URL and identifier
 * rules that wrapping rests on. payment_display_link normalizes the account's own link first, then
 * checks the base URL, the board ID and the campaign ID, and carries the link percent-encoded in
 * the "to" parameter. describe turns a result into text starting with "link" or "error", or into
 * "no link", so one string comparison covers all three outcomes. The tests are tables run in a
 * loop, and the settings are built afresh for each case, so no state passes between cases.
 */
#include "payments/gateway_link.hpp"

#include "link_result.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

using testing::describe;

// For text that parses as a URL but has another scheme, user information, a path, a query or a
// fragment.
constexpr std::string_view origin_message = "payment gateway URL must be an HTTPS origin without a path.";
// For text that does not parse as a URL at all, blank text included.
constexpr std::string_view invalid_message = "payment gateway URL is invalid.";

TEST(GatewayLink, base_url_must_be_an_https_origin) {
    struct Case {
        std::string_view text;
        std::string_view origin;  // empty when an error is expected
        std::string_view error;
    };
    // The accepted origin comes back normalized: surrounding blanks, including the no-break space
    // C2 A0, are trimmed, scheme and host become lower case, and port 443 and a single final slash
    // go, while 8443 stays. An empty "?" or "#" is still refused. Port 99999 is above 65535, so it
    // counts as unparsable and gets the other message.
    const Case cases[] = {
        {"https://merovan.example", "https://merovan.example", ""},
        {"https://merovan.example/", "https://merovan.example", ""},
        {" \tHTTPS://Merovan.Example:443/\xC2\xA0", "https://merovan.example", ""},
        {"https://merovan.example:8443", "https://merovan.example:8443", ""},
        {"https://[::1]:9000/", "https://[::1]:9000", ""},
        {"https://127.0.0.1", "https://127.0.0.1", ""},
        {"https://merovan.example/api", "", origin_message},
        {"https://merovan.example//", "", origin_message},
        {"https://merovan.example/?", "", origin_message},
        {"https://merovan.example?a=1", "", origin_message},
        {"https://merovan.example/#", "", origin_message},
        {"https://merovan.example#top", "", origin_message},
        {"https://user@merovan.example", "", origin_message},
        {"https://:secret@merovan.example", "", origin_message},
        {"http://merovan.example", "", origin_message},
        {"wss://merovan.example", "", origin_message},
        {"mailto:gabbai@merovan.example", "", origin_message},
        {"", "", invalid_message},
        {"   ", "", invalid_message},
        {"merovan.example", "", invalid_message},
        {"https://", "", invalid_message},
        {"https://bad host/", "", invalid_message},
        {"https://merovan.example:99999", "", invalid_message},
    };
    for (const auto& c : cases) {
        // PrintToString puts the text in quotes, so the empty and the blank case can be told apart
        // in a failure report.
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        const auto result = validate_gateway_base_url(c.text);
        if (c.origin.empty()) {
            // ASSERT rather than EXPECT: it leaves the test before the next line reads an error
            // that the result does not hold. The cases after it then do not run.
            ASSERT_FALSE(result.has_value()) << *result;
            EXPECT_EQ(result.error(), c.error);
        } else {
            ASSERT_TRUE(result.has_value()) << result.error();
            EXPECT_EQ(*result, c.origin);
        }
    }
}

TEST(GatewayLink, identifiers_are_1_to_64_ascii_letters_digits_hyphens_underscores) {
    struct Case {
        std::string text;
        bool expected;
    };
    // 64 and 65 characters pin the upper bound. Both bytes of the Hebrew letter are above 127, so
    // a check that took such bytes for letters would fail here.
    const Case cases[] = {
        {"main", true}, {"Board-1_a", true}, {std::string(64, 'a'), true}, {std::string(65, 'a'), false}, {"", false},
        {"a b", false}, {"a.b", false},      {"\xD7\xA9", false},  // a Hebrew letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_gateway_identifier(c.text), c.expected);
    }
}

// The default gateway settings of a new configuration, switched on.
GatewaySettings gateway_on() { return GatewaySettings{true, "https://merovan.example", "main", "general"}; }

TEST(GatewayLink, wraps_the_payment_link_in_a_campaign_link) {
    struct Case {
        PaymentMethod method;
        std::string payment_url;
        std::string expected;
    };
    const Case cases[] = {
        {PaymentMethod::zelle, "https://bank.example/pay",
         "link https://merovan.example/d/general/zelle?board=main&to=https%3A%2F%2Fbank.example%2Fpay&v=0.7.2"},
        {PaymentMethod::cash_app, "$Abc",
         "link https://merovan.example/d/general/cash_app?board=main&to=https%3A%2F%2Fcash.app%2F%24Abc&v=0.7.2"},
        {PaymentMethod::venmo, "https://venmo.com/u/a?x=1 b",
         "link "
         "https://merovan.example/d/general/venmo?board=main&to=https%3A%2F%2Fvenmo.com%2Fu%2Fa%3Fx%3D1%20b&v=0.7.2"},
        {PaymentMethod::paypal, "https://paypal.me/A-z_0.9~",
         "link https://merovan.example/d/general/paypal?board=main&to=https%3A%2F%2Fpaypal.me%2FA-z_0.9~&v=0.7.2"},
        {PaymentMethod::custom, "https://example.org/(!*')\xC3\xA9#&+",
         "link https://merovan.example/d/general/custom?board=main"
         "&to=https%3A%2F%2Fexample.org%2F%28%21%2A%27%29%C3%A9%23%26%2B&v=0.7.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payment_url);
        const PaymentAccountText account{"", c.payment_url};
        EXPECT_EQ(describe(payment_display_link(c.method, account, gateway_on())), c.expected);

        // With the gateway off the result must be exactly what normalization alone gives, whether
        // link or error.
        GatewaySettings off = gateway_on();
        off.enabled = false;
        EXPECT_EQ(describe(payment_display_link(c.method, account, off)),
                  describe(normalize_payment_link(c.method, account)));
    }
}

TEST(GatewayLink, campaign_link_uses_the_trimmed_settings) {
    // 66 characters with its blanks, so it passes the limit of 64 only if trimming comes before
    // the length check.
    const std::string campaign = " " + std::string(64, 'c') + " ";
    GatewaySettings payments = gateway_on();
    payments.base_url = " https://gw.example:8443/ ";
    payments.board_id = "\tlobby-2 ";
    payments.campaign_id = campaign;
    const PaymentAccountText account{"", "https://bank.example/"};
    EXPECT_EQ(describe(payment_display_link(PaymentMethod::zelle, account, payments)),
              "link https://gw.example:8443/d/" + std::string(64, 'c') +
                  "/zelle?board=lobby-2&to=https%3A%2F%2Fbank.example%2F&v=0.7.2");
}

TEST(GatewayLink, reports_the_first_failure_in_order) {
    struct Case {
        std::string_view what;
        std::string payment_url;
        std::string base;
        std::string board_id;
        std::string campaign_id;
        std::string expected;
    };
    const std::string ok = "https://bank.example/";
    // The first rows hold several faults at once to pin the order: with a bad link, a bad base URL
    // and empty IDs, only the link error is reported. An empty payment URL gives "no link" even
    // though the gateway settings are wrong.
    const Case cases[] = {
        {"link error before gateway errors", "http://bank.example/", "http://gw", "", "",
         "error payment URL must begin with https://."},
        {"no link hides gateway errors", "", "http://gw", "", "", "no link"},
        {"gateway with a path", ok, "https://gw.example/api", "", "",
         "error payment gateway URL must be an HTTPS origin without a path."},
        {"gateway that does not parse", ok, "gw.example", "main", "general", "error payment gateway URL is invalid."},
        {"blank board ID", ok, "https://gw.example", "  ", "",
         "error board ID must contain 1-64 letters, numbers, hyphens, or underscores."},
        {"board ID of 65", ok, "https://gw.example", std::string(65, 'b'), "general",
         "error board ID must contain 1-64 letters, numbers, hyphens, or underscores."},
        {"bad campaign ID", ok, "https://gw.example", "main", "spring drive",
         "error campaign ID must contain 1-64 letters, numbers, hyphens, or underscores."},
        {"empty campaign ID", ok, "https://gw.example", "main", "",
         "error campaign ID must contain 1-64 letters, numbers, hyphens, or underscores."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from enabled settings, since a disabled gateway would return the plain link and
        // the gateway errors would not appear.
        GatewaySettings payments = gateway_on();
        payments.base_url = c.base;
        payments.board_id = c.board_id;
        payments.campaign_id = c.campaign_id;
        const PaymentAccountText account{"", c.payment_url};
        EXPECT_EQ(describe(payment_display_link(PaymentMethod::custom, account, payments)), c.expected);
    }
}

}  // namespace
}  // namespace merovan
