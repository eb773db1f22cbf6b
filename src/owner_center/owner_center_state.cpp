/*
 * Sets up, opens, closes and checks the editor around two configuration copies: working takes the
 * edits and saved is what they are compared with. The time zone is edited as text beside working,
 * so filling working from a configuration here also refills timezone_text, and check_working_copy
 * puts the text's zone in only while it checks.
 */
#include "owner_center/owner_center_state.hpp"

#include "common/white_space.hpp"
#include "config/config_validation.hpp"

#include <algorithm>
#include <utility>

namespace merovan {

OwnerCenterState make_owner_center_state(const AppConfig& config, std::filesystem::path config_path,
                                         ProcessEnvironment programs) {
    OwnerCenterState state;
    state.file_dialog.programs = std::move(programs);
    state.working = config;
    state.saved = config;
    state.timezone_text = config.timezone.value_or("");
    state.config_path = std::move(config_path);
    state.open = !config.onboarding_completed;
    state.guided_setup = !config.onboarding_completed;
    return state;
}

std::array<PageRecord*, 6> page_records(OwnerCenterState& state) {
    return {&state.qr_import,   &state.zip_lookup, &state.pairing,
            &state.file_dialog, &state.backup,     &state.testing_controls};
}

void toggle_open(OwnerCenterState& state, const AppConfig& live) {
    state.open = !state.open;
    state.message.reset();
    // Done before the early return below, so closing drops the workers too.
    clear_page_records(page_records(state));
    state.release_active_field = true;
    if (!state.open) return;
    state.working = live;
    state.saved = live;
    state.page = OwnerPage::home;
    state.timezone_text = live.timezone.value_or("");
}

void close_owner_center(OwnerCenterState& state) {
    state.open = false;
    state.message.reset();
}

void adopt_saved_credential(OwnerCenterState& state, const RemoteManagementConfig& live) {
    RemoteManagementConfig& saved = state.saved.remote_management;
    RemoteManagementConfig& working = state.working.remote_management;
    // Must run before saved is overwritten, since equal tokens show that the owner has not changed
    // this one. With saved and working "A" and live "B", both become "B"; with working "C", only
    // saved does.
    if (working.board_token == saved.board_token) working.board_token = live.board_token;
    saved.board_token = live.board_token;
}

std::optional<std::string> timezone_from_text(std::string_view text) {
    const std::string_view trimmed = trim(text);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

EditorCheck check_working_copy(OwnerCenterState& state) {
    // The check looks at the working copy itself with the text's zone swapped in, and swaps the
    // stored zone back afterwards, even when validation throws.
    struct SwapBack {
        std::optional<std::string>& slot;
        std::optional<std::string> kept;
        ~SwapBack() { std::swap(slot, kept); }
    };
    SwapBack swap{state.working.timezone, timezone_from_text(state.timezone_text)};
    // After this swap the working copy holds the text's zone and kept the stored one, which the
    // destructor puts back.
    std::swap(swap.slot, swap.kept);
    EditorCheck check;
    for (ConfigIssue& issue : find_config_issues(state.working)) {
        check.issues.push_back(std::move(issue.message));
        // An issue without a field adds a message but no mark, so the two lists can differ in
        // length.
        if (issue.field) check.marked.push_back(*issue.field);
    }
    // Compared while the text's zone is still in place, so an edit to that text alone counts as
    // unsaved.
    check.dirty = !(state.working == state.saved);
    return check;
}

bool is_marked(std::span<const ConfigField> marked, ConfigField field) {
    return std::ranges::find(marked, field) != marked.end();
}

}  // namespace merovan
