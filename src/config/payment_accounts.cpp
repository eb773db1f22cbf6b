/*
 * Fits the payments section to the payment rules: the method picks an account, its fields and the
 * gateway fields go to the three-argument payment_display_link, and that result is returned as it
 * is.
 */
#include "config/payment_accounts.hpp"

#include <utility>

namespace merovan {

const PaymentAccountConfig& payment_account(const PaymentsConfig& payments, PaymentMethod method) {
    switch (method) {
        case PaymentMethod::zelle: return payments.zelle;
        case PaymentMethod::cash_app: return payments.cash_app;
        case PaymentMethod::venmo: return payments.venmo;
        case PaymentMethod::paypal: return payments.paypal;
        case PaymentMethod::custom: return payments.custom;
    }
    // A value outside the named methods falls back to the custom account.
    return payments.custom;
}

PaymentAccountConfig& payment_account(PaymentsConfig& payments, PaymentMethod method) {
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting const away is allowed because payments came in non-const.
    return const_cast<PaymentAccountConfig&>(payment_account(std::as_const(payments), method));
}

PaymentAccountText account_text(const PaymentAccountConfig& account) {
    return PaymentAccountText{account.account_label, account.payment_url};
}

GatewaySettings gateway_settings(const PaymentsConfig& payments) {
    return GatewaySettings{payments.gateway_enabled, payments.gateway_base_url, payments.board_id,
                           payments.campaign_id};
}

PaymentLinkResult payment_display_link(PaymentMethod method, const PaymentsConfig& payments) {
    return payment_display_link(method, account_text(payment_account(payments, method)), gateway_settings(payments));
}

}  // namespace merovan
