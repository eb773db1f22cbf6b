/*
 * Draws the body of the donation card: a QR picture or a placeholder above a coloured band that
 * names the payment method and account. draw_donation_card_body picks the texture of the method,
 * lets layout_donation_card place band and picture, and fits the band text to the card's width.
 * Shaped texts live in the caller's DonationCardCache between frames, while layout and text size
 * are worked out on each call. Without a method only a centred notice is drawn.
 */
#include "donations/donation_card.hpp"

#include "common/white_space.hpp"
#include "config/payment_accounts.hpp"
#include "text/text_digest.hpp"

#include <algorithm>

namespace merovan {
namespace {

constexpr float band_size_start = 18.0F;   // x s
constexpr float band_size_floor = 11.0F;   // x s
constexpr float band_size_step = 2.0F;     // points
constexpr float placeholder_size = 17.0F;  // x s
// The board style's body text size: the no-method text has no size of its own.
constexpr float fallback_text_size = 14.0F;

// Paints `text` (already shaped) centred on `centre`.
void centred_text(Painter& painter, std::string_view text, Vec2 centre, const TextStyle& style) {
    // Measured with the same family and size as it is drawn with; otherwise the text would sit off
    // centre.
    const Vec2 size = painter.measure_text(text, style.family, style.size);
    painter.text({centre.x - size.x * 0.5F, centre.y - size.y * 0.5F}, text, style);
}

}  // namespace

std::string_view payment_card_word(PaymentMethod method) {
    switch (method) {
        case PaymentMethod::zelle: return "ZELLE";
        case PaymentMethod::cash_app: return "CASH APP";
        case PaymentMethod::venmo: return "VENMO";
        case PaymentMethod::paypal: return "PAYPAL";
        case PaymentMethod::custom: return "DONATE";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new method is not handled.
    return "DONATE";
}

Colour payment_brand_colour(PaymentMethod method) {
    switch (method) {
        case PaymentMethod::zelle: return opaque(0x6C, 0x30, 0xBE);
        case PaymentMethod::cash_app: return opaque(0x00, 0xBE, 0x50);
        case PaymentMethod::venmo: return opaque(0x00, 0x8C, 0xDC);
        case PaymentMethod::paypal: return opaque(0x00, 0x60, 0xBE);
        case PaymentMethod::custom: return opaque(0xB1, 0x85, 0x34);
    }
    return opaque(0xB1, 0x85, 0x34);
}

std::string donation_band_text(PaymentMethod method, std::string_view account_label) {
    std::string text(payment_card_word(method));
    const std::string_view label = trim(account_label);
    // A label that is empty or only white space leaves the word alone, without a dangling bullet.
    if (!label.empty()) {
        text += "  \u2022  ";
        text += label;
    }
    return text;
}

DonationCardLayout layout_donation_card(const Rect& card, float scale, std::optional<Vec2> texture_size) {
    // The limit of 24% of the card's height is applied last and beats the minimum of 32. At scale
    // 1 a card 200 high gets a band of 36, but a card 100 high gets 24.
    const float band_height = std::min(std::max(36.0F * scale, 32.0F), 0.24F * card.height());
    DonationCardLayout layout;
    layout.band = {{card.min.x, card.max.y - band_height}, card.max};
    // The bottom margin contains the band's height, so the picture area ends above the band with a
    // gap of 6 x scale.
    layout.qr_area = inset(
        card, {.left = 7.0F * scale, .right = 7.0F * scale, .top = 7.0F * scale, .bottom = band_height + 6.0F * scale});
    if (texture_size) {
        // The two lower limits keep a texture with a zero side from causing a division by zero
        // here or in the size below.
        const float aspect = std::max(texture_size->x / std::max(texture_size->y, 1.0F), 0.01F);
        const float area_width = layout.qr_area.width();
        const float area_height = layout.qr_area.height();
        Vec2 size{area_width, area_width / aspect};
        // The picture fills the width unless that makes it too high. A square texture in an area
        // 186 wide and 150 high would need 186 in height, so it becomes 150 by 150.
        if (area_width / aspect > area_height) size = {aspect * area_height, area_height};
        const Vec2 centre = layout.qr_area.centre();
        layout.picture = Rect{{centre.x - size.x * 0.5F, centre.y - size.y * 0.5F},
                              {centre.x + size.x * 0.5F, centre.y + size.y * 0.5F}};
    }
    return layout;
}

float fit_band_text_size(const TextMeasurer& measurer, std::string_view text, float card_width, float scale) {
    const float floor = band_size_floor * scale;
    const float available = std::max(card_width, 10.0F);
    float size = band_size_start * scale;
    // At scale 1 the sizes 18, 16, 14 and 12 are measured. If none fits, the size drops to 10, the
    // loop ends and the floor of 11 is returned unmeasured, so a very long text can still be wider
    // than the card.
    while (size > floor) {
        if (measurer.measure_text(text, FontFamily::proportional, size).x <= available) break;
        size -= band_size_step;
    }
    return std::max(size, floor);
}

std::string_view donation_placeholder_text(DisplayLanguage language) {
    return language == DisplayLanguage::english ? "Add QR image in Settings" : "יש להוסיף תמונת QR בהגדרות";
}

std::string_view donation_fallback_text(DisplayLanguage language) {
    return language == DisplayLanguage::english ? "No payment method configured" : "לא הוגדר אמצעי תשלום";
}

void draw_donation_card_body(Painter& painter, DonationCardCache& cache, const Rect& area,
                             const DonationCardInputs& inputs) {
    const ThemePalette& palette = inputs.palette;
    const float s = inputs.scale;
    if (!inputs.method) {
        const std::string_view text = update_shaped_text(cache.no_method, donation_fallback_text(inputs.language));
        centred_text(painter, text, area.centre(), {FontFamily::proportional, fallback_text_size, palette.muted_text});
        return;
    }
    const PaymentMethod method = *inputs.method;
    // The textures are indexed by the enum value, so their order must be that of PaymentMethod.
    const std::optional<TextureHandle>& texture = inputs.textures[static_cast<std::size_t>(method)];
    std::optional<Vec2> texture_size;
    if (texture) texture_size = Vec2{static_cast<float>(texture->width), static_cast<float>(texture->height)};
    const DonationCardLayout layout = layout_donation_card(area, s, texture_size);

    const Colour white = opaque(255, 255, 255);
    if (texture && layout.picture) {
        // The white ground is painted before the picture, so that transparent parts of a QR image
        // show white and not the card.
        painter.fill_rect(*layout.picture, white);
        painter.image(*texture, *layout.picture, white);
    } else {
        const std::string_view text = update_shaped_text(cache.placeholder, donation_placeholder_text(inputs.language));
        centred_text(painter, text, layout.qr_area.centre(),
                     {FontFamily::proportional, placeholder_size * s, palette.muted_text});
    }

    painter.fill_rect(layout.band, payment_brand_colour(method));

    const std::string& label = payment_account(inputs.payments, method).account_label;
    const std::uint64_t label_digest = text_digest(label);
    // Shaping is repeated only when the method or the label changes. The language is not part of
    // the key because the band's words are the same in both languages. Anything new that enters
    // the band text must be added to this test, or an old text stays on the card.
    if (cache.band_method != method || cache.label_digest != label_digest) {
        cache.band_method = method;
        cache.label_digest = label_digest;
        cache.band_text = shape_bidi_text(donation_band_text(method, label));
    }
    // Measured every frame (at most four sizes): the fonts may have been baked anew since the last.
    const float band_size = fit_band_text_size(painter, cache.band_text, area.width(), s);
    centred_text(painter, cache.band_text, layout.band.centre(), {FontFamily::proportional, band_size, white});
}

}  // namespace merovan
