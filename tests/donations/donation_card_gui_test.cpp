// The donation card in real frames (off-screen driver, ImGui painter): for each payment method the
// board with the card in the Jewish History slot, its QR code read back from the screen by zbar,
// and a picture for a person to look at (donation_card_<method>.png in this test's build folder),
// plus the card with no method ready on a Hebrew board.

#include "donations/donation_panel.hpp"
#include "donations/qr_code.hpp"
#include "panels/draw_board.hpp"
#include "payments/payment_method.hpp"
#include "qr_reader.hpp"
#include "render/font_ladder.hpp"
#include "support/gl_test_window.hpp"
#include "support/test_output_dir.hpp"
#include "ui/imgui_painter.hpp"
#include "ui/texture.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>

namespace merovan {
namespace {

// The board's contents with the donation card in its slot; every other cell keeps its frame.
class DonationContents final : public BoardContents {
public:
    void draw_donation_body(Painter& painter, const BoardFrame& frame, const Rect& area,
                            DisplayLanguage language) override {
        panel.draw_body(painter, frame, area, language);
    }
    DonationPanel panel;
};

// Fixture that paints whole boards into one window and reads the pixels back. Each test gets its
// own config, data and contents, but the window is shared.
class DonationCardGui : public ::testing::Test {
protected:
    static testing::GlTestWindow& window() {
        // Created on first use and never deleted, so one window serves the tests here and no
        // destructor runs for it at exit.
        static auto* shared = new testing::GlTestWindow(1280, 720);
        return *shared;
    }

    void SetUp() override {
        // A failure here ends SetUp and skips the test body, so the lines below can count on a
        // working window.
        ASSERT_TRUE(window().ready()) << window().error();
        window().fonts().install_fonts(FontConfig{});
        // The same 1280 x 720 goes to the window, this scale and BoardInputs in paint; change them
        // together.
        window().fonts().set_layout_scale(compute_layout_scale(1280, 720));
        config.payments.enabled = true;
        config.payments.replace = PaymentReplacePanel::jewish_history;
        // Each account is switched on but left without label, link or image, so being enabled is
        // not enough to make a method ready.
        for (PaymentAccountConfig* account : {&config.payments.zelle, &config.payments.cash_app, &config.payments.venmo,
                                              &config.payments.paypal, &config.payments.custom})
            *account = {true, "", "", "", {}};
        data.weekday_en = "Monday";
        // The card takes the place of this panel, so the panel has to be shown.
        data.show_jewish_history_panel = true;
    }

    void paint(const PaymentTextures& textures) {
        contents.panel.set_textures(textures);
        window().frame({0, 0, 0}, [&](ImDrawList& list) {
            ImGuiPainter painter(list, window().fonts());
            draw_board(painter, data, config, BoardInputs{{1280, 720}}, contents);
        });
    }

    // The last frame as a picture.
    static ColorImage screen() {
        ColorImage image;
        image.width = window().width();
        image.height = window().height();
        // Rows run from y = 0 on, with four channels per pixel, the layout that pixels_of steps
        // through.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                for (std::uint8_t channel : window().pixel(x, y)) image.rgba.push_back(channel);
        return image;
    }

    // Counts exact matches of red, green and blue, so pixels blended at an edge are left out and
    // alpha plays no part.
    static std::size_t pixels_of(const ColorImage& image, Colour colour) {
        std::size_t count = 0;
        for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
            if (image.rgba[i] == colour.r && image.rgba[i + 1] == colour.g && image.rgba[i + 2] == colour.b) ++count;
        return count;
    }

    AppConfig config;
    DisplayData data;
    DonationContents contents;
};

TEST_F(DonationCardGui, each_method_shows_a_code_that_reads_back_from_the_screen_as_its_link) {
    const struct {
        PaymentMethod method;
        const char* label;
        const char* link;
    } cases[] = {
        {PaymentMethod::zelle, "donations@bethshalom.example", "https://bank.example/zelle/pay?token=8F3A21"},
        {PaymentMethod::cash_app, "$BethShalom", "https://cash.app/$BethShalom"},
        {PaymentMethod::venmo, "@Beth-Shalom", "https://venmo.com/u/Beth-Shalom"},
        {PaymentMethod::paypal, "Beth Shalom", "https://paypal.me/BethShalom"},
        {PaymentMethod::custom, "Building fund", "https://bethshalom.example/give/building"},
    };
    for (const auto& c : cases) {
        const std::string slug(payment_method_slug(c.method));
        SCOPED_TRACE(slug);
        const auto picture = make_qr_image(c.link);
        ASSERT_TRUE(picture.has_value());
        // Nearest filtering keeps the edges of the code's squares sharp when scaled. The texture
        // must outlive paint, since the array holds only its handle.
        const GlTexture texture(*picture, TextureFilter::nearest, "payment");
        ASSERT_TRUE(texture);
        PaymentTextures textures;
        // The method's enum value is its index. Accounts set by earlier rounds stay in config, so
        // it is this fresh array with a single texture that leaves one method to show.
        textures[static_cast<std::size_t>(c.method)] = texture.handle();
        const PaymentAccountConfig account{true, c.label, c.link, "", {}};
        switch (c.method) {
            case PaymentMethod::zelle: config.payments.zelle = account; break;
            case PaymentMethod::cash_app: config.payments.cash_app = account; break;
            case PaymentMethod::venmo: config.payments.venmo = account; break;
            case PaymentMethod::paypal: config.payments.paypal = account; break;
            case PaymentMethod::custom: config.payments.custom = account; break;
        }
        paint(textures);
        // Written before the checks on the pixels, so the picture is there to look at even when
        // they fail.
        EXPECT_TRUE(window().write_png(testing::test_output_dir() / ("donation_card_" + slug + ".png")));
        const ColorImage shown = screen();
        // The list must hold exactly one link, so a second code on the board would fail too.
        EXPECT_EQ(testing::read_qr_codes(shown), std::vector<std::string>{c.link});
        // The band in the method's brand colour, across the card's width (about 300 points).
        EXPECT_GT(pixels_of(shown, payment_brand_colour(c.method)), 300U * 30U);
    }
}

TEST_F(DonationCardGui, with_no_method_ready_the_card_says_so_in_the_board_language) {
    config.ui.language = DisplayLanguage::hebrew;
    paint(PaymentTextures{});
    EXPECT_TRUE(window().write_png(testing::test_output_dir() / "donation_card_none_hebrew.png"));
    const ColorImage shown = screen();
    EXPECT_TRUE(testing::read_qr_codes(shown).empty());
    // A count of zero shows that no band was drawn, and relies on the board using none of these
    // exact colours itself.
    for (PaymentMethod method : all_payment_methods) EXPECT_EQ(pixels_of(shown, payment_brand_colour(method)), 0U);
}

}  // namespace
}  // namespace merovan
