#pragma once
// Backup and transfer: the whole working copy as TOML text for the clipboard, and a pasted text
// read, migrated and checked into the working copy. Nothing reaches the file or the board before
// SAVE & APPLY.
//
// Three rules keep a board's own credential and the owner's settings safe:
//   - the copied text carries no board_token (it is pasted into documents and other boards);
//   - a pasted configuration keeps this board's remote identity (board_id and board_token): a text
//     copied from another board must not make two boards share one identity;
//   - an empty paste is refused: it would read as the built-in defaults and replace every setting;
//   - a paste that does not read is reported with the credential it holds masked, as on the board.

#include "config/app_config.hpp"
#include "owner_center/owner_center_state.hpp"

#include <span>
#include <string>
#include <string_view>

namespace merovan {

inline constexpr std::string_view backup_intro =
    "Copy this board's complete setup for safekeeping or transfer to another display.";
inline constexpr std::string_view copy_configuration_label = "Copy complete configuration";
inline constexpr std::string_view restore_heading = "Restore or transfer a configuration";
inline constexpr std::string_view paste_hint = "Paste a Merovan configuration here";
inline constexpr std::string_view load_pasted_label = "Validate & load pasted setup";
inline constexpr std::string_view clear_pasted_label = "Clear pasted text";
inline constexpr std::string_view configuration_copied = "Configuration copied. Store it in a secure document.";
inline constexpr std::string_view empty_paste_refused =
    "Nothing to load: paste a Merovan configuration into the box first.";
inline constexpr std::string_view setup_loaded = "Setup loaded. Review it, then select Save & Apply.";

/// The text "Copy complete configuration" puts on the clipboard: the working copy's TOML text with
/// an empty board_token (the empty text when the copy cannot be written as TOML).
std::string compute_copy_text(const AppConfig& working);

/// "Copy complete configuration" after the text went to the clipboard: its message.
void note_configuration_copied(OwnerCenterState& state);

/// The message of a loaded paste. `left_out` names what the pasted text did not hold and so now has
/// its built-in values (root_keys_left_out); when there is any, the message says so before the
/// owner saves: "Setup loaded. Not in the pasted text, so set to built-in values: location, ticker_text.
/// Review it, then select Save & Apply."
std::string compute_setup_loaded_message(std::span<const std::string_view> left_out);

/// "Validate & load pasted setup": reads the paste box (BackupRecord) as a configuration file, migrates and
/// validates it, and on success makes it the working copy with this board's remote identity (a
/// text that leaves out whole sections still replaces the whole copy: they take built-in values).
/// The record's message tells the outcome; the paste box keeps its text.
void load_pasted_setup(OwnerCenterState& state);

/// "Clear pasted text": empties the paste box and its message.
void clear_pasted_text(OwnerCenterState& state);

}  // namespace merovan
