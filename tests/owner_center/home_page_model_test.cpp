/*
 * Checks what the home page shows and where its cards lead. Cards and summary rows are computed
 * afresh from a configuration and hold finished text, so a later change appears only after
 * computing them again. Choosing a card then acts on OwnerCenterState, either by showing the
 * card's page or by starting the guided setup.
 */
#include "owner_center/home_page_model.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(HomePageModel, the_built_in_defaults_count_three_one_three_tefillos_and_four_classes) {
    // The counts rest on the built-in schedule of AppConfig, so changing those defaults changes
    // the expected texts here.
    const std::vector<HomeCard> cards = compute_routine_cards(AppConfig{});
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0], (HomeCard{"Tefillah times", "3 Shacharis  |  1 Mincha  |  3 Maariv", OwnerPage::tefillos}));
    EXPECT_EQ(cards[1], (HomeCard{"Shiurim", "4 scheduled classes", OwnerPage::shiurim}));
    EXPECT_EQ(cards[2], (HomeCard{"Weekly names & notices", "Update yahrzeits, announcements, and ticker text",
                                  OwnerPage::weekly_content}));
    // Title and subtitle share one button text: a newline parts them, and spaces with an arrow
    // follow the subtitle.
    EXPECT_EQ(owner_card_text(cards[1]), "Shiurim\n4 scheduled classes    >");
}

TEST(HomePageModel, setup_card_subtitles_follow_the_working_copy) {
    AppConfig config;
    config.location.name = "Kfar Chabad";
    std::vector<HomeCard> cards = compute_setup_cards(config);
    ASSERT_EQ(cards.size(), 6u);
    const char* titles[] = {"Guided setup",       "Donation QR codes", "Look of the board",
                            "Location & weather", "Remote management", "System setup"};
    for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i].title, titles[i]);
    EXPECT_EQ(cards[1].subtitle, "Add Cash App, Venmo, PayPal, Zelle, or another payment link");
    EXPECT_EQ(cards[3].subtitle, "Kfar Chabad");
    EXPECT_EQ(cards[4].subtitle, "Pair an owner's phone or computer");
    // The guided setup card has no page, and that empty value is what marks it as the card that
    // starts the setup.
    EXPECT_EQ(cards[0].page, std::nullopt);
    EXPECT_EQ(cards[5].page, OwnerPage::advanced);

    config.payments.enabled = true;
    // The token alone decides the pairing subtitle: remote_management.enabled is not touched in
    // this test, yet the card changes to paired, and back again once the token is cleared.
    config.remote_management.board_token = "secret";
    cards = compute_setup_cards(config);
    EXPECT_EQ(cards[1].subtitle, "Enabled - manage payment links and QR codes");
    EXPECT_EQ(cards[4].subtitle, "Paired - manage connection and device name");
    // Blanking the token on the Remote page brings the pairing subtitle back.
    config.remote_management.board_token.clear();
    EXPECT_EQ(compute_setup_cards(config)[4].subtitle, "Pair an owner's phone or computer");
}

TEST(HomePageModel, a_card_shows_its_page_and_the_guided_setup_card_starts_the_setup_at_its_first_step) {
    AppConfig config;
    config.onboarding_completed = true;
    OwnerCenterState state = make_owner_center_state(config, "c.toml");
    const std::vector<HomeCard> setup = compute_setup_cards(state.working);
    // A card with a page only switches the page; the guided setup stays off.
    choose_home_card(state, setup[2]);
    EXPECT_EQ(state.page, OwnerPage::appearance);
    EXPECT_FALSE(state.guided_setup);

    // An unsaved edit, a late step and an old message imitate an earlier visit. Starting the setup
    // has to reset the step and the message but keep the edit.
    state.working.ticker_text = "kept";
    state.setup_step = SetupStep::review;
    state.message = "old";
    choose_home_card(state, setup[0]);
    EXPECT_TRUE(state.guided_setup);
    EXPECT_EQ(state.setup_step, SetupStep::intro);
    EXPECT_FALSE(state.message.has_value());
    EXPECT_EQ(state.working.ticker_text, "kept");
}

TEST(HomePageModel, the_board_summary_names_the_replaced_panel_while_payments_are_on) {
    AppConfig config;
    // A board with default settings shows the plain Disabled text in its payment row, without
    // naming a panel to replace.
    EXPECT_EQ(compute_board_summary(config), (std::vector<SummaryRow>{{"Location", "New York, NY"},
                                                                      {"Language", "Hebrew"},
                                                                      {"Weather", "Disabled"},
                                                                      {"Live panel", "Disabled"},
                                                                      {"Payment panel", "Disabled"}}));
    config.ui.language = DisplayLanguage::english;
    config.weather.enabled = true;
    config.experimental.web_embed_enabled = true;
    config.payments.enabled = true;
    // The names are written for the owner and need not match the enumerators: mispalelim is shown
    // as Yahrzeits.
    const struct {
        PaymentReplacePanel panel;
        const char* name;
    } panels[] = {
        {PaymentReplacePanel::jewish_history, "Jewish History"},
        {PaymentReplacePanel::hayom_yom_hebrew, "Hayom Yom (Hebrew)"},
        {PaymentReplacePanel::hayom_yom_english, "Hayom Yom (English)"},
        {PaymentReplacePanel::tehillim, "Tehillim"},
        {PaymentReplacePanel::daily_study, "Daily Study"},
        {PaymentReplacePanel::mispalelim, "Yahrzeits"},
    };
    for (const auto& [panel, name] : panels) {
        SCOPED_TRACE(name);
        // Only the replaced panel changes from pass to pass, so the other rows must stay the same
        // while the last one follows it. The rows are read by position, which makes their order
        // part of what is checked.
        config.payments.replace = panel;
        const std::vector<SummaryRow> rows = compute_board_summary(config);
        EXPECT_EQ(rows[1].value, "English");
        EXPECT_EQ(rows[2].value, "Enabled");
        EXPECT_EQ(rows[3].value, "Enabled");
        EXPECT_EQ(rows[4].value, std::string("Enabled, replacing ") + name);
    }
}

}  // namespace
}  // namespace merovan
