/*
 * Checks the plain values and texts behind a donations page: an account's status line, the first
 * state of its QR section, the size text of an imported image, the shared card warning, the panel
 * and account lists, and the limits of the rotation time. Each test fills config structs by hand,
 * calls one or two functions and compares the returned value, so no window or network is involved.
 * Most tests run a table or a loop of cases through one function, with a trace that tells which
 * case failed. The tests share no state and can run in any order.
 */
#include "donations/donations_page_model.hpp"

#include "support/contrast.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

// A view, so the table row below has to build a std::string from it for the expected line.
constexpr std::string_view imported_line = "Imported QR image will be displayed instead of the payment link.";

// The rows fix an order of precedence: a non-blank imported image comes first, then an error in
// the link, then the link itself, and only then what the method offers without a link. For Cash
// App that is a label starting with $, for Zelle a request to import an image, and for Venmo
// nothing.
TEST(DonationsPage, the_status_line_under_an_account_is_the_first_case_that_applies) {
    const struct {
        const char* name;
        PaymentMethod method;
        // The fields are, in order: the enabled switch, the label, the payment link, the image
        // file and the imported image's data text. A link of spaces alone counts as no link, which
        // is why the first row falls through to its label.
        PaymentAccountConfig account;
        // An empty optional means that no line is shown at all, which differs from a line with
        // empty text.
        std::optional<AccountStatusLine> line;
    } cases[] = {
        {"Cash App from its $Cashtag label",
         PaymentMethod::cash_app,
         {true, "$GoodShul", "  ", "", {}},
         AccountStatusLine{"QR will open: https://cash.app/$GoodShul", status_light_green, {}}},
        {"Cash App label without $: no line", PaymentMethod::cash_app, {true, "GoodShul", "", "", {}}, std::nullopt},
        {"an imported image hides a broken link",
         PaymentMethod::venmo,
         {true, "", "https://evil.example/x", "", "data:image/png;base64,AAAA"},
         AccountStatusLine{std::string(imported_line), status_light_green,
                           "Its encoded destination is controlled by the provider image, so scans cannot be "
                           "counted by the campaign gateway."}},
        {"a blank imported image does not",
         PaymentMethod::venmo,
         {true, "", "https://evil.example/x", "", " \t"},
         AccountStatusLine{"payment URL must use venmo.com.", status_red, {}}},
        {"a plain-HTTP link",
         PaymentMethod::custom,
         {true, "", "http://shul.example/give", "", {}},
         AccountStatusLine{"payment URL must begin with https://.", status_red, {}}},
        {"the link as typed",
         PaymentMethod::paypal,
         {true, "", " HTTPS://PayPal.Me/Shul ", "", {}},
         AccountStatusLine{"QR will open: HTTPS://PayPal.Me/Shul", status_light_green, {}}},
        {"Zelle without a link",
         PaymentMethod::zelle,
         {true, "555-0100", "", "", {}},
         AccountStatusLine{"Zelle: import the official 'My Code' QR image from your banking app.", status_gold, {}}},
        {"Venmo without a link: no line", PaymentMethod::venmo, {true, "@shul", "", "", {}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(account_status_line(c.method, c.account), c.line);
    }
}

// The page's coloured lines lie on the ink (31, 21, 15) of the Owner Center's cards and account
// boxes, at 13 to 15 points: each reaches 7:1 by value there, for 4.5:1 at its letters' cores.
TEST(DonationsPage, every_status_line_colour_reaches_7_to_1_by_value_on_the_account_boxes) {
    const testing::Rgb8 ink{31, 21, 15};
    // The trace spells out the three channels because a colour has no name to print when its ratio
    // falls short.
    for (const Colour colour : {status_light_green, status_red, status_gold, shared_card_warning_colour}) {
        SCOPED_TRACE(std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " + std::to_string(colour.b));
        EXPECT_GE(testing::contrast_ratio({colour.r, colour.g, colour.b}, ink), testing::small_text_value_contrast);
    }
}

TEST(DonationsPage, the_status_line_shows_the_plain_link_while_the_gateway_wraps_the_code) {
    // The line depends on the account alone: whatever the gateway settings, the owner sees the
    // link the campaign link forwards to.
    const PaymentAccountConfig account{true, "", "https://venmo.com/u/shul", "", {}};
    EXPECT_EQ(account_status_line(PaymentMethod::venmo, account)->text, "QR will open: https://venmo.com/u/shul");
}

TEST(DonationsPage, only_a_zelle_account_without_a_link_opens_its_qr_section_at_first) {
    // A link made of white space alone counts as missing, so this section starts open like that of
    // an empty link.
    EXPECT_TRUE(qr_section_starts_open(PaymentMethod::zelle, {true, "", " \n", "", {}}));
    EXPECT_FALSE(qr_section_starts_open(PaymentMethod::zelle, {true, "", "https://bank.example/z", "", {}}));
    EXPECT_FALSE(qr_section_starts_open(PaymentMethod::venmo, {true, "", "", "", {}}));
}

// Both steps round down: 1365 characters give 1023 bytes and so 0 KiB, while 1366 give 1024 bytes
// and so 1 KiB. The last row, 11184811 characters, comes to 8388608 bytes, exactly 8192 KiB.
TEST(DonationsPage, the_imported_image_size_is_three_quarters_of_its_text_in_whole_kib) {
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "Imported image ready (0 KiB)"},    {4, "Imported image ready (0 KiB)"},
        {1365, "Imported image ready (0 KiB)"}, {1366, "Imported image ready (1 KiB)"},
        {4096, "Imported image ready (3 KiB)"}, {11184811, "Imported image ready (8192 KiB)"},
    };
    for (const auto& [length, text] : cases) {
        SCOPED_TRACE(length);
        // Only the length of the text matters here, so a run of spaces stands for the image data.
        EXPECT_EQ(imported_image_size_text(std::string(length, ' ')), text);
    }
}

TEST(DonationsPage, the_shared_card_warning_needs_both_cards_on_the_same_shared_panel) {
    PaymentsConfig payments;
    ExperimentalConfig experimental;
    payments.enabled = true;
    experimental.web_embed_enabled = true;
    const WebEmbedReplacePanel stream_panels[] = {WebEmbedReplacePanel::jewish_history,
                                                  WebEmbedReplacePanel::hayom_yom_hebrew,
                                                  WebEmbedReplacePanel::hayom_yom_english};
    // Counts the pairs that are expected to warn. Without it, the loop would also pass if no pair
    // ever matched and the function always answered false.
    int warnings = 0;
    for (PaymentReplacePanel donation_panel : payment_replace_choices) {
        for (WebEmbedReplacePanel stream_panel : stream_panels) {
            payments.replace = donation_panel;
            experimental.web_embed_replace = stream_panel;
            // The panels belong to two different enums, so they are compared by number. This holds
            // only while the three shared panels have the same numbers in both; renumbering one
            // enum alone changes which pairs count as the same.
            const bool same = static_cast<int>(donation_panel) == static_cast<int>(stream_panel);
            SCOPED_TRACE(std::string(payment_replace_label(donation_panel)) + " / " +
                         std::to_string(static_cast<int>(stream_panel)));
            EXPECT_EQ(live_stream_shares_donation_card(payments, experimental), same);
            warnings += same ? 1 : 0;
        }
    }
    EXPECT_EQ(warnings, 3);  // never for Tehillim, Daily Study or Yahrzeits

    // Both cards now sit on one panel, which would warn, and each card is then switched off in
    // turn to show that either switch alone silences the warning.
    payments.replace = PaymentReplacePanel::hayom_yom_hebrew;
    experimental.web_embed_replace = WebEmbedReplacePanel::hayom_yom_hebrew;
    payments.enabled = false;
    EXPECT_FALSE(live_stream_shares_donation_card(payments, experimental));
    // Switched back on first, so that the stream's switch alone decides the next result.
    payments.enabled = true;
    experimental.web_embed_enabled = false;
    EXPECT_FALSE(live_stream_shares_donation_card(payments, experimental));
}

TEST(DonationsPage, the_replaced_panel_choices_come_in_their_order_with_their_labels) {
    std::vector<std::string_view> labels;
    // The labels are gathered in list order and compared as a whole, so a missing, added or moved
    // choice fails as well as a changed label.
    for (PaymentReplacePanel panel : payment_replace_choices) labels.push_back(payment_replace_label(panel));
    EXPECT_EQ(labels, (std::vector<std::string_view>{"Jewish History", "Hayom Yom (Hebrew)", "Hayom Yom (English)",
                                                     "Tehillim", "Daily Study", "Yahrzeits"}));
}

TEST(DonationsPage, the_account_rows_come_in_page_order_and_name_the_providers_domains) {
    const auto rows = payment_account_rows();
    std::vector<PaymentMethod> order;
    for (const auto& row : rows) order.push_back(row.method);
    // The page starts with Cash App, whereas the card loads and textures start with Zelle, so a
    // row's index must not be used as a method's number. The row indexes below follow this page
    // order.
    EXPECT_EQ(order, (std::vector<PaymentMethod>{PaymentMethod::cash_app, PaymentMethod::venmo, PaymentMethod::paypal,
                                                 PaymentMethod::zelle, PaymentMethod::custom}));
    EXPECT_EQ(rows[0].link_label, "Payment link or $Cashtag:");
    EXPECT_EQ(rows[0].link_hint, "$YourCashtag or https://cash.app/$YourCashtag");
    EXPECT_EQ(rows[2].help_line, "Example: https://paypal.me/YourName");
    EXPECT_EQ(rows[3].qr_section_title, "Import official QR image");
    EXPECT_EQ(rows[4].import_label, "payment");
    // Starts at 1 because row 0, Cash App, has its own label that also allows a $Cashtag.
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].link_label, "Payment URL:");
}

TEST(DonationsPage, a_packaged_image_is_offered_by_file_name_and_replaces_an_imported_image) {
    const auto images = packaged_qr_images({"assets/payments/cash-app.png", "assets/payments/Zelle.JPG"});
    ASSERT_EQ(images.size(), 2U);
    // The name is the last part of the path with its upper case and extension kept, and the full
    // path stays beside it as the value to store.
    EXPECT_EQ(images[1], (PackagedQrImage{"Zelle.JPG", "assets/payments/Zelle.JPG"}));
    EXPECT_TRUE(packaged_qr_images({}).empty());

    PaymentAccountConfig account{true, "", "", "https://old.example/qr.png", "data:image/png;base64,AAAA"};
    // Choosing a packaged file must also drop the imported data. An import left in place would
    // keep the file from being shown, since the card never falls back from an import to the file.
    choose_packaged_qr_image(account, images[1]);
    EXPECT_EQ(account.qr_image, "assets/payments/Zelle.JPG");
    EXPECT_EQ(account.qr_image_data, std::nullopt);
}

TEST(DonationsPage, the_rotation_is_held_to_1_through_300_seconds) {
    // The table covers both ends and the values just outside them: 0 rises to 1, 301 drops to 300,
    // and the largest 64-bit value is held at 300 too.
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {{0, 1},     {1, 1},     {10, 10},
                                                             {300, 300}, {301, 300}, {UINT64_MAX, 300}};
    for (const auto& [stored, shown] : cases) EXPECT_EQ(clamp_rotation_seconds(stored), shown) << stored;
}

}  // namespace
}  // namespace merovan
