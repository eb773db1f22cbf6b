#pragma once
// The decisions and texts of the Owner Center window's fixed frame: the header, the state badge
// beside the page buttons, and the footer with SAVE & APPLY, CLOSE WITHOUT SAVING and RESET CHANGES.
//
//   issues   file on disk     dirty   badge                        footer
//   ------   --------------   -----   --------------------------   ----------------------------------
//   n > 0    any              any     "n issue(s)" alert           SAVE & APPLY disabled;
//                                                                  "Fix n highlighted ..." salmon
//   none     did not load     any     "FILE DID NOT LOAD" alert    SAVE & APPLY enabled
//   none     loaded           yes     "UNSAVED" gold               SAVE & APPLY enabled
//   none     loaded           no      "SAVED" stone                SAVE & APPLY enabled
//
// While the file does not load, the pages show the last good settings: "SAVED" would say they are
// the file's. A save writes them over it, after keeping the file apart (config_file.hpp); the
// window then stays open on the saved settings and its message says where that file is, since an
// owner who closed it would not learn it otherwise.

#include "config/app_config.hpp"
#include "config/config_file.hpp"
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

/// "3 issue(s)" in alert, else "FILE DID NOT LOAD" in alert while the file on disk does not load
/// (`file_loaded` false), else "UNSAVED" in gold, else "SAVED" in stone.
StateBadge compute_state_badge(const EditorCheck& check, bool file_loaded);

/// "Fix 3 highlighted configuration issue(s) before saving." while there are issues.
std::optional<std::string> compute_footer_issue_line(const EditorCheck& check);

/// The lines of a list of configuration issues, one per message: "- " and the message (under the
/// footer's issue line for the working copy, and in System Status for the live configuration).
std::vector<std::string> compute_issue_list(std::span<const std::string> issues);

/// SAVE & APPLY: stores the time-zone text in the working copy, validates it and saves it to the
/// configuration file. On success a copy to apply is returned and the window closes (see
/// settle_saved); otherwise `message` says why (the messages one per line, or "Failed to save: "
/// and the error) and the window stays as it is.
std::optional<AppConfig> save_and_apply(OwnerCenterState& state);

/// After a successful save of the working copy (SAVE & APPLY, FINISH): the window closes without a
/// message; when the save kept the file that did not load, the window stays open instead, on the
/// working copy as the saved configuration, with the message saying where that file is now.
void settle_saved(OwnerCenterState& state, const SavedConfig& saved);

/// RESET CHANGES: the working copy and its time-zone text go back to the saved configuration.
void reset_changes(OwnerCenterState& state);

}  // namespace merovan
