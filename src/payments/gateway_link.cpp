/*
 * Builds the text that an account's QR code encodes. The account's own link is normalised first,
 * and it goes out unwrapped while the gateway is off. Otherwise the gateway's origin and both
 * identifiers are checked, and the link becomes a query value of a campaign address. The first
 * failed check ends the work with its message.
 */
#include "payments/gateway_link.hpp"

#include "common/version.hpp"
#include "common/white_space.hpp"
#include "net/percent_encoding.hpp"
#include "net/url.hpp"

namespace merovan {
namespace {

// The message below spells this limit out as "1-64", so change both together.
constexpr std::size_t max_identifier_length = 64;

std::string identifier_message(std::string_view field) {
    return std::string(field) + " must contain 1-64 letters, numbers, hyphens, or underscores.";
}

}  // namespace

std::expected<std::string, std::string> validate_gateway_base_url(std::string_view text) {
    const auto url = parse_url(trim(text));
    if (!url) return std::unexpected("payment gateway URL is invalid.");
    if (url->scheme != "https" || !url->host || !url->username.empty() || url->password || url->query ||
        url->fragment || url->opaque_path || url->path() != "/") {
        return std::unexpected("payment gateway URL must be an HTTPS origin without a path.");
    }
    // The parser has already dropped the default port 443.
    return url->origin();
}

// Explicit ASCII ranges keep the result independent of the locale, and the bytes of a non-ASCII
// UTF-8 letter fail them.
bool is_gateway_identifier(std::string_view text) {
    if (text.empty() || text.size() > max_identifier_length) return false;
    for (const char c : text) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!allowed) return false;
    }
    return true;
}

PaymentLinkResult payment_display_link(PaymentMethod method, const PaymentAccountText& account,
                                       const GatewaySettings& gateway) {
    auto link = normalize_payment_link(method, account);
    // Returning here leaves the gateway settings unchecked, so a bad base URL or ID gives no error
    // while the gateway is off.
    if (!link || !*link || !gateway.enabled) return link;

    auto origin = validate_gateway_base_url(gateway.base_url);
    if (!origin) return std::unexpected(std::move(origin.error()));
    const std::string_view board_id = trim(gateway.board_id);
    if (!is_gateway_identifier(board_id)) return std::unexpected(identifier_message("board ID"));
    const std::string_view campaign_id = trim(gateway.campaign_id);
    if (!is_gateway_identifier(campaign_id)) return std::unexpected(identifier_message("campaign ID"));

    // Both IDs passed the identifier check and the slug is fixed text, so they are appended
    // unencoded; only the link needs encoding.
    std::string out = std::move(*origin);
    out += "/d/";
    out += campaign_id;
    out += '/';
    out += payment_method_slug(method);
    out += "?board=";
    out += board_id;
    out += "&to=";
    append_percent_encoded(out, **link, PercentEncodeSet::unreserved);
    out += "&v=";
    out += product::version;
    return out;
}

}  // namespace merovan
