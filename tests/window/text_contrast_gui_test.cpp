// Every text an owner must read in System Status, the Owner Center and the guided setup, measured
// on the frame the board drew, in each of the six themes: the colour the toolkit drew a text in
// against the fill under it (the colour most of the text's box shows) reaches 4.5:1. The windows
// are drawn with every warning they have; pictures go to
// <build>/screenshots/owner_center/contrast_<theme>_<window>.png.
//
// Texts the toolkit draws dimmed (a control that cannot be used now) are left out, as the contrast
// rule leaves them out.

#include "board_under_test.hpp"
#include "support/contrast.hpp"
#include "support/frame_pixels.hpp"
#include "support/temp_dir.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace merovan::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The colour most pixels of `box` show: the fill behind a text drawn there.
Rgb8 fill_under(const FramePixels& frame, const ImRect& box) {
    std::map<Rgb8, int> counts;
    const int x0 = std::max(0, static_cast<int>(std::floor(box.Min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.Min.y)));
    const int x1 = std::min(frame.width, static_cast<int>(std::ceil(box.Max.x)));
    const int y1 = std::min(frame.height, static_cast<int>(std::ceil(box.Max.y)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &frame.bytes[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                                                  static_cast<std::size_t>(x)) *
                                                 3];
            ++counts[Rgb8{p[0], p[1], p[2]}];
        }
    Rgb8 most{};
    int most_count = -1;
    for (const auto& [colour, count] : counts)
        if (count > most_count) {
            most = colour;
            most_count = count;
        }
    return most;
}

std::string rgb_text(const Rgb8& c) {
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// Draws a frame, keeps it as a picture, and checks every text of the windows whose names start with
// `window`: how many texts were measured.
int expect_readable(BoardUnderTest& board, std::string_view window, const std::string& picture) {
    board.save_png(picture);  // draws the frame the log and the pixels below are of
    const FramePixels frame = read_window_pixels(3);
    int measured = 0;
    for (const DrawnText& text : item_log().placed) {
        if (!text.window.starts_with(window)) continue;
        const ImVec4 colour = ImGui::ColorConvertU32ToFloat4(text.colour);
        if (colour.w < 1.0F) continue;  // dimmed (a control that cannot be used now) or hidden
        const Rgb8 ink{static_cast<int>(std::lround(colour.x * 255.0F)),
                       static_cast<int>(std::lround(colour.y * 255.0F)),
                       static_cast<int>(std::lround(colour.z * 255.0F))};
        const Rgb8 fill = fill_under(frame, text.rect);
        const double ratio = contrast_ratio(ink, fill);
        EXPECT_GE(ratio, readable_contrast)
            << "\"" << text.text << "\" in " << text.window << ": " << rgb_text(ink) << " on " << rgb_text(fill)
            << " at " << text.rect.Min.x << "," << text.rect.Min.y;
        ++measured;
    }
    return measured;
}

const char* theme_name(ThemePreset theme) {
    switch (theme) {
        case ThemePreset::heritage: return "heritage";
        case ThemePreset::classic_dark: return "classic_dark";
        case ThemePreset::steel_blue: return "steel_blue";
        case ThemePreset::forest: return "forest";
        case ThemePreset::high_contrast: return "high_contrast";
        case ThemePreset::paper_light: return "paper_light";
    }
    return "?";
}

class ReadableWindows : public ::testing::TestWithParam<ThemePreset> {
protected:
    // A board in the theme whose windows show their warnings: a time zone hours away from the
    // place's sun time, and (in System Status) a latitude out of range.
    AppConfig config() const {
        AppConfig config = windowed(AppConfig{});
        config.onboarding_completed = true;
        config.sample_mode = true;
        config.ui.theme = GetParam();
        config.timezone = "Asia/Tokyo";  // New York's longitude: 13 hours from its sun time
        return config;
    }
    std::string picture(std::string_view window) const {
        return "contrast_" + std::string(theme_name(GetParam())) + "_" + std::string(window);
    }

    TempDir dir;
};

TEST_P(ReadableWindows, every_text_of_system_status_with_every_warning) {
    AppConfig with_issue = config();
    with_issue.location.latitude = 95.0;
    BoardUnderTest board(with_issue, dir / "config.toml");
    ASSERT_TRUE(board.ready());
    board.app().note_start_error("TOML parse error at line 59, column 9\n59 | theme = \"paper-light\"");
    board.app().clock().set_day_offset(-2);
    board.app().clock().set_time_override(9h + 12min + 37s, "09:12:37");
    board.app().owner_center().handle_menu(false, true, board.app().config());
    board.frames(3);
    ASSERT_TRUE(item_log().shows("CHECK"));
    ASSERT_TRUE(item_log().shows("Configuration issues"));
    ASSERT_TRUE(item_log().shows_part("Check the time zone"));
    ASSERT_TRUE(item_log().shows_part("did not load"));
    ASSERT_TRUE(item_log().shows("test offset: -2 day(s)"));
    EXPECT_GE(expect_readable(board, "System Status", picture("system_status")), 30);
}

TEST_P(ReadableWindows, every_text_of_the_owner_center_with_its_warnings) {
    BoardUnderTest board(config(), dir / "config.toml");
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    OwnerCenterState& state = board.app().owner_center().state();
    ASSERT_TRUE(board.click("Location"));
    state.working.location.latitude = 95.0;  // an issue: the badge, the footer's lines, a marked field
    state.message = "Failed to save: the disk is full";
    board.frames();
    ASSERT_TRUE(board.click("Precise coordinates and timezone"));
    scroll_page_to(board, "##location_name");
    ASSERT_TRUE(item_log().shows_part("Check the time zone"));
    ASSERT_TRUE(item_log().shows("1 issue(s)"));
    EXPECT_GE(expect_readable(board, "Owner Center", picture("owner_center_location")), 30);

    scroll_page_to(board, "##latitude");
    EXPECT_GE(expect_readable(board, "Owner Center", picture("owner_center_coordinates")), 20);

    ASSERT_TRUE(board.click("Advanced"));
    ASSERT_TRUE(board.click("Testing (not saved)"));
    ASSERT_TRUE(board.click("Now"));
    EXPECT_GE(expect_readable(board, "Owner Center", picture("owner_center_advanced")), 20);
}

// The status lines of the payment accounts (a link refused, a link that works, Zelle without its
// picture) and the warning that the live stream takes the same card.
TEST_P(ReadableWindows, every_text_of_the_donations_page_with_its_status_lines) {
    AppConfig donations = config();
    donations.payments.enabled = true;
    donations.experimental.web_embed_enabled = true;  // the same card as the donations
    donations.payments.cash_app.payment_url = "https://example.com/not-cash-app";
    donations.payments.venmo = {true, "Shul", "https://venmo.com/u/shul", "", {}};
    BoardUnderTest board(donations, dir / "config.toml");
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    ASSERT_TRUE(board.click("Donations"));
    board.frames();
    ASSERT_TRUE(item_log().shows_part("Donations will take precedence"));
    EXPECT_GE(expect_readable(board, "Owner Center", picture("owner_center_donations")), 20);
    scroll_page_to(board, "Use Zelle");
    EXPECT_GE(expect_readable(board, "Owner Center", picture("owner_center_donation_accounts")), 20);
    scroll_page_to(board, "Use Venmo");
    ASSERT_TRUE(item_log().shows_part("QR will open: "));
    EXPECT_GE(expect_readable(board, "Owner Center", picture("owner_center_donation_accounts_2")), 20);
}

TEST_P(ReadableWindows, every_text_of_the_guided_setup_s_review_step) {
    BoardUnderTest board(config(), dir / "config.toml");
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    OwnerCenterState& state = board.app().owner_center().state();
    state.guided_setup = true;
    state.setup_step = SetupStep::review;
    board.frames(2);
    ASSERT_TRUE(item_log().shows("READY TO START"));
    ASSERT_TRUE(item_log().shows_part("Check the time zone"));
    EXPECT_GE(expect_readable(board, "Welcome to Merovan", picture("guided_setup_review")), 15);

    state.working.location.latitude = 95.0;
    board.frames();
    EXPECT_GE(expect_readable(board, "Welcome to Merovan", picture("guided_setup_review_issues")), 15);
}

// Every page of the Owner Center at its top and at its end (a rule on the Tefillos page).
TEST_P(ReadableWindows, every_page_of_the_owner_center_at_its_top_and_end) {
    AppConfig with_rule = config();
    with_rule.services.rules.push_back({});
    BoardUnderTest board(with_rule, dir / "config.toml");
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    for (const std::string page : {"Home", "Tefillos", "Shiurim", "Weekly content", "Donations", "Appearance",
                                   "Location", "Remote", "Advanced"}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(board.click(page));
        EXPECT_GE(expect_readable(board, "Owner Center", picture("page_top_" + page)), 15);
        ImGui::SetScrollY(page_area(), page_area()->ScrollMax.y + 1000.0F);
        board.frames();
        EXPECT_GE(expect_readable(board, "Owner Center", picture("page_end_" + page)), 15);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ReadableWindows,
                         ::testing::Values(ThemePreset::heritage, ThemePreset::classic_dark, ThemePreset::steel_blue,
                                           ThemePreset::forest, ThemePreset::high_contrast, ThemePreset::paper_light),
                         [](const ::testing::TestParamInfo<ThemePreset>& param) { return theme_name(param.param); });

}  // namespace
}  // namespace merovan::testing
