// Every text an owner must read in System Status, the Owner Center and the guided setup, measured
// on the frame the board drew, in each of the six themes: at the cores of its letters (the pixels
// of its strokes that come nearest its colour; support/contrast.hpp) against the fill under it
// (the colour most of the text's box shows), it reaches 4.5:1. The marks that show a control or
// its state reach 3:1 the same way against what lies next to them. The windows are drawn with
// every warning they have; pictures go to <build>/screenshots/owner_center/contrast_<theme>_<window>.png.
//
// Texts the toolkit draws dimmed (a control that cannot be used now) are left out, as the contrast
// rule leaves them out.

#include "board_under_test.hpp"
#include "owner_center/owner_palette.hpp"
#include "render/status_palette.hpp"
#include "support/contrast.hpp"
#include "support/frame_pixels.hpp"
#include "support/temp_dir.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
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
        const std::optional<Rgb8> core =
            core_colour(PixelView{frame.bytes, frame.width, frame.height, 3}, ink, fill,
                        static_cast<int>(std::floor(text.rect.Min.x)), static_cast<int>(std::floor(text.rect.Min.y)),
                        static_cast<int>(std::ceil(text.rect.Max.x)), static_cast<int>(std::ceil(text.rect.Max.y)));
        if (!core) {
            EXPECT_EQ(text.text.find_first_not_of(" "), std::string::npos)
                << "\"" << text.text << "\" in " << text.window << ": nothing of it shows, " << rgb_text(ink) << " on "
                << rgb_text(fill);
            continue;
        }
        const double ratio = contrast_ratio(*core, fill);
        EXPECT_GE(ratio, readable_contrast)
            << "\"" << text.text << "\" in " << text.window << ": " << rgb_text(ink) << " on " << rgb_text(fill)
            << " at its letters' cores " << rgb_text(*core) << " at " << text.rect.Min.x << "," << text.rect.Min.y;
        ++measured;
    }
    return measured;
}

Rgb8 rgb(Colour colour) { return {colour.r, colour.g, colour.b}; }

Rgb8 rgb(OwnerColour colour) {
    const Rgb c = owner_rgb(colour);
    return {c.r, c.g, c.b};
}

// The contrast of a mark drawn in `ink` inside `box` of the frame, at its cores, against `fill`;
// 0 when nothing of it shows.
double mark_ratio(const FramePixels& frame, const ImRect& box, const Rgb8& ink, const Rgb8& fill) {
    const std::optional<Rgb8> core =
        core_colour(PixelView{frame.bytes, frame.width, frame.height, 3}, ink, fill,
                    static_cast<int>(std::floor(box.Min.x)), static_cast<int>(std::floor(box.Min.y)),
                    static_cast<int>(std::ceil(box.Max.x)), static_cast<int>(std::ceil(box.Max.y)));
    return core ? contrast_ratio(*core, fill) : 0.0;
}

// How wide the strokes of a mark drawn inside `box` are where they reach 3:1 against `fill`: along
// each pixel row, the runs of such pixels; the median run's length, 0 when there is none.
int mark_stroke_width(const FramePixels& frame, const ImRect& box, const Rgb8& fill) {
    std::vector<int> runs;
    for (int y = static_cast<int>(box.Min.y); y < static_cast<int>(box.Max.y); ++y) {
        int run = 0;
        for (int x = static_cast<int>(box.Min.x); x <= static_cast<int>(box.Max.x); ++x) {
            const std::uint8_t* p = &frame.bytes[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                                                  static_cast<std::size_t>(x)) *
                                                 3];
            if (x < static_cast<int>(box.Max.x) && contrast_ratio(Rgb8{p[0], p[1], p[2]}, fill) >= mark_contrast) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
    }
    if (runs.empty()) return 0;
    std::nth_element(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(runs.size() / 2), runs.end());
    return runs[runs.size() / 2];
}

// The focus mark round `control` (a ring 2 points wide, 1 to 4 points outside it), drawn in `ink`:
// its left and right sides at their cores against the fill just outside them.
void expect_focus_mark(const FramePixels& frame, const ImRect& control, const Rgb8& ink) {
    const float y0 = control.Min.y;
    const float y1 = control.Max.y;
    const struct {
        const char* side;
        ImRect ring;
        ImRect outside;
    } sides[] = {
        {"left", ImRect(control.Min.x - 5.0F, y0, control.Min.x, y1),
         ImRect(control.Min.x - 6.0F, y0, control.Min.x - 4.0F, y1)},
        {"right", ImRect(control.Max.x, y0, control.Max.x + 5.0F, y1),
         ImRect(control.Max.x + 4.0F, y0, control.Max.x + 6.0F, y1)},
    };
    for (const auto& side : sides) {
        const Rgb8 fill = fill_under(frame, side.outside);
        EXPECT_GE(mark_ratio(frame, side.ring, ink, fill), mark_contrast)
            << "the focus mark's " << side.side << " side on " << rgb_text(fill);
    }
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

// System Status's close cross and collapse arrow on the title bar and its focus mark round its
// button; the Owner Center's focus mark round a check box on a card, the check in it and the page
// area's scroll bar's grab: each reaches 3:1 at its cores against what lies next to it.
TEST_P(ReadableWindows, every_mark_of_a_control_or_a_state_reaches_3_to_1) {
    BoardUnderTest board(config(), dir / "config.toml");
    ASSERT_TRUE(board.ready());
    const StatusPalette status = status_palette(GetParam());
    board.app().owner_center().handle_menu(false, true, board.app().config());
    board.frames(3);
    const ImGuiWindow* window = ImGui::FindWindowByName("System Status");
    ASSERT_NE(window, nullptr);
    board.click_at(window->Rect().GetCenter());  // the keyboard goes to the window
    board.quick_presses(SDLK_TAB, 1);            // and shows its mark
    ASSERT_TRUE(board.tab_to("Refresh data sources"));
    board.save_png(picture("system_status_marks"));
    FramePixels frame = read_window_pixels(3);
    // The close cross at the title bar's right end and the collapse arrow at its left end, before
    // the title.
    const ImRect bar = window->TitleBarRect();
    const float button = ImGui::GetStyle().FramePadding.x + window->CalcFontSize();
    const struct {
        const char* what;
        ImRect box;
    } title_marks[] = {
        {"the close cross",
         ImRect(bar.Max.x - button - ImGui::GetStyle().FramePadding.x, bar.Min.y, bar.Max.x - 1.0F, bar.Max.y)},
        {"the collapse arrow", ImRect(bar.Min.x + 1.0F, bar.Min.y, bar.Min.x + button, bar.Max.y)},
    };
    for (const auto& mark : title_marks) {
        SCOPED_TRACE(mark.what);
        EXPECT_GE(mark_ratio(frame, mark.box, rgb(status.title_text), fill_under(frame, mark.box)), mark_contrast);
    }
    // The cross's lines are two points wide: a one-pixel line of a cross reads as a faint hairline.
    EXPECT_GE(mark_stroke_width(frame, title_marks[0].box, fill_under(frame, title_marks[0].box)), 2);
    {
        SCOPED_TRACE("System Status's focus mark");
        expect_focus_mark(frame, item_log().find("Refresh data sources").at(0)->rect, rgb(status.text));
    }
    board.press(SDLK_ESCAPE);

    board.press(SDLK_F1);
    ASSERT_TRUE(board.click("Location"));
    board.app().owner_center().state().working.location.israel = true;
    ASSERT_TRUE(board.click("Precise coordinates and timezone"));  // the page outgrows its area
    ImGui::SetScrollY(page_area(), 0.0F);
    board.frames();
    ASSERT_TRUE(board.tab_to("Use Israel calendar rules"));
    board.save_png(picture("owner_center_marks"));
    frame = read_window_pixels(3);
    const ImRect check_box = item_log().find("Use Israel calendar rules").at(0)->rect;
    {
        SCOPED_TRACE("the Owner Center's focus mark");
        expect_focus_mark(frame, check_box, rgb(OwnerColour::cream));
    }
    const ImRect square(check_box.Min.x, check_box.Min.y, check_box.Min.x + check_box.GetHeight(), check_box.Max.y);
    EXPECT_GE(mark_ratio(frame, square, rgb(OwnerColour::ink), fill_under(frame, square)), mark_contrast)
        << "the check";
    const ImRect track = ImGui::GetWindowScrollbarRect(page_area(), ImGuiAxis_Y);
    ASSERT_GT(track.GetHeight(), 0.0F) << "the page area shows no scroll bar";
    const Rgb8 ground = fill_under(frame, ImRect(track.Min.x, track.Max.y - 6.0F, track.Max.x, track.Max.y));
    EXPECT_GE(mark_ratio(frame, track, rgb(OwnerColour::rule), ground), mark_contrast) << "the scroll bar's grab";
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ReadableWindows,
                         ::testing::Values(ThemePreset::heritage, ThemePreset::classic_dark, ThemePreset::steel_blue,
                                           ThemePreset::forest, ThemePreset::high_contrast, ThemePreset::paper_light),
                         [](const ::testing::TestParamInfo<ThemePreset>& param) { return theme_name(param.param); });

}  // namespace
}  // namespace merovan::testing
