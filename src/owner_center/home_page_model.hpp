#pragma once
// The Home page's decisions and texts: three cards for the weekly work, six for setting the board
// up, and a summary of the working copy. Everything is computed from the working copy each frame,
// so an edit on another page shows on Home at once.

#include "config/app_config.hpp"
#include "owner_center/owner_center_state.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

inline constexpr std::string_view home_page_title = "What would you like to update?";
inline constexpr std::string_view home_page_subtitle =
    "Choose a common task. Changes are not displayed until you select Save changes.";
inline constexpr std::string_view home_routine_card_title = "Routine updates";
inline constexpr std::string_view home_setup_card_title = "Board setup";
inline constexpr std::string_view home_summary_card_title = "Board summary";

/// One large card button of the Home page.
struct HomeCard {
    std::string title;
    std::string subtitle;
    std::optional<OwnerPage> page;  // the page a click shows; none: the click starts the guided setup

    bool operator==(const HomeCard&) const = default;
};

/// The card's button text: the title, a line break, the subtitle, four spaces and ">".
std::string owner_card_text(const HomeCard& card);

/// "Tefillah times", "Shiurim", "Weekly names & notices".
std::vector<HomeCard> compute_routine_cards(const AppConfig& working);

/// "Guided setup", "Donation QR codes", "Look of the board", "Location & weather",
/// "Remote management", "System setup".
std::vector<HomeCard> compute_setup_cards(const AppConfig& working);

/// What a click on a card does: its page, or the guided setup from its first step.
void choose_home_card(OwnerCenterState& state, const HomeCard& card);

/// One row of a two-column summary grid.
struct SummaryRow {
    std::string key;
    std::string value;

    bool operator==(const SummaryRow&) const = default;
};

/// The Board summary: Location, Language, Weather, Live panel, Payment panel.
std::vector<SummaryRow> compute_board_summary(const AppConfig& working);

/// "Hebrew" or "English".
std::string_view language_name(DisplayLanguage language);

/// "Enabled" or "Disabled".
std::string_view enabled_text(bool enabled);

}  // namespace merovan
