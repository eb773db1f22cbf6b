/*
 * Checks how the payment methods map to their slugs and to their accounts in the payments section,
 * and how payment_display_link turns an account and the gateway settings into a link, with the
 * gateway on and off.
 */
#include "config/payment_accounts.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace merovan {
namespace {

TEST(PaymentMethod, slugs_and_accounts_follow_the_fixed_order) {
    PaymentsConfig payments;
    payments.zelle.payment_url = "z";
    payments.cash_app.payment_url = "c";
    payments.venmo.payment_url = "v";
    payments.paypal.payment_url = "p";
    payments.custom.payment_url = "o";
    // The loop runs over all_payment_methods and reads both arrays at the same index, so a method
    // added there needs an entry in each.
    const std::string_view slugs[] = {"zelle", "cash_app", "venmo", "paypal", "custom"};
    const std::string_view urls[] = {"z", "c", "v", "p", "o"};
    for (std::size_t i = 0; i < all_payment_methods.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<std::size_t>(all_payment_methods[i]), i);
        EXPECT_EQ(payment_method_slug(all_payment_methods[i]), slugs[i]);
        EXPECT_EQ(payment_account(payments, all_payment_methods[i]).payment_url, urls[i]);
    }
}

TEST(PaymentAccounts, display_link_reads_the_account_and_the_gateway_settings_of_the_section) {
    PaymentsConfig payments;
    payments.venmo.payment_url = " https://venmo.com/Shul ";
    payments.gateway_enabled = true;
    payments.gateway_base_url = "https://gw.example/";
    payments.board_id = "lobby";
    payments.campaign_id = "purim";
    // The blanks around the address are dropped before it is percent-encoded into the "to"
    // parameter.
    const auto link = payment_display_link(PaymentMethod::venmo, payments);
    ASSERT_TRUE(link && *link);
    EXPECT_EQ(**link, "https://gw.example/d/purim/venmo?board=lobby&to=https%3A%2F%2Fvenmo.com%2FShul&v=0.7.2");

    // The campaign and the board stay set, but with the gateway off the link carries neither and
    // points at the payment page itself.
    payments.gateway_enabled = false;
    payments.cash_app.account_label = "$Shul";  // Cash App falls back to a Cashtag label
    const auto own = payment_display_link(PaymentMethod::cash_app, payments);
    ASSERT_TRUE(own && *own);
    EXPECT_EQ(**own, "https://cash.app/$Shul");
}

}  // namespace
}  // namespace merovan
