// The board's remote-management feature driven frame by frame through BoardApp, against a scripted
// HTTPS service on 127.0.0.1. The board's monotonic clock is driven by hand; the workers run on
// their own threads, so a helper runs frames (at the same instant of the board's clock) until what
// a test waits for has happened.

#include "app/board_app.hpp"
#include "config/config_file.hpp"
#include "remote/config_json_writer.hpp"
#include "support/fake_remote_service.hpp"
#include "support/heap_usage.hpp"
#include "support/log_capture.hpp"
#include "support/quiet_provider.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using SteadyTime = std::chrono::steady_clock::time_point;
using testing::FakeRemoteService;
using testing::QuietProvider;
using testing::ScriptedReply;

constexpr const char* sync_path = "/api/v2/device/sync";
constexpr const char* upload_path = "/api/v2/device/screenshots";
constexpr const char* rotate_path = "/api/v2/device/credentials/rotate";
const Instant noon = Instant(std::chrono::sys_days(std::chrono::year{2026} / 6 / 15)) + 12h;
const SteadyTime start = SteadyTime{} + 1000h;
const std::string token40(40, 'n');

FrameInput frame_at(SteadyTime monotonic) {
    FrameInput input;
    input.now = noon;
    input.monotonic = monotonic;
    return input;
}

json reply_with_commands(std::initializer_list<std::pair<const char*, const char*>> commands) {
    json list = json::array();
    for (const auto& [id, name] : commands) list.push_back({{"id", id}, {"command", name}});
    return {{"commands", list}};
}

json results_of(const testing::RecordedRequest& sync) { return json::parse(sync.body)["command_results"]; }

class RemoteCommandsTest : public ::testing::Test {
protected:
    RemoteCommandsTest() : service(testing::loopback_certificate(), testing::loopback_private_key()) {}

    void SetUp() override {
        service.start();
        live.onboarding_completed = true;  // no guided setup (the Owner Center) over the board
        live.remote_management.enabled = true;
        live.remote_management.service_url = service.base_url();
        live.remote_management.board_id = "board-3";
        live.remote_management.board_token = "first-token";
        live.remote_management.protocol_version = 2;
        ASSERT_TRUE(save_config(live, path));
        RemoteTransport transport;
        transport.request_timeout = 5s;
        transport.upload_timeout = 5s;
        transport.ca_file = testing::loopback_certificate();
        app = std::make_unique<BoardApp>(
            live, path, start,
            [this](const AppConfig&, const fs::path&) { return std::make_unique<QuietProvider>(providers_built); },
            BoardAppServices{.remote_transport = transport});
    }

    // Runs frames at `now` until `done` holds (the workers answer in real time).
    void run_until(SteadyTime now, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "timed out waiting";
            app->update(frame_at(now));
            std::this_thread::sleep_for(1ms);
        }
    }

    // Runs frames at `now` until the exchange it starts has been answered and taken.
    void sync_at(SteadyTime now) {
        const std::size_t before = service.requests(sync_path).size();
        run_until(now, [&] {
            return service.requests(sync_path).size() > before && !app->remote().client().exchange_running();
        });
    }

    // Runs frames at `now` until every queued result has been delivered and no exchange runs.
    void settle(SteadyTime now) {
        run_until(now, [&] { return queued().empty() && !app->remote().client().exchange_running(); });
    }

    const std::vector<CommandResult>& queued() const { return app->remote().client().pending_results(); }

    // Runs frames at `now` until `done` holds, playing the window: the frames the board asks for at
    // the end of a frame are handed to it, as `frame`, with the next one.
    void run_window_until(SteadyTime now, const std::function<bool()>& done, const CapturedFrame& frame,
                          const std::function<void()>& each_frame = {}) {
        std::vector<ScreenshotEvent> captured;
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "timed out waiting";
            FrameInput input = frame_at(now);
            input.screenshots = std::exchange(captured, {});
            app->update(input);
            for (std::string& tag : app->take_screenshot_requests()) captured.push_back({std::move(tag), frame});
            if (each_frame) each_frame();
            std::this_thread::sleep_for(1ms);
        }
    }

    testing::TempDir dir;
    fs::path path = dir / "config.toml";
    FakeRemoteService service;
    AppConfig live;
    int providers_built = 0;
    std::unique_ptr<BoardApp> app;
};

TEST_F(RemoteCommandsTest, the_command_table_runs_and_queues_one_result_per_command) {
    app->clock().set_day_offset(3);
    app->clock().set_time_override(7h, "07:00");
    service.script(sync_path, {{200, reply_with_commands({{"1", "enter_test_mode"},
                                                          {"2", "restart_app"},
                                                          {"3", "refresh_data"},
                                                          {"4", "reload_display"},
                                                          {"5", "Refresh_Data"},
                                                          {"6", "refresh_data "},
                                                          {"7", "format_disk"}})
                                         .dump()},
                               {200, reply_with_commands({{"8", "exit_test_mode"}}).dump()},
                               {200, "{}"}});
    sync_at(start);
    EXPECT_EQ(app->clock().test_mode().test_day_offset, 1);
    EXPECT_EQ(app->clock().test_mode().time_override, 7h);  // entering test mode keeps the override
    EXPECT_EQ(providers_built, 3);                          // the board's own, then refresh_data and reload_display
    EXPECT_EQ(queued(), (std::vector<CommandResult>{
                            {"1", true, "Test mode enabled with a one-day offset"},
                            {"2", false, "Remote restart is not supported on this platform build"},
                            {"3", true, "Display data reloaded"},
                            {"4", true, "Display data reloaded"},
                            {"5", false, "Unknown command rejected"},
                            {"6", false, "Unknown command rejected"},
                            {"7", false, "Unknown command rejected"},
                        }));

    sync_at(start + 1s);  // due at once: results are queued
    EXPECT_EQ(app->clock().test_mode().test_day_offset, 0);
    EXPECT_FALSE(app->clock().test_mode().time_override);
    EXPECT_EQ(app->clock().test_mode().time_override_text, "07:00");
    EXPECT_EQ(results_of(service.requests(sync_path).at(1)).size(), 7u);

    sync_at(start + 2s);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(results_of(service.requests(sync_path).at(2)),
              json::parse(R"([{"id": "8", "result": "Test mode disabled", "success": true}])"));
}

TEST_F(RemoteCommandsTest, a_received_configuration_is_saved_and_applied_without_a_hot_reload_echo) {
    testing::LogCapture log;
    AppConfig pushed;
    pushed.ticker_text = "from the service";
    pushed.remote_management.display_name = "the service's idea of the board";
    json reply = reply_with_commands({{"r", "refresh_data"}});
    reply["config"] = {{"revision", 7}, {"value", *write_app_config_json(pushed)}};
    service.script(sync_path, {{200, reply.dump()}});

    sync_at(start);
    EXPECT_EQ(app->config().ticker_text, "from the service");
    EXPECT_EQ(providers_built, 3);  // applied, then refreshed by the command that came with it
    // Read back at once: the last-known-good copy is what was saved.
    EXPECT_EQ(testing::read_file(last_good_path(path)), testing::read_file(path));
    RemoteManagementConfig expected_section = live.remote_management;
    expected_section.applied_revision = 7;
    EXPECT_EQ(app->config().remote_management, expected_section);
    auto on_disk = load_config(path);
    ASSERT_TRUE(on_disk) << on_disk.error().text();
    EXPECT_EQ(*on_disk, app->config());
    // The Owner Center opens on what was received, not on what the board had before.
    EXPECT_EQ(app->owner_center().state().saved, app->config());

    bool logged = false;
    for (const auto& event : log.events("merovan::app"))
        logged = logged || event.message == "applied remote configuration revision=7";
    EXPECT_TRUE(logged);
    // The board's own write is not loaded back.
    for (int i = 1; i <= 4; ++i) app->update(frame_at(start + i * 1s));
    EXPECT_EQ(providers_built, 3);
}

// The owner's hand edit did not load: a save from the service (a received configuration, a rotated
// credential) keeps that file apart, byte for byte and owner-only, before it replaces it, and the
// log says where. A file that loads is never kept apart.
struct EditedFileCase {
    bool received_config;  // else a rotated credential
    bool broken;           // the hand edit does not load
};

class RemoteSaveOverEditedFile : public RemoteCommandsTest, public ::testing::WithParamInterface<EditedFileCase> {};

TEST_P(RemoteSaveOverEditedFile, keeps_a_file_that_did_not_load_apart_and_never_one_that_loads) {
    const EditedFileCase c = GetParam();
    std::string text = testing::read_file(path);
    const std::string line = "display_name = \"";
    ASSERT_NE(text.find(line), std::string::npos);
    text.insert(text.find(line), c.broken ? "poll_seconds = \"often\"\n" : "# by hand\n");
    dir.write("config.toml", text);
    fs::last_write_time(path, fs::file_time_type::clock::now() + 1h);
    app->update(frame_at(start + 1s));  // the hot reload looks at the edited file
    ASSERT_EQ(app->hot_reload().file_error().has_value(), c.broken);

    testing::LogCapture log;
    if (c.received_config) {
        AppConfig pushed = live;
        pushed.ticker_text = "from the service";
        json reply = json::object();
        reply["config"] = {{"revision", 9}, {"value", *write_app_config_json(pushed)}};
        service.script(sync_path, {{200, reply.dump()}});
        sync_at(start + 1s);
        ASSERT_EQ(app->config().ticker_text, "from the service");
    } else {
        service.script(sync_path, {{200, reply_with_commands({{"rot", "rotate_credentials"}}).dump()}});
        service.script(rotate_path, {{200, json{{"board_token", token40}}.dump()}});
        sync_at(start + 1s);
        run_until(start + 1s, [&] { return !queued().empty(); });
        ASSERT_TRUE(queued().at(0).success) << queued().at(0).result;
        EXPECT_EQ(load_config(path)->remote_management.board_token, token40);
    }
    EXPECT_FALSE(app->hot_reload().file_error().has_value());
    bool kept_logged = false;
    for (const auto& event : log.events("merovan::config")) {
        kept_logged = kept_logged || event.message == "configuration " + path.string() + " did not load; kept it as " +
                                                          did_not_load_path(path).string() +
                                                          " before the save replaced it";
        EXPECT_EQ(event.message.find("first-token"), std::string::npos) << event.message;
        EXPECT_EQ(event.message.find(token40), std::string::npos) << event.message;
    }
    EXPECT_EQ(kept_logged, c.broken);
    if (c.broken) {
        EXPECT_EQ(testing::read_file(did_not_load_path(path)), text);
        struct stat info {};
        ASSERT_EQ(::stat(did_not_load_path(path).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777u, 0600u);
    } else {
        EXPECT_FALSE(fs::exists(did_not_load_path(path)));
    }
}

INSTANTIATE_TEST_SUITE_P(Savers, RemoteSaveOverEditedFile,
                         ::testing::Values(EditedFileCase{true, true}, EditedFileCase{false, true},
                                           EditedFileCase{true, false}, EditedFileCase{false, false}),
                         [](const ::testing::TestParamInfo<EditedFileCase>& param_info) {
                             return std::string(param_info.param.received_config ? "received_config"
                                                                                 : "rotated_credential") +
                                    (param_info.param.broken ? "_over_a_broken_file" : "_over_a_good_file");
                         });

TEST_F(RemoteCommandsTest, a_received_configuration_that_cannot_be_saved_becomes_the_held_rejection) {
    testing::LogCapture log;
    AppConfig pushed;
    pushed.ticker_text = "never shown";
    json reply = reply_with_commands({{"c", "enter_test_mode"}});
    reply["config"] = {{"revision", 21}, {"value", *write_app_config_json(pushed)}};
    service.script(sync_path, {{200, reply.dump()}, {200, "{}"}});
    dir.write(".config.toml.tmp/in-the-way", "a folder where the temporary file goes");

    sync_at(start);
    EXPECT_EQ(app->config(), live);
    EXPECT_EQ(app->clock().test_mode().test_day_offset, 1);  // the commands still run
    ASSERT_TRUE(app->remote().client().rejection_reason());
    const std::string reason = *app->remote().client().rejection_reason();
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(queued().size(), 1u);  // the command's result only
    bool warned = false;
    for (const auto& event : log.events("merovan::app"))
        warned = warned || event.message == "failed to save remote configuration: " + reason;
    EXPECT_TRUE(warned);

    sync_at(start + 1s);
    const json body = json::parse(service.requests(sync_path).at(1).body);
    EXPECT_EQ(body["rejected_revision"], 21);
    EXPECT_EQ(body["rejection_reason"], reason);
}

TEST_F(RemoteCommandsTest, a_rotated_credential_is_saved_before_it_is_reported_and_used_from_then_on) {
    service.script(sync_path, {{200, reply_with_commands({{"rot", "rotate_credentials"}}).dump()}, {200, "{}"}});
    service.script(rotate_path, {{200, json{{"board_token", token40}}.dump()}});
    sync_at(start);
    run_until(start, [&] { return !queued().empty(); });
    EXPECT_EQ(
        queued(),
        (std::vector<CommandResult>{{"rot", true, "Replacement credential persisted; previous credentials revoked"}}));
    EXPECT_EQ(app->config().remote_management.board_token, token40);
    // A later mistake in the file falls back to a copy that holds the new credential, not the revoked one.
    EXPECT_EQ(testing::read_file(last_good_path(path)), testing::read_file(path));
    EXPECT_EQ(load_config(path)->remote_management.board_token, token40);
    EXPECT_EQ(service.requests(rotate_path).at(0).header("Authorization"), "Bearer first-token");
    EXPECT_EQ(app->owner_center().state().saved.remote_management.board_token, token40);

    settle(start);
    ASSERT_EQ(service.requests(sync_path).size(), 2u);
    EXPECT_EQ(service.requests(sync_path).at(1).header("Authorization"), "Bearer " + token40);
    const int before = providers_built;
    for (int i = 2; i <= 4; ++i) app->update(frame_at(start + i * 1s));
    EXPECT_EQ(providers_built, before);  // no hot reload of the board's own write
}

// A rotation that ends while the owner is editing: the edits stay, and the editor holds the new
// credential, so SAVE & APPLY cannot write the revoked one back.
TEST_F(RemoteCommandsTest, a_credential_rotated_while_the_owner_center_is_open_reaches_its_working_copy) {
    service.script(sync_path, {{200, reply_with_commands({{"rot", "rotate_credentials"}}).dump()}});
    service.script(rotate_path, {{200, json{{"board_token", token40}}.dump()}});
    sync_at(start);
    app->owner_center().handle_menu(true, false, app->config());
    OwnerCenterState& editor = app->owner_center().state();
    editor.working.ticker_text = "being edited";
    run_until(start, [&] { return !queued().empty(); });
    ASSERT_EQ(queued().size(), 1u);
    EXPECT_TRUE(queued()[0].success);
    EXPECT_TRUE(app->owner_center().is_open());
    EXPECT_EQ(editor.working.ticker_text, "being edited");
    EXPECT_EQ(editor.working.remote_management.board_token, token40);
    EXPECT_EQ(editor.saved.remote_management.board_token, token40);
}

TEST_F(RemoteCommandsTest, a_credential_of_39_bytes_is_refused_and_the_old_one_stays) {
    service.script(sync_path, {{200, reply_with_commands({{"rot", "rotate_credentials"}}).dump()}});
    service.script(rotate_path, {{200, json{{"board_token", std::string(39, 'n')}}.dump()}});
    sync_at(start);
    run_until(start, [&] { return !queued().empty(); });
    EXPECT_EQ(queued(), (std::vector<CommandResult>{{"rot", false, "credential rotation returned an invalid token"}}));
    EXPECT_EQ(app->config().remote_management.board_token, "first-token");
    EXPECT_EQ(load_config(path)->remote_management.board_token, "first-token");
}

// A credential longer than an HTTP server takes in one header line would lock the board out once
// saved: it is refused like a short one, and the board goes on with the credential it has.
TEST_F(RemoteCommandsTest, a_credential_of_one_mebibyte_is_refused_and_the_old_one_stays) {
    service.script(sync_path, {{200, reply_with_commands({{"rot", "rotate_credentials"}}).dump()}, {200, "{}"}});
    service.script(rotate_path, {{200, json{{"board_token", std::string(1024 * 1024, 'n')}}.dump()}});
    sync_at(start);
    run_until(start, [&] { return !queued().empty(); });
    EXPECT_EQ(queued(), (std::vector<CommandResult>{
                            {"rot", false, "credential rotation returned an invalid token (longer than 4096 bytes)"}}));
    EXPECT_EQ(app->config().remote_management.board_token, "first-token");
    EXPECT_FALSE(app->remote().credential_unsaved());
    EXPECT_EQ(load_config(path)->remote_management.board_token, "first-token");
    settle(start);
    ASSERT_EQ(service.requests(sync_path).size(), 2u);
    EXPECT_EQ(service.requests(sync_path).at(1).header("Authorization"), "Bearer first-token");
}

// What the service sent is what a later mistake in the file falls back to.
TEST_F(RemoteCommandsTest, a_typo_after_a_received_configuration_falls_back_to_what_was_received) {
    AppConfig pushed;
    pushed.onboarding_completed = true;
    pushed.ticker_text = "from the service";
    json reply = json::object();
    reply["config"] = {{"revision", 8}, {"value", *write_app_config_json(pushed)}};
    service.script(sync_path, {{200, reply.dump()}});
    sync_at(start);
    const AppConfig received = app->config();
    ASSERT_EQ(received.ticker_text, "from the service");

    std::string text = testing::read_file(path);
    const std::string line = "ticker_text = \"from the service\"";
    ASSERT_NE(text.find(line), std::string::npos);
    text.replace(text.find(line), line.size(), "ticker_text = from the service");
    dir.write("config.toml", text);
    fs::last_write_time(path, fs::file_time_type::clock::now() + 1h);
    const int before = providers_built;
    for (int i = 1; i <= 2; ++i) app->update(frame_at(start + i * 1s));
    EXPECT_EQ(providers_built, before + 1);  // the last-known-good copy applied
    EXPECT_EQ(app->config(), received);
}

// The service revoked the old credential when it issued the new one: a save that fails must not
// leave the board with the revoked one.
TEST_F(RemoteCommandsTest, a_rotated_credential_whose_save_fails_stays_live_and_is_saved_later) {
    service.script(sync_path, {{200, reply_with_commands({{"rot", "rotate_credentials"}}).dump()}, {200, "{}"}});
    service.script(rotate_path, {{200, json{{"board_token", token40}}.dump()}});
    dir.write(".config.toml.tmp/in-the-way", "a folder where the temporary file goes");
    sync_at(start);
    run_until(start, [&] { return !queued().empty(); });
    ASSERT_EQ(queued().size(), 1u);
    EXPECT_FALSE(queued()[0].success);
    EXPECT_TRUE(queued()[0].result.starts_with("failed to persist replacement credential: ")) << queued()[0].result;
    EXPECT_EQ(app->config().remote_management.board_token, token40);
    EXPECT_TRUE(app->remote().credential_unsaved());
    EXPECT_EQ(load_config(path)->remote_management.board_token, "first-token");

    settle(start);
    ASSERT_EQ(service.requests(sync_path).size(), 2u);
    EXPECT_EQ(service.requests(sync_path).at(1).header("Authorization"), "Bearer " + token40);

    fs::remove_all(dir / ".config.toml.tmp");
    app->update(frame_at(start + 29s));
    EXPECT_TRUE(app->remote().credential_unsaved());  // tried again 30 s after the failure
    app->update(frame_at(start + 30s));
    EXPECT_FALSE(app->remote().credential_unsaved());
    EXPECT_EQ(load_config(path)->remote_management.board_token, token40);
}

TEST_F(RemoteCommandsTest, a_screenshot_is_captured_uploaded_and_reported_once) {
    service.script(sync_path, {{200, reply_with_commands({{"shot", "capture_screenshot"}}).dump()},
                               {200, reply_with_commands({{"shot", "capture_screenshot"}}).dump()}});
    service.reply_with(sync_path, [](const httplib::Request&) { return ScriptedReply{200, "{}"}; });
    service.script(upload_path, {{200, R"({"id": "img-9"})", "application/json", 300ms}});
    sync_at(start);
    EXPECT_EQ(app->take_screenshot_requests(), std::vector<std::string>{"shot"});
    EXPECT_TRUE(app->take_screenshot_requests().empty());

    FrameInput captured = frame_at(start);
    const auto pixels = std::make_shared<const std::vector<std::uint8_t>>(4 * 3 * 4, 255);
    captured.screenshots = {{"other", {4, 3, pixels}}, {"shot", {4, 3, pixels}}};
    app->update(captured);
    sync_at(start + 30s);  // the service repeats the command while its upload runs: ignored
    EXPECT_TRUE(app->take_screenshot_requests().empty());
    run_until(start + 30s, [&] { return !queued().empty(); });
    EXPECT_EQ(queued(), (std::vector<CommandResult>{{"shot", true, "Screenshot uploaded: img-9"}}));
    EXPECT_TRUE(app->remote().pending_screenshot_ids().empty());

    settle(start + 30s);
    EXPECT_EQ(service.requests(upload_path).size(), 1u);
    EXPECT_EQ(service.requests(upload_path).at(0).target, "/api/v2/device/screenshots?command_id=shot");
    int delivered = 0;
    for (const auto& sync : service.requests(sync_path)) delivered += static_cast<int>(results_of(sync).size());
    EXPECT_EQ(delivered, 1);
}

TEST_F(RemoteCommandsTest, a_screenshot_that_never_arrives_fails_after_60_seconds) {
    service.script(sync_path, {{200, reply_with_commands({{"shot", "capture_screenshot"}}).dump()}});
    sync_at(start);
    app->update(frame_at(start + 59s));
    EXPECT_TRUE(queued().empty());
    app->update(frame_at(start + 60s));
    EXPECT_EQ(queued(), (std::vector<CommandResult>{{"shot", false, "Screenshot was not captured within 60 seconds"}}));
    EXPECT_TRUE(app->take_screenshot_requests().empty());
    EXPECT_TRUE(app->remote().pending_screenshot_ids().empty());
}

// The Owner Center can show the credentials: a frame that draws it is never sent to the service.
// While it is open no exchange starts either; the first frame after it closes starts one.
TEST_F(RemoteCommandsTest, no_screenshot_is_taken_and_no_exchange_starts_while_the_owner_center_is_open) {
    service.script(sync_path, {{200, reply_with_commands({{"shot", "capture_screenshot"}}).dump()}});
    service.reply_with(sync_path, [](const httplib::Request&) { return ScriptedReply{200, "{}"}; });
    RemoteTransport transport;
    transport.request_timeout = 5s;
    transport.ca_file = testing::loopback_certificate();
    RemoteCommands remote(transport);  // driven on its own, with the fixture's board as its board
    const auto run_until_answered = [&](std::size_t syncs) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        do {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "timed out waiting";
            remote.update(app->config(), app->config_path(), frame_at(start), false);
            std::this_thread::sleep_for(1ms);
        } while (service.requests(sync_path).size() < syncs || remote.client().exchange_running());
    };

    remote.update(app->config(), app->config_path(), frame_at(start), true);
    EXPECT_FALSE(remote.client().exchange_running());
    run_until_answered(1);
    EXPECT_EQ(remote.pending_screenshot_ids(), std::vector<std::string>{"shot"});
    EXPECT_TRUE(remote.take_capture_requests(true).empty());  // this frame showed the Owner Center
    EXPECT_TRUE(remote.pending_screenshot_ids().empty());
    EXPECT_EQ(remote.client().pending_results(),
              (std::vector<CommandResult>{{"shot", false, std::string(screenshot_refused_text)}}));

    run_until_answered(2);  // the result makes the next exchange due at once
    EXPECT_TRUE(remote.client().pending_results().empty());
    EXPECT_EQ(results_of(service.requests(sync_path).at(1)),
              json::parse(R"([{"id": "shot", "result": "Screenshot not taken while the Owner Center is open",
                              "success": false}])"));
    EXPECT_TRUE(service.requests(upload_path).empty());
}

// Every result the service received, by command id, over all device syncs so far.
std::map<std::string, std::vector<json>> delivered_results(const FakeRemoteService& service) {
    std::map<std::string, std::vector<json>> by_id;
    for (const auto& sync : service.requests(sync_path))
        for (const json& result : results_of(sync)) by_id[result["id"].get<std::string>()].push_back(result);
    return by_id;
}

CapturedFrame test_frame(std::size_t width, std::size_t height) {
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(width * height * 4, 255);
    for (std::size_t i = 0; i < pixels->size(); i += 4) (*pixels)[i] = static_cast<std::uint8_t>(i / 4 % 251);
    return {width, height, std::move(pixels)};
}

std::size_t thread_count() {
    std::size_t threads = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++threads;
    return threads;
}

// A burst of screenshot commands: eight are held and uploaded one at a time, each of its own frame,
// the rest refused at once; every command is answered exactly once. Memory and threads stay within
// one frame's upload whatever the burst (before: one worker and one copy of the frame per command).
TEST_F(RemoteCommandsTest, three_hundred_screenshot_commands_are_all_answered_within_bounded_memory_and_threads) {
    json commands = json::array();
    for (int i = 0; i < 300; ++i)
        commands.push_back({{"id", "s" + std::to_string(i)}, {"command", "capture_screenshot"}});
    service.script(sync_path, {{200, json{{"commands", commands}}.dump()}});
    service.reply_with(sync_path, [](const httplib::Request&) { return ScriptedReply{200, "{}"}; });
    std::mutex uploads_mutex;
    int uploads = 0;
    service.reply_with(upload_path, [&](const httplib::Request&) {
        std::lock_guard lock(uploads_mutex);
        return ScriptedReply{200, json{{"id", "img-" + std::to_string(++uploads)}}.dump(), "application/json", 50ms};
    });
    const CapturedFrame frame = test_frame(1920, 1080);  // 8 MiB of pixels, as a full-HD board
    const std::size_t heap_before = testing::heap_bytes_in_use();
    const std::size_t threads_before = thread_count();
    std::size_t heap_peak = heap_before;
    std::size_t threads_peak = threads_before;
    std::size_t most_pending = 0;

    sync_at(start);
    run_window_until(
        start,
        [&] {
            return app->remote().pending_screenshot_ids().empty() && queued().empty() &&
                   !app->remote().client().exchange_running();
        },
        frame,
        [&] {
            heap_peak = std::max(heap_peak, testing::heap_bytes_in_use());
            threads_peak = std::max(threads_peak, thread_count());
            most_pending = std::max(most_pending, app->remote().pending_screenshot_ids().size());
        });

    const auto results = delivered_results(service);
    int uploaded = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string id = "s" + std::to_string(i);
        SCOPED_TRACE(id);
        ASSERT_EQ(results.count(id), 1u);
        ASSERT_EQ(results.at(id).size(), 1u);  // answered exactly once
        const json& result = results.at(id)[0];
        if (i < 8) {
            EXPECT_EQ(result["success"], true);
            EXPECT_TRUE(result["result"].get<std::string>().starts_with("Screenshot uploaded: img-")) << result;
            ++uploaded;
        } else {
            EXPECT_EQ(result, json({{"id", id},
                                    {"result", "Screenshot not taken: 8 screenshots are already waiting"},
                                    {"success", false}}));
        }
    }
    EXPECT_EQ(uploaded, 8);
    EXPECT_EQ(service.requests(upload_path).size(), 8u);
    EXPECT_EQ(most_pending, 8u);
    // One upload worker and one exchange at a time, beside the test's own threads.
    EXPECT_LE(threads_peak, threads_before + 4);  // a finished worker may still be ending
    // One frame in flight: its straight copy, its PNG and the request body, each at most 8 MiB.
    EXPECT_LT(heap_peak - heap_before, std::size_t{40} << 20);
}

// A service that retires a credential the moment it issues the next one: every request that carries
// an older credential is refused with 401 and counted.
class RetiringService {
public:
    explicit RetiringService(FakeRemoteService& service, std::string first_token) : valid_(std::move(first_token)) {
        service.reply_with(sync_path, [this](const httplib::Request& request) {
            std::lock_guard lock(mutex_);
            if (!accepts(request)) return retired();
            if (sync_replies_.empty()) return ScriptedReply{200, "{}"};
            ScriptedReply reply{200, sync_replies_.front().dump()};
            sync_replies_.pop_front();
            return reply;
        });
        service.reply_with(upload_path, [this](const httplib::Request& request) {
            std::lock_guard lock(mutex_);
            if (!accepts(request)) return retired();
            return ScriptedReply{200, json{{"id", "img-" + std::to_string(++uploads_)}}.dump(), "application/json",
                                 upload_delay_};
        });
        service.reply_with(rotate_path, [this](const httplib::Request& request) {
            std::lock_guard lock(mutex_);
            if (!accepts(request)) return retired();
            valid_ = std::string(40, 'A') + std::to_string(++rotations_);
            return ScriptedReply{200, json{{"board_token", valid_}}.dump(), "application/json", 300ms};
        });
    }

    void add_sync_reply(json reply) {
        std::lock_guard lock(mutex_);
        sync_replies_.push_back(std::move(reply));
    }
    void set_upload_delay(std::chrono::milliseconds delay) {
        std::lock_guard lock(mutex_);
        upload_delay_ = delay;
    }
    int refused() const {
        std::lock_guard lock(mutex_);
        return refused_;
    }
    std::string valid_token() const {
        std::lock_guard lock(mutex_);
        return valid_;
    }

private:
    bool accepts(const httplib::Request& request) const {
        return request.get_header_value("Authorization") == "Bearer " + valid_;
    }
    ScriptedReply retired() {
        ++refused_;
        return {401, R"({"error": "credential retired"})"};
    }

    mutable std::mutex mutex_;
    std::string valid_;
    std::deque<json> sync_replies_;
    std::chrono::milliseconds upload_delay_{0};
    int uploads_ = 0;
    int rotations_ = 0;
    int refused_ = 0;
};

// The screenshot waits for the rotation the same reply asked for, and goes out with the new
// credential (before: its upload carried the credential the service had just retired).
TEST_F(RemoteCommandsTest, a_screenshot_and_a_rotation_in_one_reply_upload_with_the_new_credential) {
    RetiringService retiring(service, "first-token");
    retiring.add_sync_reply(reply_with_commands({{"shot", "capture_screenshot"}, {"rot", "rotate_credentials"}}));
    sync_at(start);
    run_window_until(
        start,
        [&] { return app->remote().pending_screenshot_ids().empty() && app->remote().pending_rotation_ids().empty(); },
        test_frame(64, 48));
    settle(start);

    const std::string new_token = retiring.valid_token();
    EXPECT_EQ(app->config().remote_management.board_token, new_token);
    ASSERT_EQ(service.requests(rotate_path).size(), 1u);
    EXPECT_EQ(service.requests(rotate_path)[0].header("Authorization"), "Bearer first-token");
    ASSERT_EQ(service.requests(upload_path).size(), 1u);
    EXPECT_EQ(service.requests(upload_path)[0].header("Authorization"), "Bearer " + new_token);
    const auto results = delivered_results(service);
    EXPECT_EQ(
        results.at("shot"),
        std::vector<json>{json::parse(R"({"id": "shot", "result": "Screenshot uploaded: img-1", "success": true})")});
    EXPECT_EQ(results.at("rot").at(0)["success"], true);
    EXPECT_EQ(retiring.refused(), 0);
}

// A rotation that arrives while an upload runs waits for it, and no exchange starts while the
// rotation runs: nothing goes out with a credential the service has already retired.
TEST_F(RemoteCommandsTest, a_rotation_waits_for_the_running_upload_and_holds_back_the_exchanges) {
    RetiringService retiring(service, "first-token");
    retiring.set_upload_delay(2s);
    retiring.add_sync_reply(reply_with_commands({{"shot", "capture_screenshot"}}));
    retiring.add_sync_reply(reply_with_commands({{"rot", "rotate_credentials"}, {"test", "enter_test_mode"}}));
    const CapturedFrame frame = test_frame(64, 48);
    sync_at(start);
    run_window_until(
        start, [&] { return service.requests(upload_path).size() == 1; }, frame);
    // The next exchange is due (poll_seconds 30) while the upload is still being answered; it
    // brings the rotation.
    sync_at(start + 30s);
    ASSERT_EQ(app->remote().pending_rotation_ids(), std::deque<std::string>{"rot"});
    EXPECT_TRUE(service.requests(rotate_path).empty());  // the upload runs: the rotation waits
    EXPECT_FALSE(app->remote().pending_screenshot_ids().empty());

    // The result of enter_test_mode makes an exchange due at once, yet none starts until the
    // rotation has reported.
    run_window_until(
        start + 30s, [&] { return app->remote().pending_rotation_ids().empty(); }, frame,
        [&] {
            if (!service.requests(rotate_path).empty() && !app->remote().pending_rotation_ids().empty()) {
                EXPECT_FALSE(app->remote().client().exchange_running());
            }
        });
    settle(start + 30s);
    EXPECT_EQ(service.requests(upload_path)[0].header("Authorization"), "Bearer first-token");
    const std::string new_token = retiring.valid_token();
    EXPECT_EQ(app->config().remote_management.board_token, new_token);
    const auto syncs = service.requests(sync_path);
    EXPECT_EQ(syncs.back().header("Authorization"), "Bearer " + new_token);
    const auto results = delivered_results(service);
    EXPECT_EQ(results.at("shot").at(0)["success"], true);
    EXPECT_EQ(results.at("rot").at(0)["success"], true);
    EXPECT_EQ(results.at("test").at(0)["success"], true);
    EXPECT_EQ(retiring.refused(), 0);
}

// A credential of blanks would be saved and then sent for good by a board no service knows.
TEST_F(RemoteCommandsTest, a_rotated_credential_of_blanks_fails_and_the_working_one_stays_in_use_and_saved) {
    service.script(sync_path, {{200, reply_with_commands({{"rot", "rotate_credentials"}}).dump()}, {200, "{}"}});
    service.script(rotate_path, {{200, json{{"board_token", std::string(40, ' ')}}.dump()}});
    sync_at(start);
    run_until(start, [&] { return !queued().empty(); });
    EXPECT_EQ(
        queued(),
        (std::vector<CommandResult>{{"rot", false,
                                     "credential rotation returned an invalid token (white space or a byte outside "
                                     "printable ASCII)"}}));
    EXPECT_EQ(app->config().remote_management.board_token, "first-token");
    EXPECT_EQ(load_config(path)->remote_management.board_token, "first-token");
    EXPECT_FALSE(app->remote().credential_unsaved());
    settle(start);
    EXPECT_EQ(service.requests(sync_path).back().header("Authorization"), "Bearer first-token");
}

TEST_F(RemoteCommandsTest, a_failed_exchange_is_logged_without_the_credential) {
    testing::LogCapture log;
    service.script(sync_path, {{401, "token first-token was revoked"}});
    sync_at(start);
    std::vector<std::string> warnings;
    for (const auto& event : log.events("merovan::app"))
        if (event.level == log::Level::warn) warnings.push_back(event.message);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("remote management: remote sync failed: HTTP status 401 for ")) << warnings[0];
    EXPECT_TRUE(warnings[0].ends_with(": token *** was revoked")) << warnings[0];
}

}  // namespace
}  // namespace merovan
