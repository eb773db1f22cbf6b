/*
 * Checks how a typed payment address and an account label become one link, no link or an error,
 * and when a host belongs to a provider's domain. Rows of the first table go through
 * normalize_payment_link, and describe turns the result into one line of text, so all three
 * outcomes are compared in the same way. The second table calls host_matches_domain directly. Rows
 * share no state, so their order does not matter.
 */
#include "payments/payment_link.hpp"

#include "link_result.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

using testing::describe;

constexpr auto zelle = PaymentMethod::zelle;
constexpr auto cash_app = PaymentMethod::cash_app;
constexpr auto venmo = PaymentMethod::venmo;
constexpr auto paypal = PaymentMethod::paypal;
constexpr auto custom = PaymentMethod::custom;

TEST(PaymentLink, normalises_each_methods_link_or_explains_why_not) {
    struct Case {
        PaymentMethod method;
        std::string payment_url;
        // Counts only while the address is empty: "$Abc_1" typed with the label "$Other" gives the
        // link for $Abc_1.
        std::string account_label;
        // Includes the prefix describe adds. The error wording is compared in full, so changing a
        // message means changing its rows.
        std::string expected;
    };
    // Exactly 20 characters, the longest Cashtag accepted. A leading "$" is not counted, and one
    // more "x" makes 21 and is refused.
    const std::string twenty = "abcdefghij0123456789";
    // A space is accepted in the path ("/a b") but makes the address invalid in the host ("exa
    // mple.org"). Port 8443 passes, while 99999 lies above the highest port, 65535.
    const Case cases[] = {
        // Nothing typed.
        {zelle, "", "555-555-0100", "no link"},
        {venmo, " \t\xC2\xA0\xE3\x80\x80", "", "no link"},  // only white space, NBSP and ideographic space
        {cash_app, "", "", "no link"},
        {cash_app, "", "Abc", "no link"},  // a label without "$" is not a Cashtag
        {paypal, "", "$Abc", "no link"},   // only Cash App reads its label
        // Cash App: Cashtags from the link or the label.
        {cash_app, "", " $Abc_1 ", "link https://cash.app/$Abc_1"},
        {cash_app, "Abc_1", "", "link https://cash.app/$Abc_1"},
        {cash_app, "$Abc_1", "$Other", "link https://cash.app/$Abc_1"},
        {cash_app, twenty, "", "link https://cash.app/$" + twenty},
        {cash_app, "$" + twenty, "", "link https://cash.app/$" + twenty},
        {cash_app, twenty + "x", "",
         "error Cashtag must contain 1-20 letters, numbers, or underscores and include a letter."},
        {cash_app, "$$Abc", "",
         "error Cashtag must contain 1-20 letters, numbers, or underscores and include a letter."},
        {cash_app, "12345", "",
         "error Cashtag must contain 1-20 letters, numbers, or underscores and include a letter."},
        {cash_app, "", "$", "error Cashtag must contain 1-20 letters, numbers, or underscores and include a letter."},
        {cash_app, "ab-c", "",
         "error Cashtag must contain 1-20 letters, numbers, or underscores and include a letter."},
        {cash_app,
         "\xC3\xB1"
         "a",
         "", "error Cashtag must contain 1-20 letters, numbers, or underscores and include a letter."},
        {cash_app, "http://cash.app/$abc", "",
         "error Cashtag must contain 1-20 letters, numbers, or underscores and include a letter."},
        // HTTPS links on the provider's own domain, kept exactly as typed.
        {cash_app, "https://cash.app/$abc", "", "link https://cash.app/$abc"},
        {cash_app, " https://www.cash.app/$abc\n", "", "link https://www.cash.app/$abc"},
        {cash_app, "https://notcash.app/$abc", "", "error payment URL must use cash.app."},
        {venmo, "HTTPS://VENMO.COM/u/Shul", "", "link HTTPS://VENMO.COM/u/Shul"},
        {venmo, "https://account.venmo.com/u/Shul", "", "link https://account.venmo.com/u/Shul"},
        {venmo, "https://evilvenmo.com/u/Shul", "", "error payment URL must use venmo.com."},
        {venmo, "https://venmo.com.example/u/Shul", "", "error payment URL must use venmo.com."},
        {venmo, "https://venmo.com:8443/a b", "", "link https://venmo.com:8443/a b"},
        {paypal, "https://www.paypal.com/donate?hosted_button_id=X", "",
         "link https://www.paypal.com/donate?hosted_button_id=X"},
        {paypal, "https://paypal.me/Shul", "", "link https://paypal.me/Shul"},
        {paypal, "https://paypal.co/Shul", "", "error payment URL must use paypal.com or paypal.me."},
        {paypal, "https://venmo.com/Shul", "", "error payment URL must use paypal.com or paypal.me."},
        // Zelle and custom links may use any host, addresses included.
        {zelle, "https://bank.example/zelle?to=555", "", "link https://bank.example/zelle?to=555"},
        {custom, "https://192.168.1.20/donate", "", "link https://192.168.1.20/donate"},
        {custom, "https://[::1]/donate", "", "link https://[::1]/donate"},
        // Credentials, broken addresses and other schemes.
        {venmo, "https://user@venmo.com/u/Shul", "", "error payment URL must be a public HTTPS URL."},
        {zelle, "https://:secret@bank.example/", "", "error payment URL must be a public HTTPS URL."},
        {custom, "https://u:p@example.org/", "", "error payment URL must be a public HTTPS URL."},
        {custom, "https://", "", "error payment URL is invalid."},
        {custom, "https://exa mple.org/", "", "error payment URL is invalid."},
        {venmo, "https://venmo.com:99999/", "", "error payment URL is invalid."},
        {zelle, "http://bank.example/", "", "error payment URL must begin with https://."},
        {venmo, "http://venmo.com/u/Shul", "", "error payment URL must begin with https://."},
        {paypal, "paypal.me/Shul", "", "error payment URL must begin with https://."},
        {custom, "https:/example.org", "", "error payment URL must begin with https://."},
        {custom, "ftp://example.org/", "", "error payment URL must begin with https://."},
    };
    for (const auto& c : cases) {
        // PrintToString quotes and escapes the text, so white space stays visible in the trace of
        // a failing row.
        SCOPED_TRACE(::testing::PrintToString(c.payment_url) + " label " + ::testing::PrintToString(c.account_label) +
                     " method " + std::string(payment_method_slug(c.method)));
        // The input takes the label before the address, the reverse of the order in Case. Both are
        // strings, so swapping them would still compile and feed each text to the wrong field.
        EXPECT_EQ(describe(normalize_payment_link(c.method, {c.account_label, c.payment_url})), c.expected);
    }
}

// A match is the domain itself or a host ending in "." plus the domain. "account.venmo.com" ends
// in ".venmo.com"; "evilvenmo.com" has an "l" where the dot must be.
TEST(PaymentLink, host_matches_domain_only_at_a_label_boundary) {
    struct Case {
        std::string_view host;
        std::string_view domain;
        bool expected;
    };
    // Hosts shorter than the domain, "com" and the empty one, must give a plain false. A trailing
    // dot also counts as a mismatch.
    const Case cases[] = {
        {"venmo.com", "venmo.com", true},
        {"account.venmo.com", "venmo.com", true},
        {"a.b.venmo.com", "venmo.com", true},
        {"evilvenmo.com", "venmo.com", false},
        {"venmo.com.example", "venmo.com", false},
        {"venmo.com.", "venmo.com", false},
        {"com", "venmo.com", false},
        {"", "venmo.com", false},
        {"VENMO.COM", "venmo.com", false},  // callers lower-case the host first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " / " + std::string(c.domain));
        EXPECT_EQ(host_matches_domain(c.host, c.domain), c.expected);
    }
}

}  // namespace
}  // namespace merovan
