#pragma once
// The donation card: the body of the donation panel, one payment method at a time. With s the
// window's layout scale and W x H the card's area:
//
//   +----------------------------------+
//   |  7 s                       7 s   |   QR area: 7 s inside the left, top and right edges, down
//   |     +----------------------+     |   to 6 s above the band; the picture keeps its aspect,
//   |     |   white rectangle    |     |   fills the area's width or height and is centred, over
//   |     |   with the QR code   |     |   an opaque white rectangle of its exact size; without a
//   |     +----------------------+     |   texture: "Add QR image in Settings" at 17 s, muted
//   |  6 s                             |
//   |##### ZELLE  •  label ############|   band: b = min(max(36 s, 32), 0.24 H) high, the brand
//   +----------------------------------+   colour, square corners; white text, centred
//
// The band text is the method's word, or the word + "  •  " + the trimmed `account_label`. Its size
// starts at 18 s and steps down by 2 while it is above 11 s and the text is wider than
// max(W, 10); it never goes below 11 s (a long label may still overflow). With no method ready,
// the card shows only "No payment method configured" in muted text at the board style's body size.
// Hebrew texts are shaped before they are measured and drawn.
//
// Textures are only drawn here, never made: the QR pictures come from payment_card_image.hpp.

#include "common/language.hpp"
#include "config/app_config.hpp"
#include "donations/payment_rotation.hpp"
#include "payments/payment_method.hpp"
#include "render/colour.hpp"
#include "render/painter.hpp"
#include "render/theme_palette.hpp"
#include "text/bidi_text.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// The method's word on the band: "ZELLE", "CASH APP", "VENMO", "PAYPAL" or "DONATE".
std::string_view payment_card_word(PaymentMethod method);

/// The method's brand colour (opaque).
Colour payment_brand_colour(PaymentMethod method);

/// The band's text: the word alone for a blank label, else word + "  •  " + trimmed label.
std::string donation_band_text(PaymentMethod method, std::string_view account_label);

/// Where the card's parts go.
struct DonationCardLayout {
    Rect band;
    Rect qr_area;
    std::optional<Rect> picture;  // with a texture: the picture and its white rectangle

    bool operator==(const DonationCardLayout&) const = default;
};

/// The parts of a card filling `card` at layout scale `scale`, for a texture of `texture_size`
/// pixels (none: no texture; a height of 0 counts as 1).
DonationCardLayout layout_donation_card(const Rect& card, float scale, std::optional<Vec2> texture_size);

/// The band text's size: from 18 s down by 2 while above 11 s and wider than max(`card_width`,
/// 10); at least 11 s.
float fit_band_text_size(const TextMeasurer& measurer, std::string_view text, float card_width, float scale);

/// What the card keeps between frames, so a steady frame builds and shapes no text again.
struct DonationCardCache {
    std::optional<PaymentMethod> band_method;
    std::uint64_t label_digest = 0;  // of the account label the band text was built from
    std::string band_text;           // shaped
    ShapedTextCache placeholder;
    ShapedTextCache no_method;
};

/// What a card is drawn from in one frame; valid for the frame only.
struct DonationCardInputs {
    std::optional<PaymentMethod> method;  // from pick_rotating_account; none: no method ready
    DisplayLanguage language;
    const PaymentsConfig& payments;
    const PaymentTextures& textures;
    const ThemePalette& palette;
    float scale;  // the window's layout scale
};

/// Paints the card over `area` (the panel body's content area).
void draw_donation_card_body(Painter& painter, DonationCardCache& cache, const Rect& area,
                             const DonationCardInputs& inputs);

/// The text asking for a QR image, by language.
std::string_view donation_placeholder_text(DisplayLanguage language);

/// The text of a card without a ready method, by language.
std::string_view donation_fallback_text(DisplayLanguage language);

}  // namespace merovan
