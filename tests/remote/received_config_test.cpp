/*
 * Follows a pushed configuration through two steps: decoding its JSON into an AppConfig, then
 * deciding whose connection settings survive. Decoding covers reading, migration and validation,
 * and the prefix of a failure text tells whether the reader or the rules refused.
 * keep_remote_credentials then compares the received section with the live one, edits the received
 * one in place, and returns a reason if it turns down an offered switch.
 */
#include "remote/received_config.hpp"

#include "config/config_validation.hpp"
#include "remote/config_json_writer.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace merovan {
namespace {

using nlohmann::json;

// The writer's result is dereferenced without a check, so pass a configuration it can write. One
// that breaks validation rules still qualifies, as the latitude of 91 below shows.
json config_json(const AppConfig& config) { return *write_app_config_json(config); }

TEST(DecodeRemoteConfig, a_valid_configuration_comes_back_with_its_revision) {
    AppConfig sent;
    sent.ticker_text = "from the service";
    sent.ui.language = DisplayLanguage::english;
    const auto decoded = decode_remote_config(config_json(sent), 41);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->revision, 41u);
    EXPECT_EQ(decoded->config, sent);
}

TEST(DecodeRemoteConfig, objects_and_arrays_may_mix_and_left_out_keys_take_their_defaults) {
    // AppConfig as an array of its first three fields, ui as an object.
    const auto decoded = decode_remote_config(json::parse(R"([2, true, "Shul board"])"), 1);
    ASSERT_TRUE(decoded) << decoded.error();
    // Array elements are matched by position: the third lands in window_title, so the order of
    // AppConfig's fields is part of the accepted format.
    EXPECT_EQ(decoded->config.window_title, "Shul board");
    EXPECT_EQ(decoded->config.ui, UiConfig{});
}

// The 3 passed in is the service's revision and is unrelated to config_revision inside the value,
// which decoding raises from 0 to 2.
TEST(DecodeRemoteConfig, a_configuration_of_an_earlier_release_is_migrated) {
    AppConfig old;
    old.config_revision = 0;
    const auto decoded = decode_remote_config(config_json(old), 3);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->config.config_revision, 2u);
}

TEST(DecodeRemoteConfig, failures_name_the_reader_or_every_rule_broken) {
    AppConfig two_faults;
    two_faults.location.latitude = 91;
    two_faults.remote_management.enabled = true;  // its own remote section counts, although it is replaced later
    two_faults.remote_management.poll_seconds = 5;
    std::string joined = "remote configuration rejected: ";
    const auto messages = validate_config(two_faults);
    // The two messages are indexed next, and their order in the joined text is the order
    // validate_config returns them in.
    ASSERT_EQ(messages.size(), 2u);
    joined += messages[0] + "; " + messages[1];

    struct Case {
        std::string name;
        json value;
        std::string expected;
    };
    // The first three values never become an AppConfig, so the reader names the type it met. The
    // last one reads well and fails the rules, hence the other prefix.
    const Case cases[] = {
        {"null", nullptr, "remote configuration is invalid: invalid type: null, expected struct AppConfig"},
        {"a text", "config",
         "remote configuration is invalid: invalid type: string \"config\", expected struct AppConfig"},
        {"a number", 5, "remote configuration is invalid: invalid type: integer `5`, expected struct AppConfig"},
        {"two rules broken", config_json(two_faults), joined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = decode_remote_config(c.value, 9);
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.error(), c.expected);
    }
}

// [SECTION] The board's own connection settings

RemoteManagementConfig section(std::uint8_t protocol, std::string service_url, std::string token) {
    RemoteManagementConfig r;
    r.enabled = true;
    r.service_url = std::move(service_url);
    r.display_name = "Lobby";
    r.board_id = "board-1";
    r.board_token = std::move(token);
    // Differs from both 0 and 57, the two values expected later, so a revision left untouched is
    // noticed.
    r.applied_revision = 3;
    r.poll_seconds = 60;
    r.protocol_version = protocol;
    return r;
}

TEST(KeepRemoteCredentials, only_the_switch_to_device_sync_keeps_the_received_section) {
    const std::string token40(40, 'k');
    struct Case {
        std::string name;
        RemoteManagementConfig live;
        RemoteManagementConfig received;
        bool received_kept;
        // When received_kept is false, an empty value here means that no switch was offered at
        // all, which is not reported; a text means one was offered and turned down.
        std::optional<std::string> refused = std::nullopt;  // why an offered switch was refused
    };
    auto received = [&](auto change) {
        RemoteManagementConfig r = section(2, "https://svc.example/", token40);
        r.board_id = "board-9";
        r.display_name = "From the service";
        change(r);
        return r;
    };
    // The leading blank here and the trailing slash in the received address must not count as a
    // difference, or the first case would look like a move to another service.
    const RemoteManagementConfig live1 = section(1, " https://svc.example", "old-token");
    // Lengths are tried on both sides of a limit: 40 and 4096 bytes pass for the token, 39 and
    // 4097 do not. The padded address differs from the live one only by slashes, so its length is
    // what refuses it. A live protocol of 0 is not a starting point for the switch, although 1 is.
    const Case cases[] = {
        {"the switch, with an extra trailing slash", live1, received([](auto&) {}), true},
        {"a 39-byte token", live1, received([](auto& r) { r.board_token.pop_back(); }), false,
         "credential (shorter than 40 bytes)"},
        {"a 4096-byte token", live1, received([](auto& r) { r.board_token.assign(4096, 'k'); }), true},
        {"a 4097-byte token", live1, received([](auto& r) { r.board_token.assign(4097, 'k'); }), false,
         "credential (longer than 4096 bytes)"},
        // Every other value of the section the board would keep is bounded like the credential.
        {"a 128-byte board id", live1, received([](auto& r) { r.board_id.assign(128, 'b'); }), true},
        {"a board id of one mebibyte", live1, received([](auto& r) { r.board_id.assign(1024 * 1024, 'b'); }), false,
         "board id (longer than 128 bytes)"},
        {"a board id holding CR LF", live1, received([](auto& r) { r.board_id = "board\r\n9"; }), false,
         "board id (white space or a byte outside printable ASCII)"},
        {"a display name of 257 bytes", live1, received([](auto& r) { r.display_name.assign(257, 'n'); }), false,
         "display name (longer than 256 bytes)"},
        {"a Hebrew display name", live1, received([](auto& r) { r.display_name = "בית הכנסת"; }), true},
        {"a display name holding a line break", live1, received([](auto& r) { r.display_name = "Lobby\nX"; }), false,
         "display name (a control character or a byte that is not UTF-8)"},
        {"an address padded to one mebibyte", live1,
         received([](auto& r) { r.service_url = "https://svc.example" + std::string(1024 * 1024, '/'); }), false,
         "service address (longer than 2048 bytes)"},
        {"another address", live1, received([](auto& r) { r.service_url = "https://other.example"; }), false},
        {"received switched off", live1, received([](auto& r) { r.enabled = false; }), false},
        {"a blank board id", live1, received([](auto& r) { r.board_id = " \t"; }), false},
        {"received protocol 3", live1, received([](auto& r) { r.protocol_version = 3; }), false},
        {"live protocol 2", section(2, "https://svc.example", "old-token"), received([](auto&) {}), false},
        {"live protocol 0", section(0, "https://svc.example", "old-token"), received([](auto&) {}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteManagementConfig kept = c.received;
        EXPECT_EQ(keep_remote_credentials(c.live, kept, 57), c.refused);
        RemoteManagementConfig expected = c.received_kept ? c.received : c.live;
        // A kept live section takes the revision passed in, 57; a kept received section starts
        // again at 0.
        expected.applied_revision = c.received_kept ? 0 : 57;
        EXPECT_EQ(kept, expected);
    }
}

}  // namespace
}  // namespace merovan
