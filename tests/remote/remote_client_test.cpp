/*
 * Runs RemoteClient against a scripted HTTP service on this machine. A tick starts an exchange
 * when one is due, a worker thread carries it out, and a later tick hands over the answer, so
 * tests call tick once and then tick_until_answer. The board's clock is a plain argument that
 * tests move by hand, while the worker runs in real time. Queued results and a held rejection live
 * in the client between exchanges, which is why several tests check the bodies of successive
 * requests.
 */
#include "remote/remote_client.hpp"

#include "config/config_validation.hpp"
#include "remote/config_json_writer.hpp"
#include "support/fake_remote_service.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <thread>
#include <vector>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using SteadyTime = std::chrono::steady_clock::time_point;
using testing::FakeRemoteService;
using testing::ScriptedReply;

// A fixed instant that the tests add to, so intervals of seconds or hours pass without waiting.
const SteadyTime start = SteadyTime{} + 1000h;
constexpr const char* sync_path = "/api/v2/device/sync";
constexpr const char* poll_path = "/api/fleet/board/config";

AppConfig paired_with(const std::string& base_url, std::uint8_t protocol = 2) {
    AppConfig config;
    config.remote_management.enabled = true;
    // The added slash makes the tests cover an address stored with one; the request paths expected
    // below hold no double slash.
    config.remote_management.service_url = base_url + "/";
    config.remote_management.board_id = "board-7";
    config.remote_management.board_token = "token-of-board-7";
    // Comes back as applied_revision in a sync body and as revision=12 in the query of a legacy
    // poll. The poll interval is left at its default, and the tests step the clock to match it.
    config.remote_management.applied_revision = 12;
    config.remote_management.protocol_version = protocol;
    return config;
}

RemoteTransport quick_transport() {
    RemoteTransport transport;
    // Kept well under the 30 seconds tick_until_answer waits, so a request that times out is
    // reported as the client's own failure first.
    transport.request_timeout = 2s;
    return transport;
}

// Ticks at the same instant of the board's clock until the running exchange answers; the worker
// runs on its own thread in real time.
SyncTick tick_until_answer(RemoteClient& client, const AppConfig& live, SteadyTime now) {
    // An exchange must already be running, otherwise the loop is skipped and the failure below is
    // recorded. The limit is measured on the real clock because now stands still.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (client.exchange_running() && std::chrono::steady_clock::now() < deadline) {
        SyncTick tick = client.tick(live, now);
        // A SyncTick has three states: empty when there is nothing to report, set with a value for
        // an outcome, and set with an error text for a failure. The second condition ends the wait
        // if the exchange stops without handing anything over.
        if (tick || !client.exchange_running()) return tick;
        std::this_thread::sleep_for(1ms);
    }
    ADD_FAILURE() << "the exchange did not answer";
    return std::nullopt;
}

json sync_body(const testing::RecordedRequest& request) { return json::parse(request.body); }

json results_json(const std::vector<CommandResult>& results) {
    // Starts as an explicit array so that no results compare equal to [] and not to null. The
    // order of the results counts in the comparison; the order of the keys does not.
    json array = json::array();
    for (const auto& r : results) array.push_back({{"id", r.id}, {"result", r.result}, {"success", r.success}});
    return array;
}

class RemoteClientTest : public ::testing::Test {
protected:
    void SetUp() override { service.start(); }

    FakeRemoteService service;
    // Declared after the service and therefore destroyed before it, so the client is gone by the
    // time the service it talks to goes down.
    RemoteClient client{quick_transport()};
};

TEST_F(RemoteClientTest, exchanges_start_every_poll_interval_and_never_below_fifteen_seconds) {
    struct Case {
        std::uint64_t poll_seconds;
        std::chrono::seconds interval;
    };
    const Case cases[] = {{0, 15s}, {5, 15s}, {15, 15s}, {30, 30s}};
    service.reply_with(sync_path, [](const httplib::Request&) { return ScriptedReply{200, "{}"}; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.poll_seconds);
        // A new client has no earlier exchange to count from, so each case begins with an
        // immediate start. The service is shared by the cases, which is why requests are counted
        // from before.
        RemoteClient fresh(quick_transport());
        AppConfig live = paired_with(service.base_url());
        live.remote_management.poll_seconds = c.poll_seconds;
        const std::size_t before = service.requests(sync_path).size();

        EXPECT_FALSE(fresh.tick(live, start));  // the first tick starts one at once
        ASSERT_TRUE(fresh.exchange_running());
        // The answer is taken three seconds after the start to prove that the interval does not
        // run from the answer. With poll_seconds 5 the floor of 15 applies: nothing starts at
        // 14.999 seconds, and the next exchange starts at 15, not at 18.
        ASSERT_TRUE(tick_until_answer(fresh, live, start + 3s));
        EXPECT_FALSE(fresh.tick(live, start + c.interval - 1ms));  // counted from the start, in whole seconds
        EXPECT_FALSE(fresh.exchange_running());
        fresh.tick(live, start + c.interval);
        ASSERT_TRUE(fresh.exchange_running());
        ASSERT_TRUE(tick_until_answer(fresh, live, start + c.interval));
        EXPECT_EQ(service.requests(sync_path).size(), before + 2);
    }
}

TEST_F(RemoteClientTest, a_blank_id_or_token_or_remote_management_switched_off_keeps_the_client_idle) {
    struct Case {
        std::string name;
        void (*change)(RemoteManagementConfig&);
    };
    const Case cases[] = {
        {"blank board id", [](RemoteManagementConfig& r) { r.board_id = "  "; }},
        {"blank token", [](RemoteManagementConfig& r) { r.board_token = "\t\u00A0"; }},
        {"switched off", [](RemoteManagementConfig& r) { r.enabled = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig live = paired_with(service.base_url());
        c.change(live.remote_management);
        RemoteClient idle(quick_transport());
        EXPECT_FALSE(idle.tick(live, start));
        // An hour is far past any interval used here, so the client is idle because of its
        // settings and not because it is waiting.
        EXPECT_FALSE(idle.tick(live, start + 1h));
        EXPECT_FALSE(idle.exchange_running());
    }
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(RemoteClientTest, a_sync_sends_the_token_as_stored_and_the_live_configuration) {
    service.script(sync_path, {{200, "{}"}});
    AppConfig live = paired_with(service.base_url());
    live.remote_management.board_token = "  spaced token";
    client.tick(live, start);
    ASSERT_TRUE(tick_until_answer(client, live, start));

    const auto requests = service.requests(sync_path);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // Three spaces follow Bearer: one separates the scheme, and two belong to the token. Trimming
    // applies to the blank check, not to what is sent.
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer   spaced token");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    const json body = sync_body(requests[0]);
    EXPECT_EQ(body["applied_revision"], 12);
    EXPECT_EQ(body["bootstrap_config"], *write_app_config_json(live));
    // The whole object is compared, so a health key added to the client fails here until it is
    // listed.
    EXPECT_EQ(body["health"],
              json::parse(R"({"app_version":"0.7.2","last_error":"","platform":"windows","uptime_seconds":0})"));
    // With no rejection held, both keys are still sent, as null and as an empty text.
    EXPECT_TRUE(body["rejected_revision"].is_null());
    EXPECT_EQ(body["rejection_reason"], "");
}

TEST_F(RemoteClientTest, results_are_delivered_over_three_syncs_and_repeated_commands_are_dropped) {
    AppConfig live = paired_with(service.base_url());
    const CommandResult a{"a", true, "Display data reloaded"};
    const CommandResult b{"b", false, "Unknown command rejected"};
    service.script(sync_path,
                   {
                       // The reply to the sync that delivers a: the service repeats a and b and sends c.
                       {200, R"({"commands": [{"id": "a", "command": "refresh_data"}, {"id": "b", "command": "x"},
                               {"id": "c", "command": "exit_test_mode", "params": {"why": "ignored"}}]})"},
                       {503, "busy"},
                       {200, "{}"},
                   });

    // A result leaves the queue only after a sync that carried it succeeds. Here a goes out with
    // sync 1, b joins too late for that body, fails with sync 2 and is delivered by sync 3.
    client.queue_result(a.id, a.success, a.result);
    client.tick(live, start);                        // sync 1 carries a
    client.queue_result(b.id, b.success, b.result);  // queued while sync 1 runs
    SyncTick first = tick_until_answer(client, live, start);
    ASSERT_TRUE(first && first->has_value());
    // Results for a and b are in the queue when this reply is taken, so the service's repeats of
    // those ids are not handed over for a second run. Only c is new, and its params are dropped.
    EXPECT_EQ((*first)->commands, (std::vector<RemoteCommand>{{"c", "exit_test_mode"}}));
    EXPECT_EQ(client.pending_results(), (std::vector<CommandResult>{b}));

    client.tick(live, start + 1s);  // due at once: b was queued
    SyncTick second = tick_until_answer(client, live, start + 1s);
    ASSERT_TRUE(second && !second->has_value());
    EXPECT_TRUE(second->error().starts_with("remote sync failed: HTTP status 503 for ")) << second->error();
    EXPECT_EQ(client.pending_results(), (std::vector<CommandResult>{b}));

    // Sync 2 began at 1 second, so this is 29 seconds later and one short of the interval. That b
    // is still queued does not bring the retry forward, which keeps a failing service from being
    // called on every tick.
    EXPECT_FALSE(client.tick(live, start + 30s));  // a failure waits the usual interval
    EXPECT_FALSE(client.exchange_running());
    client.tick(live, start + 31s);
    SyncTick third = tick_until_answer(client, live, start + 31s);
    ASSERT_TRUE(third && third->has_value());
    EXPECT_TRUE(client.pending_results().empty());

    const auto requests = service.requests(sync_path);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(sync_body(requests[0])["command_results"], results_json({a}));
    EXPECT_EQ(sync_body(requests[1])["command_results"], results_json({b}));
    // b appears in two requests, because the client cannot count a failed sync as delivery. The
    // service may therefore see the same result twice.
    EXPECT_EQ(sync_body(requests[2])["command_results"], results_json({b}));
}

TEST_F(RemoteClientTest, a_refused_configuration_is_reported_by_the_next_syncs_until_one_succeeds) {
    AppConfig refused;
    // This is the single fault in the configuration, and at(0) throws if validation ever stops
    // reporting it.
    refused.location.latitude = 123;
    const std::string reason = "remote configuration rejected: " + validate_config(refused).at(0);
    // The extra braces around the command matter: they make an array holding one object, where one
    // pair fewer would give a bare object.
    const json refused_reply = {{"config", {{"revision", 44}, {"value", *write_app_config_json(refused)}}},
                                {"commands", {{{"id", "lost"}, {"command", "refresh_data"}}}}};
    service.script(sync_path, {{200, refused_reply.dump()}, {200, "{}"}, {200, "{}"}});
    AppConfig live = paired_with(service.base_url());

    client.tick(live, start);
    SyncTick first = tick_until_answer(client, live, start);
    ASSERT_TRUE(first && !first->has_value());
    // The command has an unused id and would be handed over in a good reply. A refused
    // configuration turns the whole reply into a failure, so it is lost.
    EXPECT_EQ(first->error(), reason);  // the reply's command goes with it
    EXPECT_EQ(client.rejection_reason(), reason);

    client.tick(live, start + 30s);
    SyncTick second = tick_until_answer(client, live, start + 30s);
    ASSERT_TRUE(second && second->has_value());
    EXPECT_FALSE(client.rejection_reason());  // cleared by an outcome without a configuration

    // The rejection was already carried by the second sync, so this third one exists to show that
    // it is not repeated once a sync has succeeded.
    client.tick(live, start + 60s);
    ASSERT_TRUE(tick_until_answer(client, live, start + 60s));
    const auto requests = service.requests(sync_path);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(sync_body(requests[1])["rejected_revision"], 44);
    EXPECT_EQ(sync_body(requests[1])["rejection_reason"], reason);
    EXPECT_TRUE(sync_body(requests[2])["rejected_revision"].is_null());
    EXPECT_EQ(sync_body(requests[2])["rejection_reason"], "");
}

TEST_F(RemoteClientTest, a_configuration_the_board_could_not_save_is_reported_as_a_rejection) {
    service.script(sync_path, {{200, "{}"}});
    AppConfig live = paired_with(service.base_url());
    // The caller can hold a rejection itself when the failure comes after decoding. The revision
    // is the largest 64-bit value, which would not survive a detour through a signed integer or a
    // double.
    client.hold_rejection(18446744073709551615u, "configuration is invalid: x");
    client.tick(live, start);
    ASSERT_TRUE(tick_until_answer(client, live, start));
    const json body = sync_body(service.requests(sync_path).at(0));
    EXPECT_EQ(body["rejected_revision"], 18446744073709551615u);
    EXPECT_EQ(body["rejection_reason"], "configuration is invalid: x");
}

TEST_F(RemoteClientTest, sync_replies_are_read_strictly) {
    AppConfig sent;
    sent.ticker_text = "pushed";
    const json good = {{"config", {{"revision", 5}, {"value", *write_app_config_json(sent)}}}};
    struct Case {
        std::string name;
        ScriptedReply reply;
        std::string expected;  // the failure text, or "" for an outcome
    };
    // Columns count from 1 and point at the last character read: in the null commands case the
    // final l of null is character 17, and in the next one the closing quote of the second config
    // key is character 25. A 204 gets no special treatment here; its empty body goes to the reader
    // and fails. The last case passes the reply reader and is refused by the configuration
    // decoder, hence its different prefix.
    const Case cases[] = {
        {"a configuration", {200, good.dump()}, ""},
        {"null commands",
         {200, R"({"commands": null})"},
         "invalid remote sync response: Failed to read JSON: invalid type: null, expected a sequence at line 1 column "
         "17"},
        {"config twice",
         {200, R"({"config": null, "config": null})"},
         "invalid remote sync response: Failed to read JSON: duplicate field `config` at line 1 column 25"},
        {"status 204",
         {204, ""},
         "invalid remote sync response: Failed to read JSON: EOF while parsing a value at line 1 column 0"},
        {"trailing text",
         {200, "{} x"},
         "invalid remote sync response: Failed to read JSON: trailing characters at line 1 column 4"},
        {"a configuration that is null",
         {200, R"({"config": {"revision": 6, "value": null}})"},
         "remote configuration is invalid: invalid type: null, expected struct AppConfig"},
    };
    AppConfig live = paired_with(service.base_url());
    SteadyTime now = start;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.script(sync_path, {c.reply});
        client.tick(live, now);
        ASSERT_TRUE(client.exchange_running());
        SyncTick tick = tick_until_answer(client, live, now);
        ASSERT_TRUE(tick);
        if (c.expected.empty()) {
            ASSERT_TRUE(tick->has_value()) << tick->error();
            ASSERT_TRUE((*tick)->config);
            EXPECT_EQ((*tick)->config->revision, 5u);
            EXPECT_EQ((*tick)->config->config.ticker_text, "pushed");
        } else {
            ASSERT_FALSE(tick->has_value());
            EXPECT_EQ(tick->error(), c.expected);
        }
        // One client serves all the cases, so the clock must move a full interval before it starts
        // the next exchange.
        now += 30s;
    }
}

TEST_F(RemoteClientTest, the_legacy_poll_serves_protocols_0_and_1) {
    AppConfig sent;
    sent.window_title = "Polled";
    // A poll reply carries revision and config side by side, unlike a sync reply, which nests
    // revision and value inside config.
    const json good = {{"revision", 8}, {"config", *write_app_config_json(sent)}};
    for (const std::uint8_t protocol : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(int(protocol));
        // The first reply shows that a 204 means no news and that its body is not read. The third
        // shows that an empty body under 200 is an error instead.
        service.script(poll_path,
                       {{204, "ignored"}, {200, good.dump()}, {200, ""}, {200, R"({"revision": 9, "config": []})"}});
        AppConfig live = paired_with(service.base_url(), protocol);
        RemoteClient legacy(quick_transport());
        // A poll is a GET without a body, so neither this result nor the rejection below has a
        // place in it; the target checked at the end shows neither.
        legacy.queue_result("r1", true, "Test mode disabled");
        legacy.hold_rejection(3, "held");

        legacy.tick(live, start);
        SyncTick none = tick_until_answer(legacy, live, start);
        ASSERT_TRUE(none && none->has_value());
        EXPECT_FALSE((*none)->config);
        EXPECT_TRUE((*none)->commands.empty());
        EXPECT_TRUE(legacy.pending_results().empty());  // counted as delivered, although never sent

        legacy.tick(live, start + 30s);
        SyncTick polled = tick_until_answer(legacy, live, start + 30s);
        ASSERT_TRUE(polled && polled->has_value());
        ASSERT_TRUE((*polled)->config);
        EXPECT_EQ((*polled)->config->revision, 8u);
        EXPECT_EQ((*polled)->config->config.window_title, "Polled");

        legacy.tick(live, start + 60s);
        SyncTick empty = tick_until_answer(legacy, live, start + 60s);
        ASSERT_TRUE(empty && !empty->has_value());
        EXPECT_EQ(empty->error(),
                  "invalid remote response: Failed to read JSON: EOF while parsing a value at line 1 column 0");

        legacy.tick(live, start + 90s);
        SyncTick array = tick_until_answer(legacy, live, start + 90s);
        ASSERT_TRUE(array && array->has_value()) << array->error();  // an empty array: every field defaulted
        EXPECT_EQ((*array)->config->revision, 9u);
    }
    const auto polls = service.requests(poll_path);
    // Four replies for each of the two protocols. The first poll, made under protocol 0, is the
    // one inspected in detail.
    ASSERT_EQ(polls.size(), 8u);
    EXPECT_EQ(polls[0].method, "GET");
    EXPECT_EQ(polls[0].target, "/api/fleet/board/config?revision=12&app_version=0.7.2&platform=windows");
    EXPECT_EQ(polls[0].header("Authorization"), "Bearer token-of-board-7");
    EXPECT_TRUE(service.requests(sync_path).empty());
}

TEST_F(RemoteClientTest, a_legacy_poll_does_not_hold_a_refused_configuration) {
    AppConfig refused;
    refused.ui.scroll_speed_multiplier = 9;
    service.script(poll_path, {{200, json{{"revision", 4}, {"config", *write_app_config_json(refused)}}.dump()}});
    AppConfig live = paired_with(service.base_url(), 1);
    client.tick(live, start);
    SyncTick tick = tick_until_answer(client, live, start);
    ASSERT_TRUE(tick && !tick->has_value());
    EXPECT_TRUE(tick->error().starts_with("remote configuration rejected: ")) << tick->error();
    // A device sync would keep this rejection for its next request. A poll has no way to report
    // one, so the error text in the tick is the sole trace.
    EXPECT_FALSE(client.rejection_reason());
}

TEST_F(RemoteClientTest, a_reply_is_taken_after_remote_management_was_switched_off_and_nothing_new_starts) {
    service.script(sync_path, {{200, R"({"commands": [{"id": "x", "command": "reload_display"}]})"}});
    AppConfig live = paired_with(service.base_url());
    client.tick(live, start);
    // Switched off while the exchange is running. Its answer is still handed over, so commands the
    // service has already given out are not lost.
    live.remote_management.enabled = false;
    SyncTick tick = tick_until_answer(client, live, start + 1h);
    ASSERT_TRUE(tick && tick->has_value());
    EXPECT_EQ((*tick)->commands.size(), 1u);
    // A queued result normally makes a sync due at once, and the interval has passed as well.
    // Neither starts one while remote management is off.
    client.queue_result("x", true, "Display data reloaded");
    EXPECT_FALSE(client.tick(live, start + 2h));
    EXPECT_FALSE(client.exchange_running());
}

TEST(RemoteClientTls, a_device_sync_over_https_with_a_self_signed_certificate) {
    // Stands outside the fixture because the certificate and key have to be given when the service
    // is built.
    FakeRemoteService service(testing::loopback_certificate(), testing::loopback_private_key());
    service.script(sync_path, {{200, R"({"commands": [{"id": "s1", "command": "capture_screenshot"}]})"}});
    service.start();
    RemoteTransport transport = quick_transport();
    // A self-signed certificate is its own issuer, so naming it as the authority lets the client
    // verify the connection.
    transport.ca_file = testing::loopback_certificate();
    RemoteClient client(transport);
    const AppConfig live = paired_with(service.base_url());
    client.tick(live, start);
    SyncTick tick = tick_until_answer(client, live, start);
    // The message is evaluated only on failure, and the inner test keeps it from reading an empty
    // tick.
    ASSERT_TRUE(tick && tick->has_value()) << (tick ? tick->error() : "");
    EXPECT_EQ((*tick)->commands, (std::vector<RemoteCommand>{{"s1", "capture_screenshot"}}));
    EXPECT_EQ(service.requests(sync_path).at(0).header("Authorization"), "Bearer token-of-board-7");
}

}  // namespace
}  // namespace merovan
