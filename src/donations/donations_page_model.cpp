/*
 * Turns the payment settings into the texts and choices an owner sees: account rows, status lines,
 * image names and sizes, and the rotation's range. The functions hold no state and work from their
 * arguments; only choosing a packaged image writes, to the account passed in. Link checking is
 * left to normalize_payment_link, whose outcome the status line puts into words.
 */
#include "donations/donations_page_model.hpp"

#include "common/white_space.hpp"
#include "payments/payment_link.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace merovan {
namespace {

// The panels the live stream can take too (WebEmbedReplacePanel names the same three).
std::optional<WebEmbedReplacePanel> shared_panel(PaymentReplacePanel panel) {
    switch (panel) {
        case PaymentReplacePanel::jewish_history: return WebEmbedReplacePanel::jewish_history;
        case PaymentReplacePanel::hayom_yom_hebrew: return WebEmbedReplacePanel::hayom_yom_hebrew;
        case PaymentReplacePanel::hayom_yom_english: return WebEmbedReplacePanel::hayom_yom_english;
        case PaymentReplacePanel::tehillim:
        case PaymentReplacePanel::daily_study:
        case PaymentReplacePanel::mispalelim: break;
    }
    return std::nullopt;
}

}  // namespace

std::string_view payment_replace_label(PaymentReplacePanel panel) {
    switch (panel) {
        case PaymentReplacePanel::jewish_history: return "Jewish History";
        case PaymentReplacePanel::hayom_yom_hebrew: return "Hayom Yom (Hebrew)";
        case PaymentReplacePanel::hayom_yom_english: return "Hayom Yom (English)";
        case PaymentReplacePanel::tehillim: return "Tehillim";
        case PaymentReplacePanel::daily_study: return "Daily Study";
        case PaymentReplacePanel::mispalelim: return "Yahrzeits";
    }
    return "Jewish History";
}

bool live_stream_shares_donation_card(const PaymentsConfig& payments, const ExperimentalConfig& experimental) {
    // An empty optional never equals a panel, so Tehillim, Daily Study and Yahrzeits give false
    // whatever the stream replaces.
    return payments.enabled && experimental.web_embed_enabled &&
           shared_panel(payments.replace) == experimental.web_embed_replace;
}

// The views in a row point at string literals, so they stay valid after the call; texts built from
// a domain are owned strings.
std::array<PaymentAccountRow, 5> payment_account_rows() {
    constexpr std::string_view url_label = "Payment URL:";
    constexpr std::string_view url_hint = "https://...";
    constexpr std::string_view use_image = "Use a QR image instead of a payment URL";
    const std::string cash_app_domain(cash_app_web_domain);
    const std::string paypal_short(paypal_short_link_domain);
    return {{
        {PaymentMethod::cash_app, "Cash App", "$Cashtag or recipient name",
         "Payment link or $Cashtag:", "$YourCashtag or https://" + cash_app_domain + "/$YourCashtag",
         "Enter $Cashtag, Cashtag, or paste a Cash App payment link", use_image, "Cash App"},
        {PaymentMethod::venmo, "Venmo", "@username or recipient name", url_label, std::string(url_hint),
         "Paste the exact profile/share link copied from Venmo", use_image, "Venmo"},
        // PayPal's short-link service goes by its domain written as a brand name.
        {PaymentMethod::paypal, "PayPal", "PayPal.Me name or recipient name", url_label, std::string(url_hint),
         "Example: https://" + paypal_short + "/YourName", use_image, "PayPal"},
        {PaymentMethod::zelle, "Zelle", "Enrolled phone number or email", url_label, std::string(url_hint),
         "Only paste a share URL exported by your bank", "Import official QR image", "Zelle"},
        {PaymentMethod::custom, "Other payment link", "Name shown below the QR code", url_label, std::string(url_hint),
         "Paste any trusted HTTPS donation or payment URL", use_image, "payment"},
    }};
}

std::optional<AccountStatusLine> account_status_line(PaymentMethod method, const PaymentAccountConfig& account) {
    // Tested first because the imported picture is also what the card loads first; a broken link
    // goes unmentioned while one is present.
    if (account.qr_image_data && !is_blank(*account.qr_image_data))
        return AccountStatusLine{"Imported QR image will be displayed instead of the payment link.", status_light_green,
                                 "Its encoded destination is controlled by the provider image, so scans cannot be "
                                 "counted by the campaign gateway."};
    // Three outcomes are possible: an error, success without a link, and success with one. Hence
    // the double dereference below: the first opens the result, the second the optional.
    const PaymentLinkResult link = normalize_payment_link(method, {account.account_label, account.payment_url});
    if (!link) return AccountStatusLine{link.error(), status_red, std::nullopt};
    if (*link) return AccountStatusLine{"QR will open: " + **link, status_light_green, std::nullopt};
    if (method == PaymentMethod::zelle)
        return AccountStatusLine{"Zelle: import the official 'My Code' QR image from your banking app.", status_gold,
                                 std::nullopt};
    return std::nullopt;
}

bool qr_section_starts_open(PaymentMethod method, const PaymentAccountConfig& account) {
    // An imported image does not matter here: a Zelle account with a blank link starts open even
    // when it has one.
    return method == PaymentMethod::zelle && is_blank(account.payment_url);
}

std::string imported_image_size_text(std::string_view qr_image_data) {
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    const auto bytes = static_cast<std::uint64_t>(qr_image_data.size());
    // Compared by division before multiplying, since an unsigned product past the limit would wrap
    // round to a small size.
    const std::uint64_t product = bytes > largest / 3 ? largest : bytes * 3;
    // Three quarters of the text's length in KiB, rounded down once: 10,000 bytes give 30,000 /
    // 4096 = 7.
    return "Imported image ready (" + std::to_string(product / 4096) + " KiB)";
}

std::vector<PackagedQrImage> packaged_qr_images(const std::vector<std::string>& paths) {
    std::vector<PackagedQrImage> images;
    images.reserve(paths.size());
    // Only the last path component is shown; equal names from different folders stay separate
    // entries with their own paths.
    for (const std::string& path : paths) images.push_back({std::filesystem::path(path).filename().string(), path});
    return images;
}

void choose_packaged_qr_image(PaymentAccountConfig& account, const PackagedQrImage& image) {
    account.qr_image = image.path;
    // Imported data is loaded ahead of `qr_image`, so leaving it would keep the chosen file from
    // showing. A valid payment link still comes before the file.
    account.qr_image_data.reset();
}

std::uint64_t clamp_rotation_seconds(std::uint64_t seconds) {
    // 0 becomes 1 and 1000 becomes 300.
    return std::clamp(seconds, min_rotation_seconds, max_rotation_seconds);
}

}  // namespace merovan
