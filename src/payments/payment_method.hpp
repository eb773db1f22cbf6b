#pragma once
// The five payment methods in their fixed order: the order of the accounts in PaymentsConfig, of
// the donation card's rotation and of the QR texture slots. The slug names a method in the
// gateway's campaign links and is also the key of its account in the configuration.

#include <array>
#include <cstdint>
#include <string_view>

namespace merovan {

enum class PaymentMethod : std::uint8_t {
    zelle = 0,
    cash_app = 1,
    venmo = 2,
    paypal = 3,
    custom = 4,
};

/// Every method, in the fixed order.
inline constexpr std::array<PaymentMethod, 5> all_payment_methods = {
    PaymentMethod::zelle, PaymentMethod::cash_app, PaymentMethod::venmo, PaymentMethod::paypal, PaymentMethod::custom,
};

/// "zelle", "cash_app", "venmo", "paypal" or "custom".
std::string_view payment_method_slug(PaymentMethod method);

}  // namespace merovan
