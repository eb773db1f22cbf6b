/*
 * Runs start_pairing against a fake HTTP service and checks the address chosen, the request body,
 * the credential header, the checks on the answer and the log. start_pairing takes the edited
 * configuration, the address of the saved service and a transport, and gives back a receiver,
 * which wait_for() turns into a result or an error. Replies are scripted before the call, and
 * recorded requests and log events are read after the outcome has arrived. The saved address
 * matters because it decides whether the stored credential may be sent.
 */
#include "remote/pairing.hpp"

#include "remote/config_json_writer.hpp"
#include "support/fake_remote_service.hpp"
#include "support/log_capture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::FakeRemoteService;
using testing::ScriptedReply;

constexpr const char* v1_path = "/api/fleet/pair/start";
constexpr const char* v2_path = "/api/v2/pair/start";
// A credential the board keeps: 40 to 4096 bytes of printable ASCII without blanks.
const std::string token_1 = "t-1-" + std::string(40, 'k');
// Built from token_1 during static initialisation, which follows the order of definition within a
// source file, so token_1 has to stay above it. The expiry is free text and is passed on unparsed.
const std::string paired_reply = R"({"board_id": "b-1", "board_token": ")" + token_1 +
                                 R"(", "pairing_code": "482-113", "expires_at": "in ten minutes"})";

RemoteTransport quick_transport() {
    RemoteTransport transport;
    transport.request_timeout = 2s;
    return transport;
}

// Takes over the receiver and waits. A channel closed without a message is recorded as a failure
// and returned as the error "closed", so callers never dereference an empty optional.
PairingMessage wait_for(OneShotReceiver<PairingMessage> receiver) {
    OneShotPoll<PairingMessage> poll = receiver.receive_blocking();
    EXPECT_EQ(poll.status, OneShotStatus::message);
    return poll.message ? std::move(*poll.message) : std::unexpected(std::string("closed"));
}

class PairingTest : public ::testing::Test {
protected:
    void SetUp() override { service.start(); }

    // Needs a started service, since it reads the base URL. The blank and the two slashes around
    // the address imitate untidy input, which pairing has to clean before use. An empty token
    // means that none is stored.
    AppConfig working(std::uint8_t protocol, std::string token = {}) const {
        AppConfig config;
        config.remote_management.service_url = " " + service.base_url() + "//";
        config.remote_management.protocol_version = protocol;
        config.remote_management.board_token = std::move(token);
        config.remote_management.display_name = "Lobby screen";
        return config;
    }

    FakeRemoteService service;
};

TEST_F(PairingTest, protocols_below_2_use_the_legacy_address_and_the_rest_the_v2_address) {
    // The values sit on both sides of the switch at 2 and at the ends of the 8-bit range: 0 and 1
    // take the old path, 2 and 255 the new one.
    const std::pair<std::uint8_t, const char*> cases[] = {{0, v1_path}, {1, v1_path}, {2, v2_path}, {255, v2_path}};
    for (const auto& [protocol, path] : cases) {
        // Converted to int because a std::uint8_t would be printed as a character.
        SCOPED_TRACE(int(protocol));
        service.script(path, {{200, paired_reply}});
        const AppConfig config = working(protocol);
        const PairingMessage message =
            wait_for(start_pairing(config, config.remote_management.service_url, quick_transport()));
        ASSERT_TRUE(message) << message.error();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(*message, (PairingResult{"b-1", token_1, "482-113", "in ten minutes"}));
    }
    // Two protocols per path, one request each: a request sent to the wrong path or sent twice
    // would change these counts.
    EXPECT_EQ(service.requests(v1_path).size(), 2u);
    EXPECT_EQ(service.requests(v2_path).size(), 2u);
}

TEST_F(PairingTest, the_request_carries_the_edited_configuration_and_the_token_only_when_one_is_stored) {
    // One reply for each of the two calls below, first with a stored token and then without.
    service.script(v2_path, {{200, paired_reply}, {200, paired_reply}});
    AppConfig edited = working(2, "stored-token");
    edited.remote_management.board_id = " b-0 ";
    edited.ticker_text = "not saved yet";
    // The saved address is the plain base URL while the edited one has a blank and slashes around
    // it. The token is still sent, so the comparison ignores that difference.
    ASSERT_TRUE(wait_for(start_pairing(edited, service.base_url(), quick_transport())));
    ASSERT_TRUE(wait_for(start_pairing(working(2), service.base_url(), quick_transport())));

    const auto requests = service.requests(v2_path);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer stored-token");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    const json body = json::parse(requests[0].body);
    // The board id goes out with its blanks, unlike the service address, which is trimmed.
    EXPECT_EQ(body["board_id"], " b-0 ");
    EXPECT_EQ(body["display_name"], "Lobby screen");
    // The version is a literal, so this line has to change together with the version the
    // application reports.
    EXPECT_EQ(body["app_version"], "0.7.2");
    EXPECT_EQ(body["platform"], "windows");
    // The body must hold the edited configuration just as the writer gives it, including the
    // ticker text that has not been saved.
    EXPECT_EQ(body["config"], *write_app_config_json(edited));
    EXPECT_FALSE(requests[1].has_header("Authorization"));  // an empty stored token
}

// The stored credential belongs to the saved service: a request to an address the owner has just
// typed in carries no credential at all.
TEST_F(PairingTest, no_credential_goes_to_an_address_other_than_the_saved_service) {
    service.script(v1_path, {{200, paired_reply}});
    const AppConfig edited = working(1, "stored-token");
    // The request goes to the edited address, here the fake service; the saved address is just
    // compared with it and is never contacted.
    ASSERT_TRUE(wait_for(start_pairing(edited, "https://saved.example", quick_transport())));
    const auto request = service.requests(v1_path).at(0);
    EXPECT_FALSE(request.has_header("Authorization"));
    const json body = json::parse(request.body);
    // The member stays in the configuration with an empty text; it is not left out.
    EXPECT_EQ(body["config"]["remote_management"]["board_token"], "");
    // Searching the raw body also covers members that the checks above do not name.
    EXPECT_EQ(request.body.find("stored-token"), std::string::npos);
}

TEST_F(PairingTest, failures_carry_their_prefixes) {
    struct Case {
        std::string name;
        ScriptedReply reply;
        std::string expected_start;
    };
    // In the first case the body is a complete, valid answer, which shows that the status is
    // judged before the body is read. The second expected text ends before the column number,
    // which depends on the length of the reply.
    const Case cases[] = {
        {"status 500 with a valid-looking body", {500, paired_reply}, "pairing request failed: HTTP status 500 for "},
        {"no pairing code",
         {200, R"({"board_id": "b", "board_token": ")" + token_1 + R"(", "expires_at": "x"})"},
         "invalid pairing response: Failed to read JSON: missing field `pairing_code` at line 1 column "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.script(v2_path, {c.reply});
        const PairingMessage message = wait_for(start_pairing(working(2), "", quick_transport()));
        ASSERT_FALSE(message);
        EXPECT_TRUE(message.error().starts_with(c.expected_start)) << message.error();
    }
}

// A plain TEST without the fixture, as no service is needed. The path in the error is the legacy
// one because the default protocol version is below 2.
TEST(Pairing, an_empty_service_address_fails_without_a_request) {
    AppConfig config;
    config.remote_management.service_url = "";
    OneShotReceiver<PairingMessage> receiver = start_pairing(config, "");
    const PairingMessage message = receiver.receive_blocking().message.value();
    ASSERT_FALSE(message);
    EXPECT_EQ(message.error(),
              "pairing request failed: invalid request to /api/fleet/pair/start: "
              "the address is not an http or https address");
}

// A pairing answer's credential passes the checks of a rotated one: one the board could not send in
// a header line (or one too short to be a credential) is refused, and says why.
TEST_F(PairingTest, an_answer_whose_credential_the_board_cannot_use_is_refused_with_the_reason) {
    struct Case {
        std::string name;
        std::string token;
        std::string reason;
    };
    // The second and third tokens have 45 and 41 bytes, long enough to pass the minimum, so their
    // bytes are the sole ground for refusal.
    const Case cases[] = {
        {"one mebibyte", std::string(1024 * 1024, 'k'), "longer than 4096 bytes"},
        {"a CR LF inside", std::string(30, 'k') + "\r\nX-Injected: 1", "white space or a byte outside printable ASCII"},
        {"a blank inside", std::string(20, 'k') + " " + std::string(20, 'k'),
         "white space or a byte outside printable ASCII"},
        {"39 bytes", std::string(39, 'k'), "shorter than 40 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Serialising through json turns CR and LF into escapes, so the reply is valid JSON and
        // the client meets the raw bytes only after decoding.
        json reply = {{"board_id", "b-1"}, {"board_token", c.token}, {"pairing_code", "1"}, {"expires_at", "2"}};
        service.script(v2_path, {{200, reply.dump()}});
        const PairingMessage message = wait_for(start_pairing(working(2), "", quick_transport()));
        ASSERT_FALSE(message);
        EXPECT_EQ(message.error(),
                  "invalid pairing response: the service sent a credential this board cannot use (" + c.reason + ")");
    }
    // The bounds themselves are credentials.
    for (const std::size_t size : {std::size_t{40}, std::size_t{4096}}) {
        SCOPED_TRACE(size);
        json reply = {
            {"board_id", "b-1"}, {"board_token", std::string(size, 'k')}, {"pairing_code", "1"}, {"expires_at", "2"}};
        service.script(v2_path, {{200, reply.dump()}});
        const PairingMessage message = wait_for(start_pairing(working(2), "", quick_transport()));
        ASSERT_TRUE(message) << message.error();
        // The length shows that a credential at either bound is neither cut nor padded.
        EXPECT_EQ(message->board_token.size(), size);
    }
}

// Every value of a pairing answer is bounded like the credential: an id of a mebibyte would grow
// config.toml and every sync body past what services take, and an id with a CR LF would be stored and
// shown as it came. The first value that fails is named; nothing of the answer is kept.
TEST_F(PairingTest, an_answer_with_any_value_the_board_cannot_keep_is_refused_and_named) {
    struct Case {
        std::string name;
        json answer;
        std::string refused;  // after "invalid pairing response: the service sent a "
    };
    // The credential is a good one in every answer, so a refusal can come only from the value that
    // the case spoils.
    const auto answer = [](std::string id, std::string code, std::string expiry) {
        return json{{"board_id", std::move(id)}, {"board_token", token_1}, {"pairing_code", std::move(code)},
                    {"expires_at", std::move(expiry)}};
    };
    // The limits are 128 bytes for the board id and 64 for the pairing code. The expiry has a
    // milder rule than the id: blanks are allowed, as in "in ten minutes" above, but control
    // characters are not, hence the different reason text.
    const Case cases[] = {
        {"a board id of one mebibyte", answer(std::string(1024 * 1024, 'b'), "1", "2"),
         "board id this board cannot use (longer than 128 bytes)"},
        {"a board id holding CR LF", answer("b-1\r\nX-Injected: 1", "1", "2"),
         "board id this board cannot use (white space or a byte outside printable ASCII)"},
        {"no board id", answer("", "1", "2"), "board id this board cannot use (empty)"},
        {"a pairing code of one mebibyte", answer("b-1", std::string(1024 * 1024, '7'), "2"),
         "pairing code this board cannot use (longer than 64 bytes)"},
        {"an expiry time holding a line break", answer("b-1", "1", "soon\nX"),
         "expiry time this board cannot use (a control character or a byte outside printable ASCII)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.script(v2_path, {{200, c.answer.dump()}});
        // Created anew in each pass and before the call, so the count below covers this one
        // attempt.
        testing::LogCapture capture;
        const PairingMessage message = wait_for(start_pairing(working(2), "", quick_transport()));
        ASSERT_FALSE(message);
        EXPECT_EQ(message.error(), "invalid pairing response: the service sent a " + c.refused);
        // One WARN with the reason, which never quotes the value.
        const auto logged = capture.events("merovan::app");
        // The events are read right after the outcome arrives, so the log entry has to be written
        // before the result is sent.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].level, log::Level::warn);
        // The log shows the cleaned address, without the blank and slashes that working() adds,
        // and the same reason the caller receives.
        EXPECT_EQ(logged[0].message, "pairing with " + service.base_url() + " failed: " + message.error());
    }
    // The bounds themselves are kept.
    service.script(v2_path, {{200, answer(std::string(128, 'b'), std::string(64, '7'), std::string(64, 'x')).dump()}});
    const PairingMessage at_bounds = wait_for(start_pairing(working(2), "", quick_transport()));
    ASSERT_TRUE(at_bounds) << at_bounds.error();
    EXPECT_EQ(at_bounds->board_id, std::string(128, 'b'));
}

// Pairing leaves a trace in the log: the service and the board id when it succeeds (never the
// credential or the code the owner types), the reason when it fails (the stored credential masked,
// should the service quote it back).
TEST_F(PairingTest, the_outcome_is_logged_without_the_credential) {
    const std::string stored = "stored-" + std::string(40, 's');
    // One capture spans both attempts, so the events come in call order: the success first, then
    // the failure.
    testing::LogCapture capture;
    service.script(v2_path, {{200, paired_reply}});
    ASSERT_TRUE(wait_for(start_pairing(working(2, stored), service.base_url(), quick_transport())));
    // The service repeats the stored credential in its error body, the one way it could reach the
    // failure text and the log.
    service.script(v2_path, {{500, "token " + stored + " is not known"}});
    ASSERT_FALSE(wait_for(start_pairing(working(2, stored), service.base_url(), quick_transport())));

    const auto logged = capture.events("merovan::app");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].level, log::Level::info);
    EXPECT_EQ(logged[0].message,
              "paired with " + service.base_url() + " as board b-1; the owner's SAVE & APPLY keeps it");
    EXPECT_EQ(logged[1].level, log::Level::warn);
    // Only the start is compared, as the rest holds the status, the address and whatever is kept
    // of the service's reply.
    EXPECT_TRUE(logged[1].message.starts_with("pairing with " + service.base_url() + " failed: pairing request failed: "))
        << logged[1].message;
    // Both events are searched for all three secrets: the new credential, the stored one and the
    // pairing code. A leak of the new token in the success line fails here as surely as an
    // unmasked old one in the failure line.
    for (const auto& event : logged) {
        EXPECT_EQ(event.message.find(token_1), std::string::npos) << event.message;
        EXPECT_EQ(event.message.find(stored), std::string::npos) << event.message;
        EXPECT_EQ(event.message.find("482-113"), std::string::npos) << event.message;
    }
}

}  // namespace
}  // namespace merovan
