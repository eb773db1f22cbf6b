/*
 * Maps a payment method to its slug and to its account settings, treating a value outside the
 * enumeration as custom. The slug becomes part of the impression key and the provider sent to the
 * gateway, so changing one changes both.
 */
#include "donations/payment_method.hpp"

namespace merovan {

std::string_view payment_method_slug(PaymentMethod method) {
    switch (method) {
    case PaymentMethod::zelle:
        return "zelle";
    case PaymentMethod::cash_app:
        return "cash_app";
    case PaymentMethod::venmo:
        return "venmo";
    case PaymentMethod::paypal:
        return "paypal";
    case PaymentMethod::custom:
        return "custom";
    }
    return "custom";
}

// The reference points into `payments` and must not outlive it.
const PaymentAccountConfig& payment_account(const PaymentsConfig& payments, PaymentMethod method) {
    switch (method) {
    case PaymentMethod::zelle:
        return payments.zelle;
    case PaymentMethod::cash_app:
        return payments.cash_app;
    case PaymentMethod::venmo:
        return payments.venmo;
    case PaymentMethod::paypal:
        return payments.paypal;
    case PaymentMethod::custom:
        return payments.custom;
    }
    return payments.custom;
}

}  // namespace merovan
