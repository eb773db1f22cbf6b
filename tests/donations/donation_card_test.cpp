/*
 * Checks the donation card in three steps: where its parts lie, what its band says and at which
 * size, and what is finally painted. Layout and text functions are called directly and compared
 * with numbers worked out by hand. The drawing tests run the whole body through a
 * RecordingPainter, which keeps the operations as a list, and compare that list with the layout
 * figures. The caller chooses the method; with none, only a fallback text is painted.
 */
#include "donations/donation_card.hpp"

#include "render/recording_painter.hpp"
#include "support/rect_near.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace merovan {
namespace {

using testing::rect;
using testing::rect_near;

TEST(DonationCardLayout, the_band_is_36_s_high_at_least_32_and_at_most_a_quarter_less_of_the_card) {
    // Band height is 36 s, raised to at least 32 and then held to 0.24 of the card height. The QR
    // area keeps 7 s from the card's edges and 6 s from the band: at s = 1.45 the band is 52.2
    // high, from 447.8, and the area ends at 447.8 - 8.7 = 439.1.
    const struct {
        Rect card;
        float scale;
        Rect band;
        Rect qr_area;
    } cases[] = {
        // 100 px high at s = 0.5: 0.24 H = 24 wins over the 32 px minimum.
        {rect(0, 0, 300, 100), 0.5F, rect(0, 76, 300, 100), rect(3.5F, 3.5F, 296.5F, 73)},
        {rect(10, 20, 410, 520), 1.0F, rect(10, 484, 410, 520), rect(17, 27, 403, 478)},
        {rect(0, 0, 400, 500), 0.5F, rect(0, 468, 400, 500), rect(3.5F, 3.5F, 396.5F, 465)},  // 18 -> 32
        {rect(0, 0, 400, 500), 1.45F, rect(0, 447.8F, 400, 500), rect(10.15F, 10.15F, 389.85F, 439.1F)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::describe(c.card) + " at " + std::to_string(c.scale));
        const DonationCardLayout layout = layout_donation_card(c.card, c.scale, std::nullopt);
        EXPECT_PRED_FORMAT2(rect_near, layout.band, c.band);
        EXPECT_PRED_FORMAT2(rect_near, layout.qr_area, c.qr_area);
        EXPECT_FALSE(layout.picture.has_value());
    }
}

TEST(DonationCardLayout, the_picture_keeps_its_aspect_fills_one_side_of_the_qr_area_and_is_centred) {
    // QR area at s = 1 of a 314 x 463 card: (7, 7)-(307, 421), 300 x 414.
    const Rect card = rect(0, 0, 314, 463);
    // Wide at 4:1 takes the full 300 across and 75 down, centred on y = 214. Tall at 1:4 takes 414
    // down and 103.5 across. With width 0 the held aspect of 0.01 gives 4.14 across, so the
    // picture does not collapse to nothing.
    const struct {
        const char* name;
        Vec2 texture;
        Rect picture;
    } cases[] = {
        {"square", {264, 264}, rect(7, 64, 307, 364)},
        {"wide: full width, centred vertically", {400, 100}, rect(7, 176.5F, 307, 251.5F)},
        {"tall: full height, centred across", {100, 400}, rect(105.25F, 7, 208.75F, 421)},
        {"height 0 counts as 1", {3, 0}, rect(7, 164, 307, 264)},
        {"width 0: the aspect is held at 0.01", {0, 50}, rect(154.93F, 7, 159.07F, 421)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DonationCardLayout layout = layout_donation_card(card, 1.0F, c.texture);
        ASSERT_TRUE(layout.picture.has_value());
        EXPECT_PRED_FORMAT2(rect_near, *layout.picture, c.picture);
    }
}

TEST(DonationCardText, the_band_names_the_method_and_the_trimmed_label) {
    EXPECT_EQ(donation_band_text(PaymentMethod::zelle, " Beth Shalom \t"), "ZELLE  \u2022  Beth Shalom");
    EXPECT_EQ(donation_band_text(PaymentMethod::cash_app, "$Shul"), "CASH APP  \u2022  $Shul");
    // The label is trimmed before it is tested for being empty, so blanks alone drop the bullet as
    // well.
    EXPECT_EQ(donation_band_text(PaymentMethod::custom, "  "), "DONATE");
    EXPECT_EQ(donation_band_text(PaymentMethod::paypal, ""), "PAYPAL");
}

TEST(DonationCardText, the_band_font_steps_down_by_2_until_the_text_fits_and_never_below_11_s) {
    // The test font: each character 0.5 x size wide.
    const RecordingPainter measurer;
    // Sizes start at 18 s. At a width of 115 the floor of 11 makes the text 110 wide, so it fits
    // after all; 100 characters at 11 are 550 wide and run over a card of 300.
    const struct {
        std::size_t characters;
        float card_width;
        float scale;
        float size;
    } cases[] = {
        {20, 300, 1.0F, 18},     // 180 wide: fits at once
        {20, 170, 1.0F, 16},     // 180 > 170, 160 fits
        {20, 115, 1.0F, 11},     // 18, 16, 14, 12 too wide; 10 is below the floor: 11
        {20, 125, 1.0F, 12},     // 120 fits
        {100, 300, 1.0F, 11},    // never fits: held at the floor, and overflows
        {100, 300, 0.5F, 5.5F},  // 9, 7, 5 -> the floor 5.5
        {1, 0, 1.0F, 18},        // an empty card still measures against 10: one character of 9 fits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.characters) + " characters in " + std::to_string(c.card_width));
        EXPECT_FLOAT_EQ(fit_band_text_size(measurer, std::string(c.characters, 'x'), c.card_width, c.scale), c.size);
    }
}

// One card drawn through the recording painter.
class DonationCardDrawTest : public ::testing::Test {
protected:
    DonationCardDrawTest() {
        payments.enabled = true;
        payments.venmo = {true, "  @beth-shalom ", "https://venmo.com/u/beth-shalom", "", {}};
        // Zelle gets a label but no link here: the card draws the method it is handed.
        payments.zelle.account_label = "\xD7\x91\xD7\x99\xD7\xAA \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // בית שלום
    }

    void draw(std::optional<PaymentMethod> method, DisplayLanguage language = DisplayLanguage::english) {
        // The cache lives as long as the fixture, so repeated draws in one test share it.
        draw_donation_card_body(painter, cache, card, {method, language, payments, textures, palette, 1.0F});
    }

    // Picks out one kind of operation, in painting order; the order between kinds is not part of
    // the result.
    template <class Op>
    std::vector<Op> ops_of() const {
        std::vector<Op> found;
        for (const PaintOp& op : painter.ops())
            if (const Op* o = std::get_if<Op>(&op)) found.push_back(*o);
        return found;
    }

    RecordingPainter painter;
    DonationCardCache cache;
    Rect card = rect(100, 50, 414, 513);  // QR area (107, 57)-(407, 471)
    PaymentsConfig payments;
    PaymentTextures textures;
    ThemePalette palette = theme_palette(ThemePreset::heritage);
};

TEST_F(DonationCardDrawTest, a_qr_code_is_painted_over_white_then_the_brand_band_with_white_text) {
    // Slot 2 is Venmo's, as textures are indexed by the method's enum value; the handle holds an
    // id, width and height.
    textures[2] = TextureHandle{7, 264, 264};
    draw(PaymentMethod::venmo);
    const Colour white = opaque(255, 255, 255);
    const auto fills = ops_of<FillRectOp>();
    ASSERT_EQ(fills.size(), 2U);
    // A square code fills the 300 width of the QR area and is centred in its 414 height: 57 + (414
    // - 300) / 2 = 114.
    EXPECT_PRED_FORMAT2(rect_near, fills[0].rect, rect(107, 114, 407, 414));  // the white rectangle
    EXPECT_EQ(fills[0].colour, white);
    EXPECT_PRED_FORMAT2(rect_near, fills[1].rect, rect(100, 477, 414, 513));  // the band, 36 high
    EXPECT_EQ(fills[1].colour, opaque(0x00, 0x8C, 0xDC));
    EXPECT_EQ(fills[1].radius, 0.0F);
    const auto images = ops_of<ImageOp>();
    ASSERT_EQ(images.size(), 1U);
    EXPECT_EQ(images[0].texture.id, 7U);
    // The white lies exactly under the picture, so see-through parts of an image show white and
    // not the card.
    EXPECT_PRED_FORMAT2(rect_near, images[0].rect, fills[0].rect);
    EXPECT_EQ(images[0].tint, white);
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].text, "VENMO  \u2022  @beth-shalom");
    EXPECT_EQ(texts[0].style, (TextStyle{FontFamily::proportional, 18.0F, white}));
    EXPECT_NEAR((texts[0].bounds.min.x + texts[0].bounds.max.x) / 2, 257.0F, 1e-3F);  // centred on the band
    EXPECT_NEAR((texts[0].bounds.min.y + texts[0].bounds.max.y) / 2, 495.0F, 1e-3F);
}

TEST_F(DonationCardDrawTest, without_a_texture_the_qr_area_asks_for_an_image_in_the_board_language) {
    const std::pair<DisplayLanguage, std::string> cases[] = {
        {DisplayLanguage::english, "Add QR image in Settings"},
        {DisplayLanguage::hebrew, shape_bidi_text("יש להוסיף תמונת QR בהגדרות")},
    };
    for (const auto& [language, text] : cases) {
        SCOPED_TRACE(text);
        // A new painter drops the recorded operations, but the cache stays, so the second language
        // must not get text cached for the first.
        painter = RecordingPainter();
        draw(PaymentMethod::zelle, language);
        EXPECT_TRUE(ops_of<ImageOp>().empty());
        const auto texts = painter.texts();
        ASSERT_EQ(texts.size(), 2U);
        EXPECT_EQ(texts[0].text, text);
        EXPECT_EQ(texts[0].style, (TextStyle{FontFamily::proportional, 17.0F, palette.muted_text}));
        // 264 is the middle of the QR area, between 57 and 471.
        EXPECT_NEAR((texts[0].bounds.min.y + texts[0].bounds.max.y) / 2, 264.0F, 1e-3F);
        // A Hebrew label is shaped with the word as one line.
        EXPECT_EQ(texts[1].text, shape_bidi_text("ZELLE  \u2022  בית שלום"));
    }
}

TEST_F(DonationCardDrawTest, with_no_method_ready_the_card_shows_only_the_fallback_text) {
    const std::pair<DisplayLanguage, std::string> cases[] = {
        {DisplayLanguage::english, "No payment method configured"},
        {DisplayLanguage::hebrew, shape_bidi_text("לא הוגדר אמצעי תשלום")},
    };
    for (const auto& [language, text] : cases) {
        SCOPED_TRACE(text);
        painter = RecordingPainter();
        draw(std::nullopt, language);
        // Exactly one operation: no band, no white rectangle and no picture.
        ASSERT_EQ(painter.ops().size(), 1U);
        const auto texts = painter.texts();
        ASSERT_EQ(texts.size(), 1U);
        EXPECT_EQ(texts[0].text, text);
        EXPECT_EQ(texts[0].style.colour, palette.muted_text);
    }
}

}  // namespace
}  // namespace merovan
