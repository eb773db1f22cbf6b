/*
 * Checks which picture a payment account's card gets: an imported image, a QR code drawn from its
 * link, a packaged image file, or none. A test edits the fixture's payments section, loads through
 * a request, and tells the sources apart by the picture's width or by reading the QR code back.
 * The captured warnings show whether a source was passed over with or without a log entry. Later
 * tests cover the background loads for all accounts at once and the slot names that the log
 * messages use.
 */
#include "donations/payment_card_image.hpp"

#include "images/base64.hpp"
#include "qr_reader.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

using testing::LogCapture;

// A configuration folder holding the packaged pictures, 3 x 2 pixels each (a QR code is never
// that small), and a payments section with every account switched on and nothing else set.
class PaymentCardImageTest : public ::testing::Test {
protected:
    PaymentCardImageTest() {
        dir.write("assets/payments/zelle.png", testing::png_picture(3, 2));
        dir.write("assets/payments/venmo.png", testing::png_picture(3, 2));
        folders.config_dir = dir.path();
        payments.enabled = true;
        for (PaymentMethod method : all_payment_methods) account(method) = {true, "", "", "", std::nullopt};
    }

    // Returns a reference into the payments section, so a test can replace a whole account or
    // change one field in place. The switch has no default, and custom leaves it for the final
    // return, so every path returns an account.
    PaymentAccountConfig& account(PaymentMethod method) {
        switch (method) {
            case PaymentMethod::zelle: return payments.zelle;
            case PaymentMethod::cash_app: return payments.cash_app;
            case PaymentMethod::venmo: return payments.venmo;
            case PaymentMethod::paypal: return payments.paypal;
            case PaymentMethod::custom: break;
        }
        return payments.custom;
    }

    // Builds a new request from the current settings on each call, so edits made between two calls
    // take effect. An empty result covers two cases, no request for the account and a request that
    // yields no picture; a test that must tell them apart needs the log or the loads themselves.
    std::optional<ColorImage> load(PaymentMethod method) {
        const auto request = payment_card_request(payments, method, folders, 4096, pictures);
        if (!request) return std::nullopt;
        const auto picture = load_payment_card_image(*request);
        if (!picture) return std::nullopt;
        // The first dereference opens the result and the second follows the pointer inside it, so
        // the caller gets its own copy of the pixels.
        return **picture;
    }

    // Keeps only warnings logged under the application's target, in the order they were logged,
    // since the start of the test or the last clear.
    std::vector<std::string> warnings() const {
        std::vector<std::string> texts;
        for (const auto& event : log.events("merovan::app"))
            if (event.level == log::Level::warn) texts.push_back(event.message);
        return texts;
    }

    testing::TempDir dir;
    ResourceSearchFolders folders;
    // Shared by the loads within one test; GoogleTest builds a new fixture for each test, so no
    // cached picture passes from one test to the next.
    std::shared_ptr<PictureCache> pictures = std::make_shared<PictureCache>();
    PaymentsConfig payments;
    LogCapture log;
};

std::string data_text(const std::string& png) { return "data:image/png;base64," + encode_base64(png); }

TEST_F(PaymentCardImageTest, an_imported_image_wins_over_the_link_and_without_it_the_link_is_drawn) {
    // All three sources are set and differ in size: the import is 5 pixels wide, the packaged file
    // 3, and a drawn code far more. A width of 5 can therefore only be the import.
    account(PaymentMethod::venmo) = {true, "", "https://venmo.com/u/Shul", "assets/payments/venmo.png",
                                     data_text(testing::png_picture(5, 7))};
    auto picture = load(PaymentMethod::venmo);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 5);

    for (const std::optional<std::string>& none : {std::optional<std::string>(), std::optional<std::string>(" \t")}) {
        account(PaymentMethod::venmo).qr_image_data = none;  // removed, or blank: as if none
        picture = load(PaymentMethod::venmo);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(testing::read_qr_codes(*picture), std::vector<std::string>{"https://venmo.com/u/Shul"});
    }
    EXPECT_EQ(warnings(), std::vector<std::string>{});
}

TEST_F(PaymentCardImageTest, an_imported_image_that_fails_still_gives_way_to_the_link_but_never_to_the_file) {
    // The packaged file is named and does exist in the folder, so when it does not appear below,
    // that is the loader's choice and not a missing file.
    account(PaymentMethod::zelle) = {true, "", "https://bank.example/zelle/pay?t=1", "assets/payments/zelle.png",
                                     "data:image/png;base64,AAAA"};
    auto picture = load(PaymentMethod::zelle);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(testing::read_qr_codes(*picture), std::vector<std::string>{"https://bank.example/zelle/pay?t=1"});

    // With the link gone too, nothing is left to draw. The failed import still counts as the
    // account's image and keeps the packaged file out.
    account(PaymentMethod::zelle).payment_url = "";
    EXPECT_FALSE(load(PaymentMethod::zelle).has_value()) << "the replaced packaged picture is not shown";
}

TEST_F(PaymentCardImageTest, a_link_that_breaks_the_rules_is_logged_and_the_image_file_shown) {
    // This host ends in the letters of venmo.com without being that domain or one below it, so a
    // plain comparison of endings would wrongly accept it.
    account(PaymentMethod::venmo) = {true, "", "https://notvenmo.com/u/Shul", "assets/payments/venmo.png", {}};
    auto picture = load(PaymentMethod::venmo);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(warnings(), std::vector<std::string>{
                              "failed normalizing payment_venmo payment link: payment URL must use venmo.com."});

    // Cleared so that the count below covers the second load alone: the bad link is logged again
    // even when there is no file to fall back on.
    log.clear();
    account(PaymentMethod::venmo).qr_image = "";
    EXPECT_FALSE(load(PaymentMethod::venmo).has_value());
    EXPECT_EQ(warnings().size(), 1U);
}

TEST_F(PaymentCardImageTest, with_the_gateway_on_the_code_carries_the_campaign_link_or_the_gateway_error_is_logged) {
    payments.gateway_enabled = true;
    // The base keeps its port and loses its trailing slash, the board id is trimmed, and the
    // account's own link is percent-encoded into the to parameter, so its colon and slashes cannot
    // be taken for parts of the outer link.
    payments.gateway_base_url = "https://gateway.example:8443/";
    payments.board_id = " lobby ";
    account(PaymentMethod::zelle) = {true, "", "https://bank.example/z", "assets/payments/zelle.png", {}};
    auto picture = load(PaymentMethod::zelle);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(testing::read_qr_codes(*picture),
              std::vector<std::string>{"https://gateway.example:8443/d/general/zelle?board=lobby&to=https%3A%2F%2F"
                                       "bank.example%2Fz&v=0.7.2"});

    // A base with a path is refused. The card then falls back to the packaged file and not to the
    // account's plain link, which would bypass the gateway.
    payments.gateway_base_url = "https://gateway.example/path";
    picture = load(PaymentMethod::zelle);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 3);  // the packaged picture
    EXPECT_EQ(warnings(), std::vector<std::string>{"failed normalizing payment_zelle payment link: payment gateway "
                                                   "URL must be an HTTPS origin without a path."});
}

TEST_F(PaymentCardImageTest, a_link_no_level_m_symbol_holds_leaves_the_slot_empty_even_with_an_image_file) {
    // The link is 18 + 2400 = 2418 bytes long, over the 2331 that the largest level M symbol
    // holds. It breaks no link rule, so the failure comes from the encoder, and unlike a refused
    // link it does not fall back to the image file.
    account(PaymentMethod::custom) = {
        true, "", "https://x.example/" + std::string(2400, 'a'), "assets/payments/zelle.png", {}};
    EXPECT_FALSE(load(PaymentMethod::custom).has_value());
    const auto logged = warnings();
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_TRUE(logged[0].starts_with("failed generating payment_custom QR code: ")) << logged[0];
    // The rest of the message is the encoder's own text, so the test asks only that there is some.
    EXPECT_GT(logged[0].size(), std::string("failed generating payment_custom QR code: ").size());
}

TEST_F(PaymentCardImageTest, only_switched_on_accounts_of_switched_on_payments_get_a_picture) {
    account(PaymentMethod::zelle).qr_image = "assets/payments/zelle.png";
    account(PaymentMethod::venmo).enabled = false;
    // Venmo has a usable image file, so its switch is the only reason it gets no load.
    account(PaymentMethod::venmo).qr_image = "assets/payments/venmo.png";
    // The result has one entry per method in the order of all_payment_methods. An entry without a
    // value means that no load was started, while a started load may still deliver no picture, as
    // Cash App's does below.
    auto loads = start_payment_card_loads(payments, folders, 4096, pictures);
    const std::vector<bool> expected{true, true, false, true, true};  // zelle, cash_app, venmo, paypal, custom
    for (std::size_t i = 0; i < loads.size(); ++i) EXPECT_EQ(loads[i].has_value(), expected[i]) << i;
    auto zelle = loads[0]->receive_blocking();
    ASSERT_EQ(zelle.status, OneShotStatus::message);
    ASSERT_TRUE(zelle.message->has_value());
    // One dereference opens the message and the next the picture inside it; the arrow then follows
    // the pointer to the image.
    EXPECT_EQ((**zelle.message)->width, 3);
    auto cash_app = loads[1]->receive_blocking();  // nothing configured: no picture
    ASSERT_EQ(cash_app.status, OneShotStatus::message);
    EXPECT_FALSE(cash_app.message->has_value());

    payments.enabled = false;
    for (const auto& load : start_payment_card_loads(payments, folders, 4096, pictures)) EXPECT_FALSE(load.has_value());
}

TEST(PaymentSlotName, each_method_has_its_slot) {
    // The names follow the order of all_payment_methods, so reordering the methods means
    // reordering this list.
    const std::vector<std::string_view> names{"payment_zelle", "payment_cash_app", "payment_venmo", "payment_paypal",
                                              "payment_custom"};
    for (std::size_t i = 0; i < all_payment_methods.size(); ++i)
        EXPECT_EQ(payment_slot_name(all_payment_methods[i]), names[i]);
}

}  // namespace
}  // namespace merovan
