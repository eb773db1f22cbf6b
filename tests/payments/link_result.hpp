#pragma once
// One line per outcome of a payment link, so tables can compare outcomes as text.

#include "payments/payment_link.hpp"

#include <string>

namespace merovan::testing {

/// "no link", "link <text>" or "error <message>".
inline std::string describe(const PaymentLinkResult& result) {
    if (!result) return "error " + result.error();
    if (!*result) return "no link";
    return "link " + **result;
}

}  // namespace merovan::testing
