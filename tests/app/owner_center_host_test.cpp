// The Owner Center's host in the board, driven frame by frame without a GUI (the windows are
// drawn by draw_windows, which these tests do not call).

#include "app/board_app.hpp"
#include "config/config_file.hpp"
#include "support/onboarded_config.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;
using testing::onboarded;

const Instant noon = Instant(std::chrono::sys_days(std::chrono::year{2026} / 6 / 15)) + 12h;
const SteadyTime start = SteadyTime{} + 1000h;

FrameInput frame_at(SteadyTime monotonic, std::vector<KeyPress> keys = {}) {
    FrameInput input;
    input.now = noon;
    input.monotonic = monotonic;
    input.key_presses = std::move(keys);
    return input;
}

TEST(OwnerCenterHost, the_guided_setup_is_open_before_the_first_frame_of_a_new_board) {
    EXPECT_TRUE(BoardApp(AppConfig{}, "missing.toml", start).owner_center().is_open());
    EXPECT_TRUE(BoardApp(AppConfig{}, "missing.toml", start).owner_center().state().guided_setup);
    EXPECT_FALSE(BoardApp(onboarded(), "missing.toml", start).owner_center().is_open());
}

// The board hands its outside programs' environment over once, at start; every fresh editor keeps
// it for its file dialogs (after a changed file, after a configuration from the service).
TEST(OwnerCenterHost, the_file_dialog_keeps_the_board_s_program_environment_in_every_fresh_editor) {
    const ProcessEnvironment programs{"/opt/dialogs:/usr/bin"};
    BoardApp app(onboarded(), "missing.toml", start, make_display_data_provider,
                 BoardAppServices{.programs = programs});
    OwnerCenterHost& host = app.owner_center();
    EXPECT_EQ(host.state().file_dialog.programs, programs);
    host.rebuild(onboarded());
    EXPECT_EQ(host.state().file_dialog.programs, programs);
    host.remote_config_changed(onboarded());
    EXPECT_EQ(host.state().file_dialog.programs, programs);
}

TEST(OwnerCenterHost, f1_and_ctrl_comma_toggle_and_escape_only_closes) {
    struct Step {
        const char* name;
        std::vector<KeyPress> keys;
        bool open_after;
    };
    const Step steps[] = {
        {"comma alone", {{BoardKey::comma}}, false},
        {"escape while closed", {{BoardKey::escape}}, false},
        {"F1 opens", {{BoardKey::f1}}, true},
        {"F1 closes", {{BoardKey::f1, true}}, false},
        {"Ctrl+Comma opens", {{BoardKey::comma, true}}, true},
        {"Ctrl+Comma closes", {{BoardKey::comma, true}}, false},
        {"F1 opens again", {{BoardKey::f1}}, true},
        {"escape closes", {{BoardKey::escape}}, false},
        {"F1 twice in one frame opens and closes", {{BoardKey::f1}, {BoardKey::f1}}, false},
        {"F1 then escape in one frame", {{BoardKey::f1}, {BoardKey::escape}}, false},
        {"escape then F1 in one frame", {{BoardKey::escape}, {BoardKey::f1}}, true},
    };
    BoardApp app(onboarded(), "missing.toml", start);
    SteadyTime monotonic = start;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        app.update(frame_at(monotonic += 16ms, step.keys));
        EXPECT_EQ(app.owner_center().is_open(), step.open_after);
    }
}

// Page Up, Page Down and Home are the Owner Center's own while it is shown (the guided setup's
// too): the board's day moves only while it is closed. Each press of a frame meets the window as
// the presses before it left it.
TEST(OwnerCenterHost, the_day_keys_move_the_board_only_while_the_owner_center_is_closed) {
    struct Step {
        const char* name;
        std::vector<KeyPress> keys;
        std::int32_t offset_after;
        bool open_after;
    };
    const Step steps[] = {
        {"closed: Page Up", {{BoardKey::page_up}}, 1, false},
        {"F1 then Page Down in one frame", {{BoardKey::f1}, {BoardKey::page_down}}, 1, true},
        {"open: Page Down, Home, Page Up", {{BoardKey::page_down}, {BoardKey::home}, {BoardKey::page_up}}, 1, true},
        {"Page Up then Escape in one frame", {{BoardKey::page_up}, {BoardKey::escape}}, 1, false},
        {"closed: Page Down, then F1", {{BoardKey::page_down}, {BoardKey::f1}}, 0, true},
        {"Escape then Page Down in one frame", {{BoardKey::escape}, {BoardKey::page_down}}, -1, false},
        {"closed: Home", {{BoardKey::home}}, 0, false},
    };
    BoardApp app(onboarded(), "missing.toml", start);
    SteadyTime monotonic = start;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        app.update(frame_at(monotonic += 16ms, step.keys));
        EXPECT_EQ(app.clock().test_mode().test_day_offset, step.offset_after);
        EXPECT_EQ(app.owner_center().is_open(), step.open_after);
    }

    // The guided setup of a new board has the keys the same way.
    BoardApp new_board(AppConfig{}, "missing.toml", start);
    ASSERT_TRUE(new_board.owner_center().state().guided_setup);
    new_board.update(frame_at(start, {{BoardKey::page_down}, {BoardKey::home}, {BoardKey::page_up}}));
    EXPECT_EQ(new_board.clock().test_mode().test_day_offset, 0);
}

// Escape closes the topmost window first: the Owner Center over System Status (here no window has
// the keyboard's focus), then System Status, then the display controls' open menu.
TEST(OwnerCenterHost, escape_closes_the_topmost_window_then_the_next_then_the_menu) {
    BoardApp app(onboarded(), "missing.toml", start);
    SteadyTime monotonic = start;
    app.update(frame_at(monotonic += 16ms, {{BoardKey::f1}}));
    app.owner_center().handle_menu(false, true, app.config());
    ASSERT_TRUE(app.owner_center().is_open());
    ASSERT_TRUE(app.owner_center().status_open());

    app.update(frame_at(monotonic += 16ms, {{BoardKey::escape}}));
    EXPECT_FALSE(app.owner_center().is_open());
    EXPECT_TRUE(app.owner_center().status_open());
    app.update(frame_at(monotonic += 16ms, {{BoardKey::escape}}));
    EXPECT_FALSE(app.owner_center().status_open());

    app.display_controls().menu_open() = true;
    app.update(frame_at(monotonic += 16ms, {{BoardKey::escape}}));
    EXPECT_FALSE(app.display_controls().menu_open());
}

TEST(OwnerCenterHost, escape_keeps_the_working_copy_and_the_other_messages) {
    BoardApp app(onboarded(), "missing.toml", start);
    app.update(frame_at(start, {{BoardKey::f1}}));
    OwnerCenterState& state = app.owner_center().state();
    state.working.ticker_text = "typed";
    state.message = "Failed to save: disk full";
    state.backup.message = "Setup loaded.";
    app.update(frame_at(start + 16ms, {{BoardKey::escape}}));
    EXPECT_FALSE(state.open);
    EXPECT_FALSE(state.message.has_value());
    EXPECT_EQ(state.backup.message, "Setup loaded.");
    EXPECT_EQ(state.working.ticker_text, "typed");
    EXPECT_EQ(app.config().ticker_text, "");  // nothing saved or applied
}

TEST(OwnerCenterHost, the_display_controls_flags_open_the_editor_and_the_status_window) {
    BoardApp app(onboarded(), "missing.toml", start);
    app.owner_center().handle_menu(false, false, app.config());
    EXPECT_FALSE(app.owner_center().is_open());
    EXPECT_FALSE(app.owner_center().status_open());
    app.owner_center().handle_menu(false, true, app.config());
    EXPECT_TRUE(app.owner_center().status_open());
    app.owner_center().handle_menu(true, false, app.config());
    EXPECT_TRUE(app.owner_center().is_open());
    app.owner_center().handle_menu(true, false, app.config());
    EXPECT_FALSE(app.owner_center().is_open());
}

TEST(OwnerCenterHost, workers_are_looked_at_only_while_the_editor_is_open) {
    BoardApp app(onboarded(), "missing.toml", start);
    app.update(frame_at(start, {{BoardKey::f1}}));
    OwnerCenterState& state = app.owner_center().state();
    auto [sender, receiver] = make_one_shot<ZipLookupMessage>();
    state.zip_lookup.receiver.emplace(std::move(receiver));
    std::move(sender).send(ZipLookupResult{"11213", "Brooklyn, NY 11213", 40.67, -73.94});

    app.update(frame_at(start + 16ms, {{BoardKey::escape}}));  // closed before this frame's polling
    EXPECT_TRUE(state.zip_lookup.receiver.has_value());
    app.update(frame_at(start + 32ms));
    EXPECT_TRUE(state.zip_lookup.busy());
    EXPECT_EQ(state.working.location.zip_code, "");

    state.open = true;  // reopened without the toggle's reset, as the guided setup's window is
    app.update(frame_at(start + 48ms));
    EXPECT_FALSE(state.zip_lookup.receiver.has_value());
    EXPECT_EQ(state.working.location.zip_code, "11213");
    EXPECT_EQ(state.zip_lookup.message, "Updated location from ZIP 11213");
}

// The file on disk changes while the editor is open: the board waits, then takes it.
TEST(OwnerCenterHost, the_hot_reload_waits_while_the_editor_is_open_and_rebuilds_it_afterwards) {
    testing::TempDir dir;
    const fs::path path = dir / "config.toml";
    ASSERT_TRUE(save_config(onboarded(), path).has_value());
    BoardApp app(*load_config(path), path, start);
    SteadyTime monotonic = start;
    app.update(frame_at(monotonic += 16ms, {{BoardKey::f1}}));
    app.owner_center().state().working.ticker_text = "unsaved edit";

    AppConfig changed = onboarded();
    changed.window_title = "Changed on disk";
    ASSERT_TRUE(save_config(changed, path).has_value());
    fs::last_write_time(path, fs::last_write_time(path) + 5s);
    while (monotonic < start + 3s) app.update(frame_at(monotonic += 16ms));
    EXPECT_EQ(app.config().window_title, "Merovan");
    EXPECT_EQ(app.owner_center().state().working.ticker_text, "unsaved edit");

    app.update(frame_at(monotonic += 16ms, {{BoardKey::escape}}));
    app.update(frame_at(monotonic += 16ms));
    EXPECT_EQ(app.config().window_title, "Changed on disk");
    // The editor was built anew from the file: unsaved edits are gone, and F1 shows the file's values.
    EXPECT_EQ(app.owner_center().state().working.window_title, "Changed on disk");
    EXPECT_EQ(app.owner_center().state().working.ticker_text, "");
    app.update(frame_at(monotonic += 16ms, {{BoardKey::f1}}));
    EXPECT_EQ(app.owner_center().state().working.window_title, "Changed on disk");
}

}  // namespace
}  // namespace merovan
