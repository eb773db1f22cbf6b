/*
 * Turns the working copy into clipboard text and replaces it from pasted text. Loading runs in
 * stages: refuse blank text, parse, migrate, restore this board's identity, validate, then swap. A
 * failure at any stage sets the message and returns before the swap, so the working copy stays as
 * it was. The paste box and message live in state.backup, which the functions here share.
 */
#include "owner_center/backup_transfer_model.hpp"

#include "common/white_space.hpp"
#include "config/config_migration.hpp"
#include "config/config_reader.hpp"
#include "config/config_validation.hpp"
#include "config/config_writer.hpp"
#include "config/credential_mask.hpp"

#include <utility>

namespace merovan {

std::string compute_copy_text(const AppConfig& working) {
    // The token is blanked in a copy, so the board's own working configuration keeps it.
    AppConfig copy = working;
    copy.remote_management.board_token.clear();
    return config_to_compact_toml(copy).value_or(std::string());
}

void note_configuration_copied(OwnerCenterState& state) { state.backup.message = std::string(configuration_copied); }

std::string compute_setup_loaded_message(std::span<const std::string_view> left_out) {
    if (left_out.empty()) return std::string(setup_loaded);
    std::string message = "Setup loaded. Not in the pasted text, so set to built-in values: ";
    for (std::size_t i = 0; i < left_out.size(); ++i) {
        if (i > 0) message += ", ";
        message += left_out[i];
    }
    return message + ". Review it, then select Save & Apply.";
}

void load_pasted_setup(OwnerCenterState& state) {
    if (is_blank(state.backup.paste_text)) {
        state.backup.message = std::string(empty_paste_refused);
        return;
    }
    auto pasted = parse_app_config_toml(state.backup.paste_text);
    if (!pasted) {
        // The pasted text may be another board's file: its credential must not show in the message.
        hide_credential(pasted.error(), state.backup.paste_text);
        state.backup.message = "The pasted setup is not valid: " + pasted.error().display();
        return;
    }
    // Migration comes before validation so that the checks judge the same values that will be
    // stored.
    migrate_config(*pasted);
    // The identity is put back before validate_config runs, so the checks see this board's id and
    // token and not those in the pasted text.
    pasted->remote_management.board_id = state.working.remote_management.board_id;
    pasted->remote_management.board_token = state.working.remote_management.board_token;
    const std::vector<std::string> issues = validate_config(*pasted);
    if (!issues.empty()) {
        std::string joined;
        for (const std::string& issue : issues) {
            if (!joined.empty()) joined += "; ";
            joined += issue;
        }
        state.backup.message = "Pasted setup has " + std::to_string(issues.size()) + " issue(s): " + joined;
        return;
    }
    // What the owner sees now, with the time zone as typed (it reaches the working copy only on saving).
    AppConfig shown = state.working;
    shown.timezone = timezone_from_text(state.timezone_text);
    // This must happen before the swap below: it needs the pasted configuration, which is moved
    // from there, and the settings shown until now.
    const std::vector<std::string_view> left_out = root_keys_left_out(state.backup.paste_text, *pasted, shown);
    state.working = std::move(*pasted);
    // The time zone has its own edit text outside the working copy. Left unchanged, it would still
    // hold the previous zone after the load; an unset zone gives empty text.
    state.timezone_text = state.working.timezone.value_or("");
    state.backup.message = compute_setup_loaded_message(left_out);
    state.release_active_field = true;
}

void clear_pasted_text(OwnerCenterState& state) { state.backup.clear(); }

}  // namespace merovan
