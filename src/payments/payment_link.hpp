#pragma once
// The payment link an owner typed for one account, checked by the rules of its method:
// an HTTPS address (on the provider's own domain for Cash App, Venmo and PayPal), or for Cash App
// also a bare Cashtag. Pure: no files, network or clock.

#include "payments/payment_method.hpp"

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

// The providers' public web domains.
inline constexpr std::string_view cash_app_web_domain = "cash.app";
inline constexpr std::string_view venmo_web_domain = "venmo.com";
inline constexpr std::string_view paypal_web_domain = "paypal.com";
inline constexpr std::string_view paypal_short_link_domain = "paypal.me";

/// What the owner typed for one account.
struct PaymentAccountText {
    std::string_view account_label;
    std::string_view payment_url;
};

/// A link, no link (nothing to encode: std::nullopt), or an English error message.
using PaymentLinkResult = std::expected<std::optional<std::string>, std::string>;

/// The account's own link. An HTTPS link is returned exactly as typed
/// (trimmed); a Cashtag becomes Cash App's web address for it. An empty `payment_url` gives no
/// link, except for Cash App, whose `account_label` is used when it begins with "$".
PaymentLinkResult normalize_payment_link(PaymentMethod method, const PaymentAccountText& account);

/// True when `host` equals `domain` or ends with "." + `domain` (byte comparison; pass a
/// lower-case host).
bool host_matches_domain(std::string_view host, std::string_view domain);

}  // namespace merovan
