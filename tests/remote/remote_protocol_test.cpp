/*
 * Checks the addresses and JSON bodies built for the remote service, the masking of secrets, and
 * how a sent request turns into a reply or an error text. The first tests are plain calls compared
 * with literal strings. The later ones script a reply for a path on a fake service, send a request
 * with a RemoteRequest, a RemoteTransport and a set of texts, then look at the result and at what
 * the service recorded. The texts argument chooses the wording of errors, so a sync failure and a
 * credential rotation failure begin differently.
 */
#include "remote/remote_protocol.hpp"

#include "json/json_writer.hpp"
#include "remote/remote_replies.hpp"
#include "support/fake_remote_service.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using testing::FakeRemoteService;
using testing::ScriptedReply;

TEST(RemoteProtocol, the_base_address_drops_surrounding_white_space_then_every_trailing_slash) {
    struct Case {
        std::string service_url;
        std::string base;
    };
    const Case cases[] = {
        {"https://svc.example", "https://svc.example"},
        {"  https://svc.example//\t", "https://svc.example"},
        {"\u00A0https://svc.example/\u3000", "https://svc.example"},  // Unicode white space
        {"https://svc.example/ /", "https://svc.example/ "},          // a blank stops the slashes
        {"https://svc.example/api/", "https://svc.example/api"},
        {"///", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service_url);
        EXPECT_EQ(remote_base_address(c.service_url), c.base);
    }
}

TEST(RemoteProtocol, endpoints_append_their_paths_and_ids_verbatim) {
    const std::string base = "https://svc.example";
    // The largest 64-bit revision must appear with all its digits, so it may not pass through a
    // signed or floating type. The version and platform are literals here and in the sync body
    // below, so a change of version has to update both.
    EXPECT_EQ(legacy_poll_url(base, 18446744073709551615u),
              "https://svc.example/api/fleet/board/config?revision=18446744073709551615&app_version=0.7.2"
              "&platform=windows");
    EXPECT_EQ(device_sync_url(base), "https://svc.example/api/v2/device/sync");
    // Protocols 0 and 1 share the legacy path and 2 upwards takes the v2 path; 255 is the largest
    // value the parameter type holds.
    for (const std::uint8_t protocol : {std::uint8_t{0}, std::uint8_t{1}})
        EXPECT_EQ(pairing_url(base, protocol), base + "/api/fleet/pair/start");
    for (const std::uint8_t protocol : {std::uint8_t{2}, std::uint8_t{255}})
        EXPECT_EQ(pairing_url(base, protocol), base + "/api/v2/pair/start");
    EXPECT_EQ(screenshot_upload_url(base, "a&b c"), base + "/api/v2/device/screenshots?command_id=a&b c");
    EXPECT_EQ(credential_rotation_url(base, "r/1?x"), base + "/api/v2/device/credentials/rotate?command_id=r/1?x");
    EXPECT_EQ(pairing_url("", 1), "/api/fleet/pair/start");
}

TEST(RemoteProtocol, a_sync_body_is_compact_with_every_member_in_sorted_order) {
    V2SyncRequest request;
    request.applied_revision = 7;
    // The members are given out of order on purpose of the check: the text below must have "alpha"
    // before "zeta", so sorting reaches into nested objects too.
    request.bootstrap_config = nlohmann::json{{"zeta", 1}, {"alpha", nullptr}};
    request.health = current_sync_health();
    // Only object members are sorted. The results are an array and must keep their order, c2
    // before c1.
    request.command_results = {{"c2", true, "Display data reloaded"}, {"c1", false, "Unknown command rejected"}};
    const auto body = write_json_text(request_json(request));
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, R"({"applied_revision":7,"bootstrap_config":{"alpha":null,"zeta":1},"command_results":[)"
                     R"({"id":"c2","result":"Display data reloaded","success":true},)"
                     R"({"id":"c1","result":"Unknown command rejected","success":false}],)"
                     R"("health":{"app_version":"0.7.2","last_error":"","platform":"windows","uptime_seconds":0},)"
                     R"("rejected_revision":null,"rejection_reason":""})");

    // The same request is changed rather than rebuilt. A set revision turns from null into a
    // number, an emptied list is written as [] and a null configuration stays present as null, so
    // no member drops out of the body.
    request.rejected_revision = 9;
    request.rejection_reason = "remote configuration rejected: x";
    request.command_results.clear();
    request.bootstrap_config = nullptr;
    const auto held = nlohmann::json::parse(*write_json_text(request_json(request)));
    EXPECT_EQ(held["rejected_revision"], 9);
    EXPECT_EQ(held["rejection_reason"], "remote configuration rejected: x");
    EXPECT_EQ(held["command_results"], nlohmann::json::array());
    EXPECT_TRUE(held["bootstrap_config"].is_null());
}

TEST(RemoteProtocol, a_pairing_body_lists_its_five_members_in_sorted_order) {
    // An empty board id and a null configuration are still written, as "" and null.
    PairingRequest request{"", "Main merovan", "0.7.2", "windows", nullptr};
    EXPECT_EQ(
        *write_json_text(request_json(request)),
        R"({"app_version":"0.7.2","board_id":"","config":null,"display_name":"Main merovan","platform":"windows"})");
}

TEST(RemoteProtocol, a_secret_is_masked_wherever_it_stands) {
    EXPECT_EQ(mask_secret("HTTP status 401 for x: bad token tok-1, tok-1!", "tok-1"),
              "HTTP status 401 for x: bad token ***, ***!");
    EXPECT_EQ(mask_secret("nothing to hide", ""), "nothing to hide");
    // Matches do not overlap: "aaaa" holds "aa" twice, and two masks of three asterisks make six.
    // The empty secret above needs its own rule, since an empty string matches at every position.
    EXPECT_EQ(mask_secret("aaaa", "aa"), "******");
}

// [SECTION] Requests against a service

class RemoteRequestTest : public ::testing::Test {
protected:
    void SetUp() override { service.start(); }

    RemoteRequest get(const std::string& path) {
        RemoteRequest request;
        request.url = service.base_url() + path;
        // Shorter than the 600 ms delays scripted below, so those replies run into the time-out.
        request.timeout = 400ms;
        return request;
    }

    FakeRemoteService service;
};

TEST_F(RemoteRequestTest, failures_take_the_prefix_of_their_kind) {
    struct Case {
        std::string name;
        ScriptedReply reply;
        std::string prefix;
    };
    // The prefix tells how far the exchange got. A bad status wins over a readable body, a late or
    // oversized reply counts as a failed request, and a body that breaks off after one of its 1000
    // announced bytes counts as an invalid response. The announced 4194305 bytes are one over 4
    // MiB, and none of them need to arrive for the refusal.
    const Case cases[] = {
        {"status 500 with a valid-looking body",
         {500, R"({"board_token": "x"})"},
         "remote sync failed: HTTP status 500 for "},
        {"status 401", {401, ""}, "remote sync failed: HTTP status 401 for "},
        {"no reply within the time-out", {200, "{}", "application/json", 600ms}, "remote sync failed: request to "},
        {"a body announced beyond the cap",
         {200, "", "application/json", 0ms, (std::size_t{4} << 20) + 1},
         "remote sync failed: request to "},
        {"a body that stops coming",
         {200, "{", "application/json", 0ms, 1000, 600ms},
         "invalid remote sync response: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.script("/x", {c.reply});
        const auto reply = send_remote_request(get("/x"), {}, device_sync_texts);
        ASSERT_FALSE(reply);
        // Only the start is compared, because the text goes on with details such as the address,
        // which depends on the running service.
        EXPECT_EQ(reply.error().substr(0, c.prefix.size()), c.prefix) << reply.error();
    }
}

TEST_F(RemoteRequestTest, a_redirect_is_not_followed_but_read_as_the_reply) {
    service.script("/moved", {{302, "", "text/plain"}});
    service.script("/elsewhere", {{200, "{}"}});
    // A 302 is handed back as a reply, unlike the 401 and 500 above. Its empty body then fails in
    // the JSON reader, which is where the caller gets its error.
    const auto reply = send_remote_request(get("/moved"), {}, legacy_poll_texts);
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(reply->status, 302);
    EXPECT_TRUE(service.requests("/elsewhere").empty());
    EXPECT_EQ(read_remote_reply<RemoteConfigResponse>(reply->body, legacy_poll_texts).error(),
              "invalid remote response: Failed to read JSON: EOF while parsing a value at line 1 column 0");
}

TEST_F(RemoteRequestTest, a_token_holding_a_line_break_is_refused_before_anything_is_sent) {
    RemoteRequest request = get("/x");
    // A line break ends an HTTP header, so the rest of this token would stand as a header of its
    // own. The request is refused while it is being built, and the empty request list below
    // confirms that nothing went out.
    request.headers = {bearer_authorization("tok\r\nX-Injected: 1")};
    const auto reply = send_remote_request(request, {}, credential_rotation_texts);
    ASSERT_FALSE(reply);
    EXPECT_TRUE(reply.error().starts_with("credential rotation failed: invalid request to ")) << reply.error();
    EXPECT_EQ(reply.error().find("tok"), std::string::npos);  // the token itself is not quoted
    EXPECT_TRUE(service.requests().empty());
}

TEST(RemoteProtocolTls, a_request_reaches_a_service_with_a_self_signed_certificate_it_was_told_to_trust) {
    FakeRemoteService service(testing::loopback_certificate(), testing::loopback_private_key());
    // Two replies are scripted because the same request is sent twice, first without and then with
    // trust in the certificate.
    service.script("/api/v2/device/sync", {{200, "{}"}, {200, "{}"}});
    service.start();
    RemoteRequest request;
    request.post = true;
    request.url = device_sync_url(service.base_url());
    request.content_type = "application/json";
    request.timeout = 5s;

    const auto untrusted = send_remote_request(request, {}, device_sync_texts);
    ASSERT_FALSE(untrusted);
    EXPECT_TRUE(untrusted.error().starts_with("remote sync failed: request to ")) << untrusted.error();

    RemoteTransport trusting;
    // A self-signed certificate is its own issuer, so the service's certificate doubles as the
    // authority file. This is the only difference from the attempt above.
    trusting.ca_file = testing::loopback_certificate();
    const auto reply = send_remote_request(request, trusting, device_sync_texts);
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(reply->body, "{}");
}

}  // namespace
}  // namespace merovan
