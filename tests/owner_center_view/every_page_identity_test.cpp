// Every page and window drawn with two or more entries in every list, every section opened: no
// two items of a frame may share an identity (the toolkit would treat them as one).

#include "owner_center_view/owner_widgets.hpp"
#include "owner_center_view/system_status_window.hpp"
#include "owner_window_fixture.hpp"

namespace merovan::testing {
namespace {

using EveryPage = OwnerWindowTest;

void expect_no_duplicates(const std::string& where) {
    const ItemLog& log = item_log();
    EXPECT_FALSE(log.items.empty()) << where;
    for (const LoggedItem& item : log.duplicates)
        ADD_FAILURE() << where << ": identity used twice by " << describe(item);
}

TEST_F(EveryPage, no_page_of_the_owner_center_repeats_an_identity) {
    open_with(full_lists_config());
    for (const OwnerPage page : all_owner_pages) {
        state.page = page;
        frame();
        frame();
        expect_no_duplicates(std::string(owner_page_label(page)));
    }
    // The Location page with its coordinates open.
    state.page = OwnerPage::location;
    ASSERT_TRUE(click("Precise coordinates and timezone"));
    frame();
    expect_no_duplicates("Location, coordinates open");
}

// The Donations page with every account on and each QR section open (one with an imported image),
// the gateway fields shown; the Remote page with its Connection card.
TEST_F(EveryPage, the_donations_and_remote_pages_with_everything_shown_repeat_no_identity) {
    AppConfig config = full_lists_config();
    PaymentsConfig& payments = config.payments;
    for (PaymentAccountConfig* account :
         {&payments.cash_app, &payments.venmo, &payments.paypal, &payments.zelle, &payments.custom})
        account->enabled = true;
    payments.cash_app.account_label = "$TheShul";
    payments.paypal.qr_image_data = "data:image/png;base64,iVBORw0KGgo=";
    payments.gateway_enabled = true;
    config.remote_management.board_id = "board-1";
    config.remote_management.board_token = "token-1";
    open_with(config);
    state.page = OwnerPage::donations;
    frame();
    ASSERT_EQ(item_log().find("Choose QR image...").size(), 1u);  // Zelle's, open at first
    for (std::size_t i = 0; i < 4; ++i) ASSERT_TRUE(click_below("Use a QR image instead of a payment URL", i));
    frame();
    EXPECT_EQ(item_log().find("Choose QR image...").size(), 5u);
    for (const char* laid_out : {"##gateway_url", "Count each payment card appearance", "Remove imported image"})
        EXPECT_EQ(item_log().find(laid_out).size(), 1u) << laid_out;
    expect_no_duplicates("Donations, every account and section open");

    state.page = OwnerPage::remote;
    frame();
    frame();
    EXPECT_TRUE(item_log().shows("Board ID: board-1"));
    EXPECT_FALSE(item_log().shows_part("token-1"));
    expect_no_duplicates("Remote with its Connection card");
}

TEST_F(EveryPage, the_advanced_page_with_every_section_open_repeats_no_identity) {
    open_with(full_lists_config());
    state.page = OwnerPage::advanced;
    frame();
    for (const char* title :
         {"Testing (not saved)", "Zmanim", "Classes", "UI", "Alerts", "Experimental", "Content (Panels)", "Overrides",
          "Datasets (Offline Content)", "Weather (NWS)", "Branding", "Other"}) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(click(title));
    }
    frame();
    for (const char* shown : {"Backup & transfer", "Copy complete configuration", "Day offset (days):", "SZK -2m"})
        EXPECT_TRUE(item_log().shows(shown)) << shown;
    expect_no_duplicates("Advanced, all sections open");
}

TEST_F(EveryPage, no_step_of_the_guided_setup_repeats_an_identity) {
    open_with(full_lists_config());
    state.guided_setup = true;
    for (const SetupStep step : all_setup_steps) {
        state.setup_step = step;
        frame();
        frame();
        expect_no_duplicates("guided setup step " + std::to_string(static_cast<int>(step)));
    }
}

TEST_F(EveryPage, the_system_status_window_repeats_no_identity) {
    AppConfig config = full_lists_config();
    config.location.latitude = 95.0;  // an issue list of two
    config.timezone = "Nowhere/Land";
    DisplayData data;
    data.zmanim.resize(10);
    data.tefillos.resize(7);
    bool open = true;
    const auto draw = [&] {
        show_system_status_window(ui, open, config, StatusInputs{&data, -2, std::chrono::hours(7), {}});
    };
    gui.frame(draw);
    gui.frame(draw);
    expect_no_duplicates("System Status");
}

// The shared widgets in the rows of a list, as the routine pages place them: each row pushes its
// own identity, and the widgets inside push theirs.
TEST_F(EveryPage, list_rows_of_the_shared_widgets_stay_apart) {
    std::vector<std::string> times = {"06:30", "07:00", "bad"};
    FileDialogSlot dialog;
    const FileFilter images{"Image", {"png"}};
    int removed = -1;
    const auto draw = [&] {
        ImGui::Begin("list");
        for (std::size_t i = 0; i < times.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            hhmm_field(ui, "time", times[i]);
            ImGui::SameLine();
            if (remove_button(ui)) removed = static_cast<int>(i);
            ImGui::SameLine();
            browse_file_button(ui, dialog, "picture", images);
            ImGui::PopID();
        }
        ImGui::End();
    };
    gui.frame(draw);
    gui.frame(draw);
    expect_no_duplicates("list rows");
    EXPECT_EQ(item_log().find("Remove").size(), 3u);
    ASSERT_TRUE(gui.click("Remove", draw, 1));
    EXPECT_EQ(removed, 1);
}

// The check itself: two rows that forget their identity are caught.
TEST_F(EveryPage, two_remove_buttons_in_one_scope_are_caught) {
    const auto draw = [&] {
        ImGui::Begin("careless list");
        remove_button(ui);
        remove_button(ui);
        ImGui::End();
    };
    gui.frame(draw);
    ASSERT_EQ(item_log().duplicates.size(), 1u);
    EXPECT_EQ(item_log().duplicates[0].label, "Remove");
}

}  // namespace
}  // namespace merovan::testing
