/*
 * Turns the text typed for an account into a link, no link or an error. The entry point picks the
 * text to use, then sends it by its prefix and method to the HTTPS check or the Cashtag check. The
 * HTTPS check parses the address only to judge it and hands back the typed text, while the Cashtag
 * check builds a new address. Nothing is kept between calls.
 */
#include "payments/payment_link.hpp"

#include "common/white_space.hpp"
#include "net/url.hpp"

#include <span>

namespace merovan {
namespace {

// The payment providers' public web domains (payment_link.hpp): a payment link's host must be one
// of these or a subdomain.
constexpr std::string_view cash_app_domain = cash_app_web_domain;
constexpr std::string_view venmo_domain = venmo_web_domain;
constexpr std::string_view paypal_domain = paypal_web_domain;
constexpr std::string_view paypal_short_domain = paypal_short_link_domain;
/// Cash App's web address for a Cashtag: this prefix followed by "$" and the tag.
constexpr std::string_view cash_app_cashtag_prefix = "https://cash.app/";

constexpr std::string_view invalid_url_message = "payment URL is invalid.";
constexpr std::string_view not_public_message = "payment URL must be a public HTTPS URL.";
constexpr std::string_view not_https_message = "payment URL must begin with https://.";
constexpr std::string_view bad_cashtag_message =
    "Cashtag must contain 1-20 letters, numbers, or underscores and include a letter.";

// Counts the tag without its leading "$"; bad_cashtag_message repeats the number.
constexpr std::size_t max_cashtag_length = 20;

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_https_scheme(std::string_view text) {
    constexpr std::string_view prefix = "https://";
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (ascii_lower(text[i]) != prefix[i]) return false;
    }
    return true;
}

/// The provider domains a method's links must use; empty for methods that accept any host.
std::span<const std::string_view> allowed_domains(PaymentMethod method) {
    // Static storage matters here: the returned span points into these arrays and outlives the
    // call.
    static constexpr std::string_view cash_app[] = {cash_app_domain};
    static constexpr std::string_view venmo[] = {venmo_domain};
    static constexpr std::string_view paypal[] = {paypal_domain, paypal_short_domain};
    switch (method) {
        case PaymentMethod::cash_app: return cash_app;
        case PaymentMethod::venmo: return venmo;
        case PaymentMethod::paypal: return paypal;
        case PaymentMethod::zelle:
        case PaymentMethod::custom: break;
    }
    return {};
}

PaymentLinkResult normalize_https_link(PaymentMethod method, std::string_view input) {
    const auto url = parse_url(input);
    if (!url) return std::unexpected(std::string(invalid_url_message));
    if (url->scheme != "https" || !url->host || !url->username.empty() || url->password) {
        return std::unexpected(std::string(not_public_message));
    }
    const auto domains = allowed_domains(method);
    if (!domains.empty()) {
        std::string host = *url->host;
        // host_matches_domain compares bytes, so the host is lowered in a copy first.
        for (char& c : host) c = ascii_lower(c);
        bool allowed = false;
        std::string names;
        for (const auto domain : domains) {
            // The loop runs on after a match because it also gathers the names for the error, such
            // as "paypal.com or paypal.me".
            allowed = allowed || host_matches_domain(host, domain);
            if (!names.empty()) names += " or ";
            names += domain;
        }
        if (!allowed) return std::unexpected("payment URL must use " + names + ".");
    }
    // The typed text is returned, not the parsed URL written out again, so its spelling stays
    // unchanged.
    return std::string(input);
}

PaymentLinkResult normalize_cashtag(std::string_view input) {
    std::string_view tag = input;
    // Only one "$" is dropped: "$$ab" leaves "$ab", which fails the byte check.
    if (tag.starts_with('$')) tag.remove_prefix(1);
    bool has_letter = false;
    bool allowed_bytes = true;
    for (const char c : tag) {
        has_letter = has_letter || is_ascii_letter(c);
        allowed_bytes = allowed_bytes && (is_ascii_letter(c) || is_ascii_digit(c) || c == '_');
    }
    if (tag.empty() || tag.size() > max_cashtag_length || !allowed_bytes || !has_letter) {
        return std::unexpected(std::string(bad_cashtag_message));
    }
    return std::string(cash_app_cashtag_prefix) + "$" + std::string(tag);
}

}  // namespace

bool host_matches_domain(std::string_view host, std::string_view domain) {
    if (host == domain) return true;
    return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

PaymentLinkResult normalize_payment_link(PaymentMethod method, const PaymentAccountText& account) {
    std::string_view input = trim(account.payment_url);
    if (input.empty()) {
        const std::string_view label = trim(account.account_label);
        // A label without "$" counts as a plain name, so it gives no link instead of an error.
        if (method != PaymentMethod::cash_app || !label.starts_with('$')) return std::nullopt;
        input = label;
    }
    if (starts_with_https_scheme(input)) return normalize_https_link(method, input);
    if (method == PaymentMethod::cash_app) return normalize_cashtag(input);
    return std::unexpected(std::string(not_https_message));
}

}  // namespace merovan
