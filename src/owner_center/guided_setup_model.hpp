#pragma once
// The guided setup's decisions and texts: five steps over the Owner Center's own pages and working
// copy, a ready check, and FINISH & START DISPLAY, which saves the copy with onboarding completed.
//
//   step         body                         footer (BACK on every step but the first)
//   ----------   --------------------------   ---------------------------------------------------
//   Welcome      what Merovan prepares        BEGIN SETUP, SET UP LATER
//   Location     the Location page            NEXT, SET UP LATER
//   Appearance   the Appearance page          NEXT, SET UP LATER
//   Tefillos     the Tefillos page            NEXT, SET UP LATER
//   Finish       summary and ready check      FINISH & START DISPLAY (only when ready), SET UP LATER

#include "config/app_config.hpp"
#include "owner_center/home_page_model.hpp"
#include "owner_center/owner_center_state.hpp"
#include "owner_center/owner_palette.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

inline constexpr std::string_view guided_setup_window_title = "Welcome to Merovan";

inline constexpr std::string_view setup_intro_title = "Set up your shul board";
inline constexpr std::string_view setup_intro_subtitle =
    "This guided setup configures the essentials. You can change every option later in the Owner Center.";
inline constexpr std::string_view setup_prepares_card_title = "What Merovan prepares automatically";
inline constexpr std::array<std::string_view, 4> setup_prepares_lines = {
    "Hebrew and civil dates, parsha, holidays, Rosh Chodesh, and seasonal tefillah text",
    "Location-aware zmanim, candle lighting, Shabbos ending, and weather",
    "Daily Tehillim, Tanya, Rambam, Sefer Hamitzvot, Hayom Yom, and Jewish history",
    "A full-screen board designed for an unattended display",
};
inline constexpr std::string_view setup_before_card_title = "Before you begin";
inline constexpr std::array<std::string_view, 2> setup_before_lines = {
    "Have your shul's ZIP code and regular weekday tefillah times available.",
    "Setup usually takes about two minutes and can be completed with touch, mouse, or keyboard.",
};

inline constexpr std::string_view setup_review_title = "Review your board";
inline constexpr std::string_view setup_review_subtitle = "Confirm these essentials, then save and start the display.";
inline constexpr std::string_view setup_summary_card_title = "Installation summary";
inline constexpr std::string_view setup_ready_card_title = "Ready check";
inline constexpr std::string_view setup_reopen_note =
    "To reopen settings later, select the gold MENU button and then SETTINGS.";

inline constexpr std::string_view setup_back_label = "BACK";
inline constexpr std::string_view setup_finish_label = "FINISH & START DISPLAY";
inline constexpr std::string_view setup_later_label = "SET UP LATER";
inline constexpr std::string_view setup_later_hint = "Close for now; setup will return next time";

/// The two-digit number of an intro line: "01" for the first.
std::string intro_line_number(std::size_t index);

/// One entry of the step row: "2  Location", gold for the current step, cream for the others.
struct StepRowEntry {
    std::string text;
    OwnerColour colour = OwnerColour::cream;

    bool operator==(const StepRowEntry&) const = default;
};

/// The five entries of the step row for the current step.
std::array<StepRowEntry, 5> compute_step_row(SetupStep current);

/// The validation messages of the working copy as FINISH would save it: with the time-zone text
/// and with onboarding completed.
std::vector<std::string> compute_setup_issues(const OwnerCenterState& state);

/// The Ready check's lines.
struct ReadyCheck {
    bool ready = false;
    std::string heading;             // "READY TO START" (bold, green) or "Please correct n item(s) ..." (alert)
    std::vector<std::string> lines;  // the explanation, or one "• " line per message

    bool operator==(const ReadyCheck&) const = default;
};

ReadyCheck compute_ready_check(const std::vector<std::string>& issues);

/// The Installation summary: Location, Calendar, Language, Theme, Tefillos, Weather.
std::vector<SummaryRow> compute_installation_summary(const AppConfig& working);

/// "Heritage", "Classic dark", "Steel blue", "Forest", "High contrast", "Paper light".
std::string_view theme_name(ThemePreset theme);

/// The forward button of a step: "BEGIN SETUP" on Welcome, "NEXT" up to Tefillos, none on Finish
/// (FINISH & START DISPLAY stands there).
std::optional<std::string_view> setup_forward_label(SetupStep step);

/// BACK: one step back (nothing on Welcome); the message line is cleared.
void setup_back(OwnerCenterState& state);

/// BEGIN SETUP or NEXT: one step forward (nothing on Finish); the message line is cleared.
void setup_forward(OwnerCenterState& state);

/// FINISH & START DISPLAY: saves the working copy with its time-zone text and onboarding
/// completed. On success the guided setup is over (the next opening shows the Owner Center, even
/// before the board has read the file again), the window closes (or, when the save kept the file
/// that did not load, shows the Owner Center saying where: settle_saved) and a copy to apply is returned;
/// on failure `message` says "Failed to save setup: " and the error, and the step stays.
std::optional<AppConfig> finish_setup(OwnerCenterState& state);

}  // namespace merovan
