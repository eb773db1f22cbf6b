#pragma once
// OwnerCenterState: the settings editor's state inside the board. Every page edits `working`, a
// copy of the configuration; nothing reaches the file or the board before SAVE & APPLY (or the
// guided setup's FINISH). Touched on the UI thread only.
//
//   event                                  what happens here
//   -------------------------------------  ----------------------------------------------------------
//   board start, hot reload, remote apply  make_owner_center_state: a fresh copy; the guided setup
//                                          opens when onboarding is not completed
//   F1, Ctrl+Comma, SETTINGS               toggle_open: flips `open`, clears the window's message and
//                                          every page record (their messages, inputs and workers); an
//                                          opening copies the live configuration again
//   Escape, CLOSE WITHOUT SAVING,          close_owner_center: `open` and `message` cleared, the
//   SET UP LATER                           working copy kept until the next opening replaces it
//   every frame while open                 check_working_copy: the issues and the unsaved state;
//                                          poll_owner_center_workers: the page records' workers
//
// What belongs to one page alone (a worker, its service, its messages) lives in that page's record
// (page_record.hpp), one member each; the fields here are the window's and the working copy's.

#include "config/app_config.hpp"
#include "config/config_validation.hpp"
#include "owner_center/backup_record.hpp"
#include "owner_center/file_dialog.hpp"
#include "owner_center/owner_pages.hpp"
#include "owner_center/page_record.hpp"
#include "owner_center/pairing_record.hpp"
#include "owner_center/qr_import_record.hpp"
#include "owner_center/testing_controls_record.hpp"
#include "owner_center/zip_lookup_record.hpp"
#include "process/process_environment.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

struct OwnerCenterState {
    AppConfig working;                   // the copy every page edits; its `timezone` through `timezone_text`
    AppConfig saved;                     // as opened (or as the guided setup saved it): "unsaved" and RESET
    std::string timezone_text;           // edited in place of working.timezone; blank means none
    std::filesystem::path config_path;   // the file SAVE & APPLY writes
    std::optional<std::string> message;  // the window's message line
    bool open = false;          // the Owner Center or the guided setup is shown
    bool guided_setup = false;  // the guided setup is shown instead of the Owner Center
    SetupStep setup_step = SetupStep::intro;
    OwnerPage page = OwnerPage::home;

    // The page records, each listed once in page_records.
    ZipLookupRecord zip_lookup;              // Location page, guided setup, Advanced "Location"
    QrImportRecord qr_import;                // Donations page
    PairingRecord pairing;                   // Remote page
    BackupRecord backup;                     // Advanced page: backup and transfer
    TestingControlsRecord testing_controls;  // Advanced page: testing controls
    FileDialogSlot file_dialog;              // every Browse... button
    // Set when something other than the owner's typing rewrote the working copy (a worker's
    // result, a loaded paste, RESET CHANGES): the pages then end any text edit in progress, whose
    // field would otherwise write its old text back.
    bool release_active_field = false;
};

/// A fresh editor for the configuration and its file: the guided setup is open from the first
/// frame when `onboarding_completed` is false. Its file dialogs start where `programs` says.
OwnerCenterState make_owner_center_state(const AppConfig& config, std::filesystem::path config_path,
                                         ProcessEnvironment programs = {});

/// Every page record of the state, in the order the window polls them.
std::array<PageRecord*, 6> page_records(OwnerCenterState& state);

/// Opens a closed editor with a fresh copy of the live configuration on Home, or closes an open
/// one. Either way the window's message and every page record are cleared (running workers are
/// dropped); the guided setup's flag and step stay.
void toggle_open(OwnerCenterState& state, const AppConfig& live);

/// Closes without the resets of toggle_open (Escape, CLOSE WITHOUT SAVING, SET UP LATER).
void close_owner_center(OwnerCenterState& state);

/// The board saved a new credential from the service while the editor is open: it becomes the
/// saved one, and the working copy's too unless the owner paired again or removed the connection
/// there (a later SAVE & APPLY must not write back a credential the service revoked).
void adopt_saved_credential(OwnerCenterState& state, const RemoteManagementConfig& live);

/// The time-zone value of a time-zone text: trimmed, none when blank.
std::optional<std::string> timezone_from_text(std::string_view text);

/// What the window shows about the working copy in a frame.
struct EditorCheck {
    std::vector<std::string> issues;  // validation messages of the working copy with its time-zone text
    bool dirty = false;               // it differs from the saved configuration
    std::vector<ConfigField> marked;  // the fields those messages are about, for the pages to mark

    bool operator==(const EditorCheck&) const = default;
};

/// True when `field` is among the `marked` fields of a check.
bool is_marked(std::span<const ConfigField> marked, ConfigField field);

/// Validates the working copy, with the time-zone text in place of its `timezone`, and compares it
/// with the saved configuration record by record (no text is written, so a copy holding imported
/// pictures costs no more than a comparison of their bytes). The state is left as it was.
EditorCheck check_working_copy(OwnerCenterState& state);

}  // namespace merovan
