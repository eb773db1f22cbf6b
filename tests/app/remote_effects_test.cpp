// RemoteCommands on its own, without a board: a reply from the remote-management service in (a
// scripted HTTPS service on 127.0.0.1), what the board must do out (RemoteEffects). The test plays
// the board: it hands in its live configuration and takes into it what the effects say.

#include "app/remote_commands.hpp"
#include "config/config_file.hpp"
#include "remote/config_json_writer.hpp"
#include "support/fake_remote_service.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using SteadyTime = std::chrono::steady_clock::time_point;

constexpr const char* sync_path = "/api/v2/device/sync";
constexpr const char* rotate_path = "/api/v2/device/credentials/rotate";
const SteadyTime start = SteadyTime{} + 1000h;
const std::string token40(40, 'n');

FrameInput frame_at(SteadyTime monotonic) {
    FrameInput input;
    input.monotonic = monotonic;
    return input;
}

json reply_with_commands(const std::vector<std::string>& names) {
    json list = json::array();
    for (std::size_t i = 0; i < names.size(); ++i) list.push_back({{"id", std::to_string(i)}, {"command", names[i]}});
    return {{"commands", list}};
}

class RemoteEffectsTest : public ::testing::Test {
protected:
    RemoteEffectsTest() : service(testing::loopback_certificate(), testing::loopback_private_key()) {}

    void SetUp() override {
        service.start();
        live.remote_management.enabled = true;
        live.remote_management.service_url = service.base_url();
        live.remote_management.board_id = "board-3";
        live.remote_management.board_token = "first-token";
        live.remote_management.protocol_version = 2;
        ASSERT_TRUE(save_config(live, path));
        remote.emplace(transport());
    }

    // The exchange a last frame started is answered before the service goes away.
    void TearDown() override {
        if (!remote) return;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (remote->client().exchange_running() && std::chrono::steady_clock::now() < deadline) {
            remote->update(live, path, frame_at(start), false);
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_FALSE(remote->client().exchange_running());
    }

    RemoteTransport transport() const {
        RemoteTransport transport;
        transport.request_timeout = 5s;
        transport.upload_timeout = 5s;
        transport.ca_file = testing::loopback_certificate();
        return transport;
    }

    // Runs frames at `now` until the exchange they start has been answered and taken; the effects of
    // the frame that took it (every other frame's are empty).
    RemoteEffects sync(SteadyTime now) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        for (;;) {
            EXPECT_LT(std::chrono::steady_clock::now(), deadline) << "timed out waiting";
            if (std::chrono::steady_clock::now() >= deadline) return {};
            const bool running = remote->client().exchange_running();
            RemoteEffects effects = remote->update(live, path, frame_at(now), false);
            if (running && !remote->client().exchange_running()) return effects;
            EXPECT_EQ(effects, RemoteEffects{});
            std::this_thread::sleep_for(1ms);
        }
    }

    // Runs frames at `now` until one asks something of the board; its effects.
    RemoteEffects run_until_effects(SteadyTime now) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        for (;;) {
            EXPECT_LT(std::chrono::steady_clock::now(), deadline) << "timed out waiting";
            if (std::chrono::steady_clock::now() >= deadline) return {};
            RemoteEffects effects = remote->update(live, path, frame_at(now), false);
            if (effects != RemoteEffects{}) return effects;
            std::this_thread::sleep_for(1ms);
        }
    }

    testing::TempDir dir;
    fs::path path = dir / "config.toml";
    testing::FakeRemoteService service;
    AppConfig live;
    std::optional<RemoteCommands> remote;  // the board's live configuration is `live`, its file `path`
};

TEST_F(RemoteEffectsTest, each_command_asks_the_board_for_its_effect_only) {
    struct Case {
        std::vector<std::string> commands;
        std::uint32_t reapplications = 0;
        bool clear_time_override = false;
        std::optional<std::int32_t> test_day_offset;
    };
    const Case cases[] = {
        {{"enter_test_mode"}, 0, false, 1},
        {{"exit_test_mode"}, 0, true, 0},
        {{"exit_test_mode", "enter_test_mode"}, 0, true, 1},  // the override stays cleared
        {{"enter_test_mode", "exit_test_mode"}, 0, true, 0},
        {{"refresh_data"}, 1, false, std::nullopt},
        {{"refresh_data", "reload_display", "refresh_data"}, 3, false, std::nullopt},  // applied once each
        {{"restart_app"}, 0, false, std::nullopt},
        {{"Refresh_Data", "refresh_data ", "format_disk"}, 0, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(json(c.commands).dump());
        service.script(sync_path, {{200, reply_with_commands(c.commands).dump()}});
        remote.emplace(transport());
        RemoteEffects expected;
        expected.reapplications = c.reapplications;
        expected.clear_time_override = c.clear_time_override;
        expected.test_day_offset = c.test_day_offset;
        EXPECT_EQ(sync(start), expected);
        EXPECT_EQ(remote->client().pending_results().size(), c.commands.size());  // one result per command
    }
}

TEST_F(RemoteEffectsTest, a_received_configuration_comes_out_saved_with_the_boards_own_credentials) {
    AppConfig pushed;
    pushed.ticker_text = "from the service";
    pushed.remote_management.board_token = "the service's idea of the token";
    json reply = reply_with_commands({"refresh_data"});
    reply["config"] = {{"revision", 7}, {"value", *write_app_config_json(pushed)}};
    service.script(sync_path, {{200, reply.dump()}});

    const RemoteEffects effects = sync(start);
    ASSERT_TRUE(effects.saved_config);
    AppConfig expected = pushed;
    expected.remote_management = live.remote_management;
    expected.remote_management.applied_revision = 7;
    EXPECT_EQ(*effects.saved_config, expected);
    EXPECT_EQ(load_config(path).value(), expected);  // saved before it is handed to the board
    EXPECT_EQ(effects.reapplications, 1u);           // the command that came with it applies it again
    EXPECT_FALSE(effects.board_token);
    EXPECT_FALSE(effects.config_written);  // a saved configuration brings its own baseline
}

TEST_F(RemoteEffectsTest, a_received_configuration_that_cannot_be_saved_asks_nothing_of_the_board) {
    AppConfig pushed;
    pushed.ticker_text = "never shown";
    json reply = reply_with_commands({});
    reply["config"] = {{"revision", 21}, {"value", *write_app_config_json(pushed)}};
    service.script(sync_path, {{200, reply.dump()}});
    dir.write(".config.toml.tmp/in-the-way", "a folder where the temporary file goes");

    EXPECT_EQ(sync(start), RemoteEffects{});
    EXPECT_TRUE(remote->client().rejection_reason());
    EXPECT_EQ(load_config(path).value(), live);
}

TEST_F(RemoteEffectsTest, a_rotated_credential_comes_out_as_the_token_to_set_and_the_file_written) {
    service.script(sync_path, {{200, reply_with_commands({"rotate_credentials"}).dump()}});
    service.script(rotate_path, {{200, json{{"board_token", token40}}.dump()}});

    EXPECT_EQ(sync(start), RemoteEffects{});  // the rotation waits for its turn
    RemoteEffects expected;
    expected.board_token = token40;
    expected.config_written = true;
    EXPECT_EQ(run_until_effects(start), expected);
    EXPECT_EQ(load_config(path)->remote_management.board_token, token40);
    EXPECT_FALSE(remote->credential_unsaved());
}

// The service revoked the old credential: the new one is live even when the file keeps the old one,
// and the save is tried again every 30 s while the board still holds it.
TEST_F(RemoteEffectsTest, a_rotated_credential_whose_save_fails_is_live_and_written_on_a_later_frame) {
    service.script(sync_path, {{200, reply_with_commands({"rotate_credentials"}).dump()}});
    service.script(rotate_path, {{200, json{{"board_token", token40}}.dump()}});
    dir.write(".config.toml.tmp/in-the-way", "a folder where the temporary file goes");

    sync(start);
    RemoteEffects unsaved;
    unsaved.board_token = token40;
    ASSERT_EQ(run_until_effects(start), unsaved);
    EXPECT_TRUE(remote->credential_unsaved());
    EXPECT_EQ(load_config(path)->remote_management.board_token, "first-token");
    live.remote_management.board_token = token40;  // as the board applies it

    fs::remove_all(dir / ".config.toml.tmp");
    EXPECT_EQ(remote->update(live, path, frame_at(start + 29s), false), RemoteEffects{});
    RemoteEffects written;
    written.config_written = true;
    EXPECT_EQ(remote->update(live, path, frame_at(start + 30s), false), written);
    EXPECT_EQ(load_config(path)->remote_management.board_token, token40);
    EXPECT_FALSE(remote->credential_unsaved());
}

TEST_F(RemoteEffectsTest, an_unsaved_credential_the_board_no_longer_holds_is_never_written) {
    service.script(sync_path, {{200, reply_with_commands({"rotate_credentials"}).dump()}});
    service.script(rotate_path, {{200, json{{"board_token", token40}}.dump()}});
    dir.write(".config.toml.tmp/in-the-way", "a folder where the temporary file goes");
    sync(start);
    ASSERT_TRUE(run_until_effects(start).board_token);

    // The board did not keep it (another configuration took its place): nothing is saved.
    fs::remove_all(dir / ".config.toml.tmp");
    EXPECT_EQ(remote->update(live, path, frame_at(start + 30s), false), RemoteEffects{});
    EXPECT_FALSE(remote->credential_unsaved());
    EXPECT_EQ(load_config(path)->remote_management.board_token, "first-token");
}

}  // namespace
}  // namespace merovan
