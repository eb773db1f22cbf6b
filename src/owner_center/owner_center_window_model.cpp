/*
 * Words the badge and footer from an EditorCheck and carries out saving and resetting.
 * save_and_apply validates and writes the working copy, then settle_saved decides whether the
 * window closes; a failure at either stage leaves its reason in state.message and returns nothing.
 * reset_changes copies the other way, from saved to working.
 */
#include "owner_center/owner_center_window_model.hpp"

#include "config/config_validation.hpp"
#include "owner_center/file_notice.hpp"

namespace merovan {

StateBadge compute_state_badge(const EditorCheck& check, bool file_loaded) {
    // The order of these tests is the precedence: two issues while the file is not loaded still
    // read "2 issue(s)".
    if (!check.issues.empty()) return {std::to_string(check.issues.size()) + " issue(s)", OwnerColour::alert};
    if (!file_loaded) return {"FILE DID NOT LOAD", OwnerColour::alert};
    if (check.dirty) return {"UNSAVED", OwnerColour::gold};
    return {"SAVED", OwnerColour::stone};
}

std::optional<std::string> compute_footer_issue_line(const EditorCheck& check) {
    if (check.issues.empty()) return std::nullopt;
    return "Fix " + std::to_string(check.issues.size()) + " highlighted configuration issue(s) before saving.";
}

std::vector<std::string> compute_issue_list(std::span<const std::string> issues) {
    std::vector<std::string> lines;
    lines.reserve(issues.size());
    for (const std::string& issue : issues) lines.push_back("- " + issue);
    return lines;
}

std::optional<AppConfig> save_and_apply(OwnerCenterState& state) {
    // Has to precede validation and saving, which read the zone from working and not from the
    // text. It stays stored when either of them fails.
    state.working.timezone = timezone_from_text(state.timezone_text);
    const std::vector<std::string> issues = validate_config(state.working);
    if (!issues.empty()) {
        std::string joined;
        for (const std::string& issue : issues) {
            if (!joined.empty()) joined += '\n';
            joined += issue;
        }
        state.message = std::move(joined);
        return std::nullopt;
    }
    auto saved = save_config(state.working, state.config_path);
    if (!saved) {
        state.message = "Failed to save: " + saved.error().text();
        return std::nullopt;
    }
    settle_saved(state, *saved);
    // Taken from working because settle_saved brings saved up to date only when the window stays
    // open.
    return state.working;
}

void settle_saved(OwnerCenterState& state, const SavedConfig& saved) {
    if (saved.kept_unloaded) {
        state.saved = state.working;  // the window goes on showing what the file now holds
        state.message = compute_kept_file_message(*saved.kept_unloaded);
        return;
    }
    state.open = false;
    state.message.reset();
}

void reset_changes(OwnerCenterState& state) {
    state.working = state.saved;
    state.timezone_text = state.saved.timezone.value_or("");
    state.message.reset();
    state.release_active_field = true;
}

}  // namespace merovan
