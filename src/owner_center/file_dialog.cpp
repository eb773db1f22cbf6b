/*
 * Lets the owner pick a file through an external dialog program, zenity or kdialog, and hands the
 * result back through a polled slot. open_file_dialog starts a job that runs the program and sends
 * one answer. poll_file_dialog moves that answer into the slot as a chosen path, a message, or
 * neither when the owner cancelled. The page that asked then collects it with a take function,
 * naming itself as requester. One slot can serve several requesters, but holds one dialog at a
 * time.
 */
#include "owner_center/file_dialog.hpp"

#include "process/run_process.hpp"

#include <cctype>
#include <utility>

namespace merovan {
namespace {

// A path is one line; anything longer than this is not a path the board can use.
constexpr std::size_t dialog_output_cap = 64 * 1024;

std::string upper(std::string text) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "*.png *.PNG *.jpg *.JPG"
std::string patterns(const FileFilter& filter) {
    std::string out;
    for (const std::string& extension : filter.extensions) {
        for (const std::string& form : {extension, upper(extension)}) {
            if (!out.empty()) out += ' ';
            out += "*." + form;
        }
    }
    return out;
}

// Each path through here sends exactly one answer, since send consumes the sender. kdialog is
// tried when zenity is not found; a zenity that is found but does not start ends the search with
// an error.
void run_dialog(const FileFilter& filter, const ProcessEnvironment& programs, OneShotSender<FileDialogAnswer> sender) {
    // Without PATH only the current folder is searched, and the dialog gets an empty PATH.
    const std::string path_variable = programs.search_path.value_or("");
    for (const DialogProgram program : {DialogProgram::zenity, DialogProgram::kdialog}) {
        const auto found = find_program(program == DialogProgram::zenity ? "zenity" : "kdialog", path_variable);
        if (!found) continue;
        RunOptions options;
        options.search_path = path_variable;
        options.max_output_bytes = dialog_output_cap;
        const std::vector<std::string> arguments = file_dialog_arguments(program, filter);
        auto ran = run_process(*found, arguments, options);
        if (!ran) {
            std::move(sender).send(
                std::unexpected("The file dialog could not be opened: cannot start " + *found + ": " + ran.error()));
            return;
        }
        // A program killed by a signal has no exit code of its own, so -1 stands for it and
        // read_file_dialog_exit reports an unexpected end.
        const int exit_status = ran->status.signal != 0 ? -1 : ran->status.code;
        std::move(sender).send(read_file_dialog_exit(exit_status, ran->standard_output));
        return;
    }
    std::move(sender).send(std::unexpected(std::string(no_file_dialog_message)));
}

}  // namespace

std::vector<std::string> file_dialog_arguments(DialogProgram program, const FileFilter& filter) {
    switch (program) {
        case DialogProgram::zenity:
            // For the font filter this gives "--file-filter=Font | *.ttf *.TTF *.otf *.OTF";
            // kdialog gets the same patterns in parentheses after the name.
            return {"--file-selection", "--file-filter=" + filter.name + " | " + patterns(filter)};
        case DialogProgram::kdialog: return {"--getopenfilename", ".", filter.name + " (" + patterns(filter) + ")"};
    }
    return {};
}

FileDialogAnswer read_file_dialog_exit(int exit_status, std::string_view standard_output) {
    // The program's line ending is not part of the path: "/pictures/sky.png\n" must become
    // "/pictures/sky.png" or the file would not be found.
    while (!standard_output.empty() && (standard_output.back() == '\n' || standard_output.back() == '\r'))
        standard_output.remove_suffix(1);
    if (exit_status == 0 && !standard_output.empty()) return std::string(standard_output);
    // Status 1, or success without a path, counts as a cancelled dialog: an empty optional and not
    // an error, so no message appears.
    if (exit_status == 0 || exit_status == 1) return std::optional<std::string>();
    if (exit_status < 0) return std::unexpected(std::string("The file dialog ended unexpectedly."));
    return std::unexpected("The file dialog failed (exit status " + std::to_string(exit_status) + ").");
}

OneShotReceiver<FileDialogAnswer> start_file_dialog(FileFilter filter, ProcessEnvironment programs) {
    // The job owns its filter and environment, so it does not depend on the caller's objects while
    // the dialog is open.
    return start_one_shot_job<FileDialogAnswer>(
        [filter = std::move(filter), programs = std::move(programs)](OneShotSender<FileDialogAnswer> sender) {
            run_dialog(filter, programs, std::move(sender));
        });
}

PagePoll FileDialogSlot::poll(AppConfig&) {
    const bool open = poll_file_dialog(*this);
    // A chosen path stays in the slot until it is taken or dropped, so polls keep reporting
    // rewrote_working until then.
    return {.awaited = open, .rewrote_working = chosen.has_value()};
}

void FileDialogSlot::clear() { drop_file_dialog(*this); }

void open_file_dialog(FileDialogSlot& slot, std::string requester, FileFilter filter) {
    // While a dialog is open, a further request is ignored and the first requester keeps its claim
    // on the answer.
    if (slot.pending) return;
    slot.requester = std::move(requester);
    slot.chosen.reset();
    slot.message.reset();
    slot.answered = false;
    slot.pending.emplace(start_file_dialog(std::move(filter), slot.programs));
}

bool poll_file_dialog(FileDialogSlot& slot) {
    if (!slot.pending) return false;
    auto poll = slot.pending->try_receive();
    if (poll.status == OneShotStatus::waiting) return true;
    slot.pending.reset();
    slot.answered = true;
    // The closed case is tested first because it brings no message to dereference.
    if (poll.status == OneShotStatus::closed) {
        slot.message = "The file dialog ended unexpectedly.";
    } else if (!*poll.message) {
        slot.message = std::move(poll.message->error());
    } else {
        // A cancelled dialog leaves chosen empty here; answered is then the sign that the dialog
        // has finished.
        slot.chosen = std::move(poll.message->value());
    }
    return false;
}

std::optional<std::string> take_chosen_file(FileDialogSlot& slot, std::string_view requester) {
    if (!slot.chosen || slot.requester != requester) return std::nullopt;
    return std::exchange(slot.chosen, std::nullopt);
}

// The outer optional says whether there is an answer for this requester, the inner one whether it
// holds a path. An empty inner value means the dialog was cancelled or failed, and a failure also
// sets the slot's message. Clearing answered makes each answer available once.
std::optional<std::optional<std::string>> take_file_answer(FileDialogSlot& slot, std::string_view requester) {
    if (!slot.answered || slot.requester != requester) return std::nullopt;
    slot.answered = false;
    return std::exchange(slot.chosen, std::nullopt);
}

// The requester's name may stay, because with chosen and answered cleared neither take function
// returns anything.
void drop_file_dialog(FileDialogSlot& slot) {
    slot.pending.reset();
    slot.chosen.reset();
    slot.message.reset();
    slot.answered = false;
}

}  // namespace merovan
