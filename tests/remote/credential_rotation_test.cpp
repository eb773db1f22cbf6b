/*
 * Runs spawn_credential_rotation against a fake HTTP service and checks the request it sends and
 * the token or error text it returns. SetUp starts the service and points the configuration at it.
 * A test then scripts the reply for the rotate path, calls rotate(), which waits for the outcome,
 * and may read the recorded request afterwards.
 */
#include "remote/credential_rotation.hpp"

#include "support/fake_remote_service.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using testing::FakeRemoteService;
using testing::ScriptedReply;

constexpr const char* rotate_path = "/api/v2/device/credentials/rotate";

// Building the reply with dump() escapes quotes, backslashes and line breaks, so the client
// decodes exactly the token given here.
std::string token_reply(const std::string& token) { return nlohmann::json{{"board_token", token}}.dump(); }

class CredentialRotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.start();
        // The blanks and extra slashes must be gone before the path is appended; the request
        // target checked below starts with a single slash.
        config.remote_management.service_url = "  " + service.base_url() + "///";
        config.remote_management.board_token = "old-token";
        transport.request_timeout = 2s;
    }

    // Blocks until the outcome arrives. If the channel closes without a message, value() throws
    // and the test fails.
    CommandWorkerMessage rotate(const std::string& id) {
        return spawn_credential_rotation(config, id, transport).receive_blocking().message.value();
    }

    FakeRemoteService service;
    AppConfig config;
    RemoteTransport transport;
};

TEST_F(CredentialRotationTest, a_new_credential_of_40_printable_bytes_is_the_success_text_unchanged) {
    // This text is also the start of the two longer refusals, so the cases compare the whole error
    // and not a prefix.
    const std::string too_short = "credential rotation returned an invalid token";
    const std::string unprintable =
        "credential rotation returned an invalid token (white space or a byte outside printable ASCII)";
    const std::string too_long = "credential rotation returned an invalid token (longer than 4096 bytes)";
    struct Case {
        std::string name;
        std::string token;
        std::string refusal;  // empty: accepted
    };
    // Lengths are tested on both sides of the bounds: 39 and 40, 4096 and 4097. Tokens are not
    // trimmed first: 40 blanks are refused for their bytes, not as too short. The 20 two-byte
    // letters make 40 bytes in UTF-8, so they meet the minimum and fail on the byte check.
    const Case cases[] = {
        {"40 bytes", std::string(40, 'n'), ""},
        {"every printable ASCII character", "!\"#$%&'()*+,-./0123456789:;<=>?@AZ[\\]^_`az{|}~", ""},
        {"39 bytes", std::string(39, 'n'), too_short},
        {"4096 bytes", std::string(4096, 'n'), ""},
        // Every later request would carry it in a header line longer than servers take.
        {"4097 bytes", std::string(4097, 'n'), too_long},
        {"1 MiB", std::string(1024 * 1024, 'n'), too_long},
        {"empty", "", too_short},
        {"40 blanks", std::string(40, ' '), unprintable},
        {"a blank inside", std::string(20, 'n') + " " + std::string(20, 'n'), unprintable},
        {"a tab at the end", std::string(40, 'n') + "\t", unprintable},
        {"a line break inside", std::string(20, 'n') + "\r\n" + std::string(20, 'n'), unprintable},
        {"DEL", std::string(40, 'n') + "\x7F", unprintable},
        {"20 two-byte letters",
         "\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05D6\u05D7\u05D8\u05D9"
         "\u05DA\u05DB\u05DC\u05DD\u05DE\u05DF\u05E0\u05E1\u05E2\u05E3",
         unprintable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.script(rotate_path, {{200, token_reply(c.token)}});
        const CommandWorkerMessage message = rotate("r-1");
        if (c.refusal.empty()) {
            ASSERT_TRUE(message) << message.error();
            EXPECT_EQ(*message, c.token);
        } else {
            ASSERT_FALSE(message);
            EXPECT_EQ(message.error(), c.refusal);
        }
    }
    // The first recorded request stands for the whole series, since the configuration and the
    // command id are the same in each pass.
    const auto request = service.requests(rotate_path).at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/api/v2/device/credentials/rotate?command_id=r-1");
    EXPECT_EQ(request.header("Authorization"), "Bearer old-token");
    EXPECT_FALSE(request.has_header("Content-Type"));
    EXPECT_EQ(request.body, "");
}

TEST_F(CredentialRotationTest, failures_carry_their_prefixes) {
    struct Case {
        std::string name;
        ScriptedReply reply;
        std::string expected_start;
    };
    // Expected texts stop where the address or the position in the JSON would follow. The number 4
    // is refused, not converted to "4".
    const Case cases[] = {
        {"status 401", {401, R"({"error": "revoked"})"}, "credential rotation failed: HTTP status 401 for "},
        {"a token that is a number",
         {200, R"({"board_token": 4})"},
         "invalid credential rotation response: Failed to read JSON: invalid type: integer `4`, expected a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.script(rotate_path, {c.reply});
        const CommandWorkerMessage message = rotate("r");
        ASSERT_FALSE(message);
        EXPECT_TRUE(message.error().starts_with(c.expected_start)) << message.error();
    }
}

TEST_F(CredentialRotationTest, an_empty_token_is_still_sent_as_a_bearer) {
    // The new token has 64 bytes, within the accepted range, so the rotation succeeds and the
    // header alone is in question.
    service.script(rotate_path, {{200, token_reply(std::string(64, 'z'))}});
    config.remote_management.board_token.clear();
    ASSERT_TRUE(rotate("r"));
    EXPECT_EQ(service.requests(rotate_path).at(0).header("Authorization"),
              "Bearer");  // "Bearer ", its blank trimmed by the test server
}

}  // namespace
}  // namespace merovan
