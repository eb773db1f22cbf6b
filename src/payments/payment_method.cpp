/*
 * Gives each payment method its fixed text name.
 */
#include "payments/payment_method.hpp"

namespace merovan {

std::string_view payment_method_slug(PaymentMethod method) {
    switch (method) {
        case PaymentMethod::zelle: return "zelle";
        case PaymentMethod::cash_app: return "cash_app";
        case PaymentMethod::venmo: return "venmo";
        case PaymentMethod::paypal: return "paypal";
        case PaymentMethod::custom: return "custom";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "custom";
}

}  // namespace merovan
