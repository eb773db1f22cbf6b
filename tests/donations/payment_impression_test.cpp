#include "donations/payment_impression.hpp"

#include "support/loopback_server.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace merovan {
namespace {

// A payment gateway on 127.0.0.1 that counts the reports it receives.
class ImpressionTest : public ::testing::Test {
protected:
    ImpressionTest() {
        // Recorded here: the server's own record is taken before a request's body is read.
        gateway.routes().Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            res.status = 204;
            const std::lock_guard lock(mutex);
            received.push_back({req.method, req.target, req.headers, req.body});
            arrived.notify_all();
        });
        gateway.start();
        payments.enabled = true;
        payments.gateway_enabled = true;
        payments.track_impressions = true;
        payments.gateway_base_url = gateway.base_url();
        payments.zelle.enabled = true;
        payments.venmo.enabled = true;
        payments.cash_app.enabled = true;
        textures[0] = TextureHandle{1, 264, 264};  // zelle
        textures[2] = TextureHandle{3, 264, 264};  // venmo
    }

    // Runs the check of each frame at these GUI times, sending what is due as the board does.
    void frames(std::initializer_list<double> times) {
        for (double t : times)
            if (auto report = update_impression_check(tracker, payments, textures, t)) {
                start_payment_impression(std::move(*report));
                ++sent;
            }
    }

    // The reports the gateway received, once all that were sent have arrived.
    std::vector<testing::RecordedRequest> reports() {
        std::unique_lock lock(mutex);
        arrived.wait_for(lock, std::chrono::seconds(10), [&] { return received.size() >= sent; });
        return received;
    }

    testing::LoopbackServer gateway;
    PaymentsConfig payments;
    PaymentTextures textures;
    ImpressionTracker tracker;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<testing::RecordedRequest> received;
    std::size_t sent = 0;
};

std::string body_for(std::string_view provider) {
    return R"({"board_id":"main","campaign_id":"general","provider":")" + std::string(provider) +
           R"(","source":"board_panel","app_version":"0.7.2"})";
}

TEST_F(ImpressionTest, each_period_posts_one_report_of_the_method_on_the_card) {
    frames({0.0, 0.016, 5.0, 9.999, 10.0, 10.5, 19.0, 20.0, 20.016});
    const auto got = reports();
    ASSERT_EQ(got.size(), 3U);
    std::vector<std::string> bodies;
    for (const auto& report : got) {
        EXPECT_EQ(report.method, "POST");
        EXPECT_EQ(report.target, "/api/payments/impression");
        EXPECT_EQ(report.header("Content-Type"), "application/json");
        bodies.push_back(report.body);
    }
    // Each report has its own worker, so they may arrive in any order.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{body_for("venmo"), body_for("zelle"), body_for("zelle")}));
    EXPECT_EQ(tracker.last_impression_key, "main:general:zelle:2");
}

TEST_F(ImpressionTest, a_single_ready_method_still_reports_every_period) {
    textures = {};
    textures[1] = TextureHandle{2, 264, 264};  // cash_app alone
    payments.rotation_seconds = 0;             // counts as 1 s
    frames({0.0, 0.5, 1.0, 2.0, 2.9});
    const auto got = reports();
    ASSERT_EQ(got.size(), 3U);
    for (const auto& report : got) EXPECT_EQ(report.body, body_for("cash_app"));
}

TEST_F(ImpressionTest, the_body_takes_trimmed_ids_and_the_key_the_ids_as_configured) {
    payments.board_id = " lobby ";
    payments.campaign_id = "\tpurim\n";
    payments.gateway_base_url = " " + gateway.base_url() + "// ";  // trimmed, every trailing "/" removed
    frames({0.0});
    const auto got = reports();
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].target, "/api/payments/impression");
    EXPECT_EQ(
        got[0].body,
        R"({"board_id":"lobby","campaign_id":"purim","provider":"zelle","source":"board_panel","app_version":"0.7.2"})");
    EXPECT_EQ(tracker.last_impression_key, " lobby :\tpurim\n:zelle:0");
}

TEST_F(ImpressionTest, no_reports_unless_donations_gateway_and_tracking_are_all_on_and_the_key_is_cleared) {
    bool PaymentsConfig::*const switches[] = {&PaymentsConfig::enabled, &PaymentsConfig::gateway_enabled,
                                              &PaymentsConfig::track_impressions};
    for (bool PaymentsConfig::*flag : switches) {
        tracker.last_impression_key = "main:general:zelle:0";
        payments.*flag = false;
        EXPECT_EQ(update_impression_check(tracker, payments, textures, 0.0), std::nullopt);
        EXPECT_EQ(tracker.last_impression_key, std::nullopt);
        payments.*flag = true;
    }
    EXPECT_TRUE(reports().empty());
}

TEST_F(ImpressionTest, a_method_that_comes_back_after_nothing_was_shown_reports_again_at_once) {
    frames({0.0});
    const PaymentTextures shown = textures;
    textures = {};
    frames({1.0});  // nothing ready: no report, the key is cleared
    EXPECT_EQ(tracker.last_impression_key, std::nullopt);
    textures = shown;
    frames({2.0});  // the same period as the first report
    const auto got = reports();
    ASSERT_EQ(got.size(), 2U);
    EXPECT_EQ(got[1].body, body_for("zelle"));
}

TEST(PaymentImpression, a_gateway_that_is_not_there_is_ignored) {
    // Port 9 on the loopback: nothing listens there, the report is dropped without a word.
    send_payment_impression({"http://127.0.0.1:9/api/payments/impression", {"main", "general", "zelle"}},
                            impression_http_options());
    ImpressionTracker tracker;
    PaymentsConfig payments;
    payments.enabled = payments.gateway_enabled = payments.track_impressions = true;
    payments.gateway_base_url = "not a url at all";
    payments.zelle.enabled = true;
    PaymentTextures textures;
    textures[0] = TextureHandle{1, 8, 8};
    const auto report = update_impression_check(tracker, payments, textures, 0.0);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->url, "not a url at all/api/payments/impression");  // not checked as an origin
    send_payment_impression(*report, impression_http_options());
}

}  // namespace
}  // namespace merovan
