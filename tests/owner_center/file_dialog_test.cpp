/*
 * Follows a file choice from the button that asks to the button that receives it: arguments are
 * built for zenity or kdialog, the program runs as a child process, and its exit status and output
 * become an answer. The tests run real processes, using shell scripts in a temporary folder that
 * are found through the search path given in ProcessEnvironment. An answer is a path, nothing
 * chosen, or an error text. FileDialogSlot holds one dialog and its requester, and has to be
 * opened, polled until the poll returns false, and only then asked for the file.
 */
#include "owner_center/file_dialog.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace merovan {
namespace {

const FileFilter image_filter{"Image", {"png", "jpg", "jpeg"}};

// A stand-in for a dialog program: records its arguments, prints `output`, exits with `status`.
void write_stub(const testing::TempDir& dir, const std::string& name, const std::string& output, int status) {
    // The script writes its arguments one per line to a file beside itself, so bin/zenity leaves
    // bin/zenity.args, and that file existing proves the stub ran. The output lands inside a
    // single-quoted printf format, so it must contain no single quote or percent sign.
    const auto path = dir.write("bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nprintf '" + output +
                                                   "'\nexit " + std::to_string(status) + "\n");
    ::chmod(path.c_str(), 0755);
}

FileDialogAnswer run_dialog(const std::string& path_variable) {
    auto receiver = start_file_dialog(image_filter, ProcessEnvironment{path_variable});
    // Waits for the answer without a time limit, so a stub has to exit by itself.
    auto poll = receiver.receive_blocking();
    EXPECT_EQ(poll.status, OneShotStatus::message);
    // A channel that closes without a message becomes an error answer, so the caller's comparison
    // fails instead of reading an empty optional.
    return poll.message ? std::move(*poll.message) : FileDialogAnswer(std::unexpected(std::string("no answer")));
}

TEST(FileDialog, arguments_offer_the_filter_in_both_letter_cases) {
    // Each extension is listed twice because file patterns can be case sensitive: png becomes
    // *.png *.PNG, which also finds a camera's upper-case names.
    EXPECT_EQ(
        file_dialog_arguments(DialogProgram::zenity, image_filter),
        (std::vector<std::string>{"--file-selection", "--file-filter=Image | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"}));
    EXPECT_EQ(file_dialog_arguments(DialogProgram::kdialog, FileFilter{"Font", {"ttf", "otf"}}),
              (std::vector<std::string>{"--getopenfilename", ".", "Font (*.ttf *.TTF *.otf *.OTF)"}));
}

TEST(FileDialog, the_exit_status_tells_a_choice_from_a_cancel_and_a_failure) {
    EXPECT_EQ(read_file_dialog_exit(0, "/home/shul/logo.png\n"), FileDialogAnswer("/home/shul/logo.png"));
    // The trailing newline is optional, and spaces within the path are kept.
    EXPECT_EQ(read_file_dialog_exit(0, "/a b/c d.jpg"), FileDialogAnswer("/a b/c d.jpg"));
    EXPECT_EQ(read_file_dialog_exit(1, ""), FileDialogAnswer(std::nullopt));
    // Success with nothing but a newline names no file, so it counts as a cancel and not as an
    // empty path.
    EXPECT_EQ(read_file_dialog_exit(0, "\n"), FileDialogAnswer(std::nullopt));
    EXPECT_EQ(read_file_dialog_exit(5, ""),
              FileDialogAnswer(std::unexpected(std::string("The file dialog failed (exit status 5)."))));
    // The status decides before the output is looked at: a path printed by a run that failed is
    // not a choice.
    EXPECT_FALSE(read_file_dialog_exit(-1, "/x.png").has_value());
}

TEST(FileDialog, zenity_is_run_when_it_is_on_the_path) {
    testing::TempDir dir;
    write_stub(dir, "zenity", "/srv/assets/logo.png", 0);
    // Both programs are available here, so the missing kdialog.args at the end shows that zenity
    // is preferred and that only one of them is started.
    write_stub(dir, "kdialog", "/never.png", 0);
    EXPECT_EQ(run_dialog((dir / "bin").string()), FileDialogAnswer("/srv/assets/logo.png"));
    EXPECT_EQ(testing::read_file(dir / "bin/zenity.args"),
              "--file-selection\n--file-filter=Image | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "bin/kdialog.args"));
}

TEST(FileDialog, kdialog_stands_in_without_zenity_and_a_cancel_chooses_nothing) {
    testing::TempDir dir;
    write_stub(dir, "kdialog", "", 1);
    // The first folder on the search path does not exist; the lookup has to pass over it and go on
    // to the next.
    EXPECT_EQ(run_dialog("/nonexistent:" + (dir / "bin").string()), FileDialogAnswer(std::nullopt));
    EXPECT_EQ(testing::read_file(dir / "bin/kdialog.args"),
              "--getopenfilename\n.\nImage (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)\n");
}

TEST(FileDialog, without_either_program_the_answer_says_what_to_install) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "bin/zenity");  // a folder is not a program
    EXPECT_EQ(run_dialog((dir / "bin").string() + ":/nonexistent"),
              FileDialogAnswer(std::unexpected(std::string(no_file_dialog_message))));
}

TEST(FileDialog, the_slot_hands_the_path_to_the_button_that_asked_once) {
    testing::TempDir dir;
    write_stub(dir, "zenity", "/srv/bg.jpg", 0);
    FileDialogSlot slot(ProcessEnvironment{(dir / "bin").string()});
    open_file_dialog(slot, "background", image_filter);
    ASSERT_TRUE(slot.pending.has_value());
    open_file_dialog(slot, "logo", image_filter);  // one dialog at a time
    EXPECT_EQ(slot.requester, "background");
    // Polling is what brings the answer into the slot, so this repeats until the child has
    // finished.
    while (poll_file_dialog(slot)) {
    }
    // Asking under another name yields nothing and must not use up the answer, which the next line
    // still finds.
    EXPECT_EQ(take_chosen_file(slot, "logo"), std::nullopt);
    EXPECT_EQ(take_chosen_file(slot, "background"), "/srv/bg.jpg");
    EXPECT_EQ(take_chosen_file(slot, "background"), std::nullopt);
    EXPECT_FALSE(slot.message.has_value());
}

TEST(FileDialog, a_dialog_that_could_not_be_shown_leaves_its_message_for_its_button) {
    FileDialogSlot slot(ProcessEnvironment{"/nonexistent"});
    open_file_dialog(slot, "font", image_filter);
    while (poll_file_dialog(slot)) {
    }
    // A failure arrives as a message and not as a choice, so the button has nothing to take. The
    // message stays after that attempt and goes only when the dialog is dropped.
    EXPECT_EQ(slot.message, std::string(no_file_dialog_message));
    EXPECT_EQ(take_chosen_file(slot, "font"), std::nullopt);
    drop_file_dialog(slot);
    EXPECT_FALSE(slot.message.has_value());
}

// A requester that has to hear about a cancel (the QR import) gets one answer per dialog it
// opened: the path, or nothing chosen.
TEST(FileDialog, the_answer_tells_a_cancel_apart_from_a_dialog_still_open) {
    testing::TempDir dir;
    struct Case {
        const char* name;
        std::string output;
        int status;
        std::optional<std::string> chosen;
    };
    for (const Case& each :
         {Case{"chosen", "/srv/code.png", 0, "/srv/code.png"}, Case{"cancelled", "", 1, std::nullopt}}) {
        SCOPED_TRACE(each.name);
        write_stub(dir, "zenity", each.output, each.status);
        FileDialogSlot slot(ProcessEnvironment{(dir / "bin").string()});
        open_file_dialog(slot, "qr", image_filter);
        // No poll has run yet, so there is nothing to take, however quickly the stub exits.
        EXPECT_EQ(take_file_answer(slot, "qr"), std::nullopt);  // still open
        while (poll_file_dialog(slot)) {
        }
        EXPECT_EQ(take_file_answer(slot, "logo"), std::nullopt);
        // The outer optional says whether an answer is there, the inner one whether a file was
        // chosen. In the cancelled case this expects a present outer value holding an empty inner
        // one, which differs from the plain nullopt on the lines around it.
        EXPECT_EQ(take_file_answer(slot, "qr"), std::optional<std::optional<std::string>>(each.chosen));
        EXPECT_EQ(take_file_answer(slot, "qr"), std::nullopt);  // once
    }
}

}  // namespace
}  // namespace merovan
