#pragma once
// What the Owner Center's Donations page shows and decides, apart from drawing it: the choices of
// the replaced panel, the five account rows with their texts, the status line under each account,
// the imported image's size, the packaged images, the rotation's range. Every control of the page
// writes straight into the working copy's `payments`; nothing here keeps state.
//
// Status line under an enabled account, the first case that applies:
//
//   case                                          text                                       colour
//   --------------------------------------------  -----------------------------------------  -----------
//   `qr_image_data` set and not blank             "Imported QR image will be displayed        light green
//                                                 instead of the payment link." + a note
//   the payment link breaks its method's rules    the rule's message                         red
//   a payment link                                "QR will open: " + the account's own link  light green
//                                                 (never the gateway's campaign link)
//   no link, Zelle                                "Zelle: import the official 'My Code' QR   gold
//                                                 image from your banking app."
//   no link, any other method                     no line

#include "config/app_config.hpp"
#include "payments/payment_method.hpp"
#include "render/colour.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// Label of a choice of "Replace this board card:" ("Jewish History", ..., "Yahrzeits").
std::string_view payment_replace_label(PaymentReplacePanel panel);

/// The six choices of "Replace this board card:", in their order.
inline constexpr std::array<PaymentReplacePanel, 6> payment_replace_choices{
    PaymentReplacePanel::jewish_history, PaymentReplacePanel::hayom_yom_hebrew, PaymentReplacePanel::hayom_yom_english,
    PaymentReplacePanel::tehillim,       PaymentReplacePanel::daily_study,      PaymentReplacePanel::mispalelim,
};

inline constexpr std::string_view shared_card_warning =
    "The live stream uses this same card. Donations will take precedence.";
/// The colour of `shared_card_warning`.
inline constexpr Colour shared_card_warning_colour = opaque(255, 255, 0);

/// True when the page shows `shared_card_warning`: the donation card is on, the live stream is on
/// and both replace the same one of the three panels they can share.
bool live_stream_shares_donation_card(const PaymentsConfig& payments, const ExperimentalConfig& experimental);

/// One account row of the page and its fixed texts.
struct PaymentAccountRow {
    PaymentMethod method;
    std::string_view title;       // "Use " + title is its check box; also its identity
    std::string label_hint;       // hint of "Label shown on board:"
    std::string_view link_label;  // "Payment link or $Cashtag:" (Cash App) or "Payment URL:"
    std::string link_hint;
    std::string help_line;              // small text under the link field
    std::string_view qr_section_title;  // the collapsing section of the QR image
    std::string_view import_label;      // named in the import's waiting message
};

/// The five rows in the order the page draws them: Cash App, Venmo, PayPal, Zelle, other link.
std::array<PaymentAccountRow, 5> payment_account_rows();

/// How a status line is coloured. The lines lie on the ink of the account boxes; at 13 to 15
/// points their letters need 7:1 by value to read at 4.5:1 as drawn, which a brick red (212, 88,
/// 76; 4.5:1) does not give: the refusals are in the light red of the Owner Center's other error
/// lines (7.4:1).
inline constexpr Colour status_light_green = opaque(134, 214, 150);
inline constexpr Colour status_red = opaque(255, 128, 128);
inline constexpr Colour status_gold = opaque(210, 163, 58);

/// The line under an enabled account (the table above), with the small note that follows it.
struct AccountStatusLine {
    std::string text;
    Colour colour;
    std::optional<std::string_view> note;  // small text under the line

    bool operator==(const AccountStatusLine&) const = default;
};

/// The status line of an account; none when it shows no line.
std::optional<AccountStatusLine> account_status_line(PaymentMethod method, const PaymentAccountConfig& account);

/// True when the QR section is open the first time it is shown: only for a Zelle account whose
/// link is blank (the owner then needs the bank's image).
bool qr_section_starts_open(PaymentMethod method, const PaymentAccountConfig& account);

/// "Imported image ready (n KiB)", n = floor(3 x (bytes of the data text) / 4096), the product
/// held at the largest 64-bit value.
std::string imported_image_size_text(std::string_view qr_image_data);

/// A packaged QR image the owner may choose: its file name, and the path stored when chosen.
struct PackagedQrImage {
    std::string file_name;
    std::string path;

    bool operator==(const PackagedQrImage&) const = default;
};

/// The entries of the packaged-image drop-down for the listed paths (list_image_assets of
/// "assets/payments"); an empty list shows no drop-down.
std::vector<PackagedQrImage> packaged_qr_images(const std::vector<std::string>& paths);

/// Choosing a packaged image: it becomes `qr_image`, and an imported image is removed.
void choose_packaged_qr_image(PaymentAccountConfig& account, const PackagedQrImage& image);

/// The rotation field's range, 1 to 300 seconds; a stored value outside it is brought in as soon
/// as the field is shown.
inline constexpr std::uint64_t min_rotation_seconds = 1;
inline constexpr std::uint64_t max_rotation_seconds = 300;

/// `rotation_seconds` held to the field's range.
std::uint64_t clamp_rotation_seconds(std::uint64_t seconds);

}  // namespace merovan
