#pragma once
// The decisions and texts of the Owner Center window's fixed frame: the header, the state badge
// beside the page buttons, and the footer with SAVE & APPLY, CLOSE WITHOUT SAVING and RESET CHANGES.
//
//   issues   dirty   badge                 footer
//   ------   -----   -------------------   ------------------------------------------------------
//   n > 0    any     "n issue(s)" alert    SAVE & APPLY disabled; "Fix n highlighted ..." salmon
//   none     yes     "UNSAVED" gold        SAVE & APPLY enabled
//   none     no      "SAVED" stone         SAVE & APPLY enabled

#include "config/app_config.hpp"
#include "owner_center/owner_center_state.hpp"
#include "owner_center/owner_palette.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

inline constexpr std::string_view owner_center_window_title = "Owner Center";
inline constexpr std::string_view owner_center_header_title = "OWNER CENTER";
inline constexpr std::string_view owner_center_header_product = "MEROVAN";
/// The three plain section labels of the header's lower band, then its note in gold.
inline constexpr std::string_view owner_center_header_sections[3] = {"Schedule", "Content", "Display settings"};
inline constexpr std::string_view owner_center_header_note = "Changes appear after Save & Apply";

inline constexpr std::string_view save_and_apply_label = "SAVE & APPLY";
inline constexpr std::string_view close_without_saving_label = "CLOSE WITHOUT SAVING";
inline constexpr std::string_view reset_changes_label = "RESET CHANGES";

/// The label beside the page buttons and its colour.
struct StateBadge {
    std::string text;
    OwnerColour colour = OwnerColour::stone;

    bool operator==(const StateBadge&) const = default;
};

/// "3 issue(s)" in alert, else "UNSAVED" in gold, else "SAVED" in stone.
StateBadge compute_state_badge(const EditorCheck& check);

/// "Fix 3 highlighted configuration issue(s) before saving." while there are issues.
std::optional<std::string> compute_footer_issue_line(const EditorCheck& check);

/// The lines of a list of configuration issues, one per message: "- " and the message (under the
/// footer's issue line for the working copy, and in System Status for the live configuration).
std::vector<std::string> compute_issue_list(std::span<const std::string> issues);

/// SAVE & APPLY: stores the time-zone text in the working copy, validates it and saves it to the
/// configuration file. On success the window closes and a copy to apply is returned; otherwise
/// `message` says why (the messages one per line, or "Failed to save: " and the error) and the
/// window stays as it is.
std::optional<AppConfig> save_and_apply(OwnerCenterState& state);

/// RESET CHANGES: the working copy and its time-zone text go back to the saved configuration.
void reset_changes(OwnerCenterState& state);

}  // namespace merovan
