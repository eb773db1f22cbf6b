#pragma once
// The payments section seen through the payment rules: each method's account, and the link its QR
// code carries.

#include "config/app_config.hpp"
#include "payments/gateway_link.hpp"
#include "payments/payment_method.hpp"

namespace merovan {

/// The method's account inside the payments section.
const PaymentAccountConfig& payment_account(const PaymentsConfig& payments, PaymentMethod method);
/// The method's account, to edit.
PaymentAccountConfig& payment_account(PaymentsConfig& payments, PaymentMethod method);

/// The account's label and link as the payment rules read them.
PaymentAccountText account_text(const PaymentAccountConfig& account);

/// The gateway settings of the payments section.
GatewaySettings gateway_settings(const PaymentsConfig& payments);

/// The link the method's account's QR code carries, with the section's gateway settings.
PaymentLinkResult payment_display_link(PaymentMethod method, const PaymentsConfig& payments);

}  // namespace merovan
