#pragma once
// OwnerCenterState: the settings editor's state inside the board. Every page edits `working`, a
// copy of the configuration; nothing reaches the file or the board before SAVE & APPLY (or the
// guided setup's FINISH). Touched on the UI thread only.
//
//   event                                  what happens here
//   -------------------------------------  ----------------------------------------------------------
//   board start, hot reload, remote apply  make_owner_center_state: a fresh copy; the guided setup
//                                          opens when onboarding is not completed
//   F1, Ctrl+Comma, SETTINGS               toggle_open: flips `open`, clears every message, drops the
//                                          workers; an opening copies the live configuration again
//   Escape, CLOSE WITHOUT SAVING,          close_owner_center: `open` and `message` cleared, the
//   SET UP LATER                           working copy kept until the next opening replaces it
//   every frame while open                 check_working_copy: the issues and the unsaved state

#include "common/one_shot.hpp"
#include "config/app_config.hpp"
#include "config/config_validation.hpp"
#include "owner_center/file_dialog.hpp"
#include "owner_center/owner_pages.hpp"
#include "payments/payment_method.hpp"
#include "remote/pairing.hpp"
#include "weather/zip_lookup.hpp"

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// The one message of a QR image import: the image as a "data:" text, or why it failed.
using QrImportMessage = std::expected<std::string, std::string>;

struct OwnerCenterState {
    // Receivers of the running workers; dropping one abandons its result.
    std::optional<OneShotReceiver<ZipLookupMessage>> zip_lookup;
    std::optional<OneShotReceiver<QrImportMessage>> qr_import;
    std::optional<OneShotReceiver<PairingMessage>> pairing;  // START PAIRING's request
    ZipService zip_service;            // where "Find location" asks (tests point it at a loopback server)
    RemoteTransport remote_transport;  // how START PAIRING reaches the service (tests trust their own certificate)

    AppConfig working;                   // the copy every page edits; its `timezone` through `timezone_text`
    AppConfig saved;                     // as opened (or as the guided setup saved it): "unsaved" and RESET
    std::string timezone_text;           // edited in place of working.timezone; blank means none
    std::filesystem::path config_path;   // the file SAVE & APPLY writes
    std::string paste_text;              // the paste box of the backup controls
    std::optional<std::string> message;  // the window's message line
    std::optional<std::string> testing_message;
    std::optional<std::string> zip_message;
    std::optional<std::string> qr_message;
    std::optional<std::string> backup_message;
    std::optional<std::string> pairing_message;
    bool open = false;          // the Owner Center or the guided setup is shown
    bool guided_setup = false;  // the guided setup is shown instead of the Owner Center
    bool zip_busy = false;      // a ZIP lookup runs
    SetupStep setup_step = SetupStep::intro;
    std::optional<PaymentMethod> qr_target;  // the account whose QR import is awaited
    OwnerPage page = OwnerPage::home;
    FileDialogSlot file_dialog;  // the Browse... dialog
    // Set when something other than the owner's typing rewrote the working copy (a worker's
    // result, a loaded paste, RESET CHANGES): the pages then end any text edit in progress, whose
    // field would otherwise write its old text back.
    bool release_active_field = false;
};

/// A fresh editor for the configuration and its file: the guided setup is open from the first
/// frame when `onboarding_completed` is false.
OwnerCenterState make_owner_center_state(const AppConfig& config, std::filesystem::path config_path);

/// Opens a closed editor with a fresh copy of the live configuration on Home, or closes an open
/// one. Either way every message is cleared and running workers are dropped; the guided setup's
/// flag and step stay.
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
