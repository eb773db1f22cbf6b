#pragma once
// The file picker behind every "Browse..." button: zenity, else kdialog, run as a child process on
// a worker, so the board keeps drawing while the dialog is open. One dialog at a time; its answer
// goes to the button that opened it.
//
//   start_file_dialog          the worker looks for zenity, then kdialog, where the board's
//                              ProcessEnvironment says, and runs it
//   answer                     chosen path | cancelled | why no dialog could be shown
//
//   FileDialogSlot             state between frames
//   ------------------------   ---------------------------------------------------------------
//   nothing pending            every Browse... button is enabled
//   waiting for the dialog     every Browse... button is disabled; a repaint is asked for soon
//   answered                   the requesting button takes the path once; a failure stays as
//                              its message until the next Browse...

#include "common/one_shot.hpp"
#include "owner_center/page_record.hpp"
#include "process/process_environment.hpp"

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace merovan {

/// One filter of the dialog: a name and the file extensions it shows (without the dot).
struct FileFilter {
    std::string name;                     // "Image", "Font"
    std::vector<std::string> extensions;  // "png", "jpg", ...
};

enum class DialogProgram { zenity, kdialog };

/// The dialog's answer: the chosen file's path, none when the owner cancelled, or an error text.
using FileDialogAnswer = std::expected<std::optional<std::string>, std::string>;

/// Shown when neither dialog program is installed.
inline constexpr std::string_view no_file_dialog_message =
    "No file dialog is available: install zenity or kdialog, or type the path.";

/// The program's arguments (after its own name) for one filter. Each extension is offered in lower
/// and upper case, as the file dialogs of other systems match names in any letter case.
std::vector<std::string> file_dialog_arguments(DialogProgram program, const FileFilter& filter);

/// Reads a finished dialog: exit status 0 with a path on standard output is the choice, 1 (or 0
/// with nothing) is a cancel, anything else an error.
FileDialogAnswer read_file_dialog_exit(int exit_status, std::string_view standard_output);

/// Starts the dialog on a detached worker, looking for the programs where `programs` says (a
/// board started without PATH looks in the current folder only); returns the receiving end at once.
OneShotReceiver<FileDialogAnswer> start_file_dialog(FileFilter filter, ProcessEnvironment programs);

/// The dialog state of the Owner Center, shared by every Browse... button, and the environment its
/// dialogs start in. As a page record: a poll collects the answer (a quick repaint while the dialog
/// is open; a chosen path not yet taken ends a text edit in progress, as its button is about to
/// write it), and clear drops the dialog and any answer not yet taken.
struct FileDialogSlot final : PageRecord {
    explicit FileDialogSlot(ProcessEnvironment environment = {}) : programs(std::move(environment)) {}

    ProcessEnvironment programs;  // where zenity and kdialog are looked for
    std::optional<OneShotReceiver<FileDialogAnswer>> pending;
    std::string requester;               // identity of the Browse... button that opened the dialog
    std::optional<std::string> chosen;   // a path not yet taken by its button
    std::optional<std::string> message;  // why the last dialog showed nothing, for its button
    bool answered = false;               // the dialog ended and its requester has not looked yet

    PagePoll poll(AppConfig& working) override;
    bool busy() const override { return pending.has_value(); }
    void clear() override;
};

/// Starts a dialog for the button `requester` unless one is already open (then nothing happens).
void open_file_dialog(FileDialogSlot& slot, std::string requester, FileFilter filter);

/// Collects the dialog's answer when it has come. True while the dialog is still open.
bool poll_file_dialog(FileDialogSlot& slot);

/// The path chosen for `requester`, once; none for any other button.
std::optional<std::string> take_chosen_file(FileDialogSlot& slot, std::string_view requester);

/// For a requester that must hear about a cancel too: once the dialog it opened has ended, the
/// chosen path, or an empty optional when the owner cancelled or no dialog could be shown; none
/// (the outer optional) before that or for any other requester.
std::optional<std::optional<std::string>> take_file_answer(FileDialogSlot& slot, std::string_view requester);

/// Forgets a running dialog (its answer will be dropped) and any answer not yet taken.
void drop_file_dialog(FileDialogSlot& slot);

}  // namespace merovan
