#pragma once
// The payment gateway: the check of its base address and the campaign link that wraps an
// account's payment link while the gateway is on (the gateway counts the scan, then forwards
// to the payment link). Pure: no files, network or clock.

#include "payments/payment_link.hpp"
#include "payments/payment_method.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace merovan {

/// The gateway's origin ("https://host" or "https://host:port", no trailing "/") when the trimmed
/// text is an HTTPS origin: no user name, password, query, fragment or path beyond "/".
std::expected<std::string, std::string> validate_gateway_base_url(std::string_view text);

/// True for 1 to 64 bytes of ASCII letters, digits, "-" and "_" (the board and campaign IDs,
/// already trimmed).
bool is_gateway_identifier(std::string_view text);

/// The gateway settings of the payments section, as the owner typed them (untrimmed).
struct GatewaySettings {
    bool enabled = false;
    std::string_view base_url;
    std::string_view board_id;
    std::string_view campaign_id;
};

/// The link the account's QR code carries: its normalised payment link, or with the gateway on
/// "<origin>/d/<campaign>/<slug>?board=<board>&to=<encoded link>&v=<version>". Errors of the
/// payment link come first and unchanged; no link stays no link.
PaymentLinkResult payment_display_link(PaymentMethod method, const PaymentAccountText& account,
                                       const GatewaySettings& gateway);

}  // namespace merovan
