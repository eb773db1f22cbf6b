/*
 * Checks how reply bodies from the remote service become typed records, and the exact message when
 * they do not. Bodies go through read_reply_json by way of two helpers, one that expects a record
 * and one that expects an error, so most tests are a body beside its result. Records may come as
 * objects or as arrays in field order, unknown members are skipped, and a fault gives an error
 * instead of a partly filled record. Expected columns count from 1, so changing a body by a single
 * character usually moves the number in its message.
 */
#include "remote/remote_replies.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using nlohmann::json;

// Returns the record, or records a test failure and returns a default-made one so that the caller
// can go on with its other checks. Reply must therefore be default-constructible.
template <class Reply>
Reply read_ok(std::string_view body) {
    auto reply = read_reply_json<Reply>(body);
    // The error is asked for only when there is one, as reading it from a successful result is not
    // allowed.
    EXPECT_TRUE(reply.has_value()) << body << "\n" << (reply ? "" : reply.error());
    return reply ? std::move(*reply) : Reply{};
}

// Returns the error text. An unexpected success gives an empty string, which also fails the
// caller's comparison because the expected messages are not empty.
template <class Reply>
std::string read_failure(std::string_view body) {
    auto reply = read_reply_json<Reply>(body);
    EXPECT_FALSE(reply.has_value()) << body;
    return reply ? std::string() : reply.error();
}

// [SECTION] The device sync reply

TEST(RemoteReplies, a_sync_reply_may_leave_out_its_configuration_and_its_commands) {
    // Missing, null and empty lead to the same result for a configuration or a command list left
    // out here. White space is accepted before, inside and after the object.
    for (std::string_view body : {"{}", R"({"config": null})", R"({"commands": []})", " \r\n\t{ }\n"}) {
        SCOPED_TRACE(body);
        const auto reply = read_ok<V2SyncResponse>(body);
        EXPECT_FALSE(reply.config.has_value());
        EXPECT_TRUE(reply.commands.empty());
    }
}

TEST(RemoteReplies, a_sync_reply_gives_its_configuration_and_commands_in_order) {
    // Covers several rules in one body: members in any order, a command as an object or as an [id,
    // command] array, and skipped members such as "params". "Config" is skipped as well, since
    // names match by exact case, and so does not count as a second "config".
    const auto reply = read_ok<V2SyncResponse>(R"({
        "commands": [{"id": "c1", "command": "capture_screenshot", "params": {"scale": [1, {"x": null}]}},
                     ["c2", "rotate_credentials"]],
        "config": {"value": {"ui": {"language": "english", "language": "hebrew"}}, "revision": 18446744073709551615},
        "Config": "unknown members are skipped whatever they hold", "extra": [[[{}]]]
    })");
    ASSERT_TRUE(reply.config.has_value());
    EXPECT_EQ(reply.config->revision, 18446744073709551615u);
    // Inside a value of any JSON the last of a repeated member is kept.
    EXPECT_EQ(reply.config->value, json::parse(R"({"ui": {"language": "hebrew"}})"));
    EXPECT_EQ(reply.commands, (std::vector<RemoteCommand>{{"c1", "capture_screenshot"}, {"c2", "rotate_credentials"}}));
}

TEST(RemoteReplies, a_configuration_value_of_any_json_passes_the_reply) {
    // A null value is not a missing configuration: {"revision": 3, "value": null} still gives a
    // configuration, whose value is null, whereas "config": null gives none.
    for (std::string_view value : {"null", "\"text\"", "5", "[]"}) {
        SCOPED_TRACE(value);
        const auto reply =
            read_ok<V2SyncResponse>(R"({"config": {"revision": 3, "value": )" + std::string(value) + "}}");
        ASSERT_TRUE(reply.config.has_value());
        EXPECT_EQ(reply.config->value, json::parse(value));
    }
}

TEST(RemoteReplies, the_array_form_of_a_sync_reply_needs_its_configuration_element) {
    EXPECT_FALSE(read_ok<V2SyncResponse>("[null]").config.has_value());
    // Elements are taken in field order at each level: [7, {}] is the configuration with revision
    // 7 and an empty value, and the second element is the list of commands. In [null] above that
    // list is left out, which is allowed, while an empty array is refused among the faults below.
    const auto reply = read_ok<V2SyncResponse>(R"([[7, {}], [["c", "reload_display"]]])");
    ASSERT_TRUE(reply.config.has_value());
    EXPECT_EQ(reply.config->revision, 7u);
    EXPECT_EQ(reply.commands.size(), 1u);
}

// [SECTION] Command names

TEST(RemoteReplies, a_command_name_reads_as_its_kind_only_when_it_matches_byte_for_byte) {
    using K = RemoteCommandKind;
    // The names are views, so the entry with an embedded zero byte needs its length of 13 spelled
    // out; built from the pointer alone, the view would end at 12 characters and equal the real
    // command.
    const struct {
        std::string_view name;
        RemoteCommandKind kind;
    } cases[] = {
        {"capture_screenshot", K::capture_screenshot},
        {"rotate_credentials", K::rotate_credentials},
        {"restart_app", K::restart_app},
        {"refresh_data", K::refresh_data},
        {"reload_display", K::reload_display},
        {"enter_test_mode", K::enter_test_mode},
        {"exit_test_mode", K::exit_test_mode},
        // Letter case counts and nothing is trimmed or folded.
        {"Refresh_Data", K::unknown},
        {"REFRESH_DATA", K::unknown},
        {"refresh_data ", K::unknown},
        {" refresh_data", K::unknown},
        {"refresh_data\n", K::unknown},
        {"refresh-data", K::unknown},
        {"refresh_dat", K::unknown},
        {std::string_view("refresh_data\0", 13), K::unknown},
        {"", K::unknown},
        {"unknown", K::unknown},  // the enumeration's own word is no command
        {"format_disk", K::unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(read_command_kind(c.name), c.kind);
        // The record's kind() must agree with the free function for the same name.
        EXPECT_EQ((RemoteCommand{"id", std::string(c.name)}.kind()), c.kind);
    }
}

TEST(RemoteReplies, a_command_read_from_a_reply_keeps_its_name_as_sent_and_gives_its_kind) {
    // An unrecognised command does not refuse the reply. It stays in the list with its name as
    // sent, and only its kind says that it is unknown.
    const auto reply = read_ok<V2SyncResponse>(
        R"({"commands": [{"id": "a", "command": "enter_test_mode"}, {"id": "b", "command": "Enter_Test_Mode"}]})");
    ASSERT_EQ(reply.commands.size(), 2u);
    EXPECT_EQ(reply.commands[0].kind(), RemoteCommandKind::enter_test_mode);
    EXPECT_EQ(reply.commands[1].command, "Enter_Test_Mode");
    EXPECT_EQ(reply.commands[1].kind(), RemoteCommandKind::unknown);
}

// [SECTION] Faults: each message ends with the line and column where the reader stopped

TEST(RemoteReplies, refuses_a_faulty_body_with_the_readers_message_and_position) {
    // The column is that of the last character the reader took in. For a repeated "config" it is
    // 25, the closing quote of the second name, before its value is looked at; for a missing
    // "revision" it is 23, the brace that closes the inner object. A revision of 2^64 no longer
    // fits an unsigned 64-bit integer and is reported as a floating point number. A line break
    // restarts the column, as the last case shows.
    const struct {
        std::string_view body;
        std::string_view message;
    } cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"{} []", "trailing characters at line 1 column 4"},
        {R"({"commands": null})", "invalid type: null, expected a sequence at line 1 column 17"},
        {R"({"config": null, "config": null})", "duplicate field `config` at line 1 column 25"},
        {R"("sync")", "invalid type: string \"sync\", expected struct V2SyncResponse at line 1 column 6"},
        {"[]", "invalid length 0, expected struct V2SyncResponse with 2 elements at line 1 column 2"},
        {"[null, [], 3]", "invalid length 3, expected fewer elements in array at line 1 column 13"},
        {R"({"config": {"value": 1}})", "missing field `revision` at line 1 column 23"},
        {R"({"config": {"revision": -1, "value": 1}})",
         "invalid value: integer `-1`, expected u64 at line 1 column 26"},
        {R"({"config": {"revision": 2.0, "value": 1}})",
         "invalid type: floating point `2.0`, expected u64 at line 1 column 27"},
        {R"({"config": {"revision": "2", "value": 1}})",
         "invalid type: string \"2\", expected u64 at line 1 column 27"},
        {R"({"config": {"revision": 18446744073709551616, "value": 1}})",
         "invalid type: floating point `18446744073709552000.0`, expected u64 at line 1 column 44"},
        {R"({"commands": [{"id": 1, "command": "x"}])",
         "invalid type: integer `1`, expected a string at line 1 column 22"},
        {R"({"commands": [{"id": "1"}]})", "missing field `command` at line 1 column 25"},
        {R"({"commands": [3]})", "invalid type: integer `3`, expected struct RemoteCommand at line 1 column 15"},
        {"{\"commands\": [],\n \"config\": {\"revision\": 1,\n \"value\": }}", "expected value at line 3 column 11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(read_failure<V2SyncResponse>(c.body), "Failed to read JSON: " + std::string(c.message));
    }
}

TEST(RemoteReplies, a_reply_that_fails_anywhere_gives_nothing) {
    // The first command is well formed; the fault in the configuration after it refuses the whole reply.
    EXPECT_EQ(read_failure<V2SyncResponse>(R"({"commands": [["a", "restart_app"]], "config": 5})"),
              "Failed to read JSON: invalid type: integer `5`, expected struct V2RemoteConfig at line 1 column 48");
}

// [SECTION] The other replies

TEST(RemoteReplies, a_legacy_poll_reply_needs_both_members) {
    const auto reply = read_ok<RemoteConfigResponse>(R"({"revision": 4, "config": {"fullscreen": false}})");
    EXPECT_EQ(reply.revision, 4u);
    EXPECT_EQ(reply.config, json::parse(R"({"fullscreen": false})"));
    EXPECT_EQ(read_failure<RemoteConfigResponse>(R"({"revision": 4})"),
              "Failed to read JSON: missing field `config` at line 1 column 15");
    // In the array form too both elements are required, unlike the sync reply, whose trailing
    // command list may be left out.
    EXPECT_EQ(read_failure<RemoteConfigResponse>("[4]"),
              "Failed to read JSON: invalid length 1, expected struct RemoteConfigResponse with 2 elements at line 1 "
              "column 3");
}

TEST(RemoteReplies, a_pairing_reply_takes_the_device_names_of_its_id_and_token) {
    // One expected record serves both spellings: device_id and device_token fill the same fields
    // as board_id and board_token.
    const PairingResult expected{"b-1", "secret", "123456", "2026-12-17T10:00:00Z"};
    EXPECT_EQ(read_ok<PairingResult>(R"({"device_id": "b-1", "device_token": "secret", "pairing_code": "123456",
                                        "expires_at": "2026-12-17T10:00:00Z"})"),
              expected);
    EXPECT_EQ(read_ok<PairingResult>(R"({"board_id": "b-1", "board_token": "secret", "pairing_code": "123456",
                                        "expires_at": "2026-12-17T10:00:00Z"})"),
              expected);
    // Both names lead to one field, so using them together is a repeat. The message gives the
    // field's own name, board_id, although the second name sent was device_id.
    EXPECT_EQ(read_failure<PairingResult>(R"({"board_id": "a", "device_id": "b"})"),
              "Failed to read JSON: duplicate field `board_id` at line 1 column 29");
    // "Board_id" differs in case and is skipped as unknown, which leaves the id missing when the
    // object closes at column 75.
    EXPECT_EQ(
        read_failure<PairingResult>(R"({"Board_id": "a", "board_token": "t", "pairing_code": "", "expires_at": ""})"),
        "Failed to read JSON: missing field `board_id` at line 1 column 75");
}

TEST(RemoteReplies, single_field_replies_name_their_length_in_the_singular) {
    EXPECT_EQ(read_ok<ScreenshotUploadResponse>(R"(["shot-9"])").id, "shot-9");
    EXPECT_EQ(
        read_failure<ScreenshotUploadResponse>("[]"),
        "Failed to read JSON: invalid length 0, expected struct ScreenshotUploadResponse with 1 element at line 1 "
        "column 2");
    // Surplus elements are refused, not ignored, unlike surplus members of an object.
    EXPECT_EQ(read_failure<CredentialRotationResponse>(R"(["a", "b"])"),
              "Failed to read JSON: invalid length 2, expected fewer elements in array at line 1 column 10");
    EXPECT_EQ(read_failure<CredentialRotationResponse>("null"),
              "Failed to read JSON: invalid type: null, expected struct CredentialRotationResponse at line 1 column 4");
}

// [SECTION] Limits

TEST(RemoteReplies, replies_are_capped_before_they_are_read) {
    // 4 MiB for a screenshot id, 64 MiB for a reply that carries a configuration.
    const std::string over_small_cap = R"({"id": "x"})" + std::string((std::size_t{4} << 20) - 10, ' ');
    EXPECT_EQ(read_failure<ScreenshotUploadResponse>(over_small_cap),
              "Failed to read JSON: JSON text of 4194305 bytes is over the limit of 4194304 bytes");
    // Over 8 MiB in all, which the small cap would refuse, so this shows that the cap depends on
    // the reply type.
    EXPECT_TRUE(read_reply_json<V2SyncResponse>(R"({"commands": []})" + std::string(std::size_t{8} << 20, ' ')));
    // Two bytes for the braces and 67108863 blanks make 67108865, one over the large cap.
    const std::string over_large_cap = "{}" + std::string((std::size_t{64} << 20) - 1, ' ');
    EXPECT_EQ(read_failure<V2SyncResponse>(over_large_cap),
              "Failed to read JSON: JSON text of 67108865 bytes is over the limit of 67108864 bytes");
}

TEST(RemoteReplies, a_reply_nested_100000_deep_is_refused_wherever_the_nesting_sits) {
    // The brackets are never closed. The reader has to stop long before the end, or the message
    // would be about the end of the text.
    const std::string deep(100'000, '[');
    // Column 140 is the 128th bracket after 12 leading characters and column 163 the 127th after
    // 36. With one and two objects already open, both are level 129, so 128 levels are accepted.
    // In the record cases the third bracket stands where a revision belongs, and column 29 is
    // where a command's id belongs.
    const struct {
        std::string body;
        std::string_view message;  // the start of it
    } cases[] = {
        // Read whole: a skipped member's value and a value of any JSON.
        {R"({"unknown": )" + deep, "recursion limit exceeded at line 1 column 140"},
        {R"({"config": {"revision": 1, "value": )" + deep, "recursion limit exceeded at line 1 column 163"},
        // Read as records: the first element that is not what its field takes ends the reading.
        {deep, "invalid type: sequence, expected u64 at line 1 column 3"},
        {R"({"commands": [["id", "x"], )" + deep, "invalid type: sequence, expected a string at line 1 column 29"},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters so that a failure does not print 100000 brackets.
        SCOPED_TRACE(c.body.substr(0, 40));
        EXPECT_EQ(read_failure<V2SyncResponse>(c.body), "Failed to read JSON: " + std::string(c.message));
    }
}

}  // namespace
}  // namespace merovan
