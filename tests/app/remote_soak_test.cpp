// A long run of device syncs against a service that answers at random: valid configurations (some
// with commands), refused ones, unreadable replies, error statuses, replies too slow for the time-out
// and replies too large for the cap. Afterwards the configuration file must load and equal the
// board's live configuration, and the memory the board holds must not have grown.
//
// Memory is compared as the lowest heap seen after the exchanges of a window at the start (after a
// warm-up) and of one at the end: a single reading can fall while a slow or oversize reply is still
// being served or a finished worker is still tearing down, which says nothing about growth.
//
// MEROVAN_SOAK_EXCHANGES sets the number of exchanges (the default keeps CI fast; the release
// check runs 1000).

#include "app/board_app.hpp"
#include "config/config_file.hpp"
#include "remote/config_json_writer.hpp"
#include "support/fake_remote_service.hpp"
#include "support/heap_usage.hpp"
#include "support/quiet_provider.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using SteadyTime = std::chrono::steady_clock::time_point;
using testing::QuietProvider;
using testing::ScriptedReply;

constexpr const char* sync_path = "/api/v2/device/sync";
constexpr std::chrono::milliseconds soak_timeout{200};

std::size_t exchange_count() {
    const char* text = std::getenv("MEROVAN_SOAK_EXCHANGES");
    return text == nullptr ? 60 : static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
}

// The replies of a service that has lost its mind, from a seeded source.
class RandomService {
public:
    ScriptedReply next() {
        std::lock_guard lock(mutex_);
        const auto kind = random_() % 100;
        if (kind < 30) return {200, valid_reply().dump()};
        if (kind < 40) return {200, R"({"commands": []})"};
        if (kind < 50) return {200, refused_reply().dump()};
        if (kind < 65) return {200, mangled(valid_reply().dump())};
        if (kind < 75) return {static_cast<int>(400 + random_() % 200), "no"};
        if (kind < 83) return {200, "{}", "application/json", soak_timeout + 200ms};
        if (kind < 91) return {200, "", "application/json", 0ms, (std::size_t{64} << 20) + 1};
        return {200, "[" + std::string(random_() % 300, '[')};  // too deep or cut short
    }

private:
    json valid_reply() {
        AppConfig config;
        config.ticker_text = text();
        config.window_title = text();
        config.ui.language = random_() % 2 ? DisplayLanguage::english : DisplayLanguage::hebrew;
        config.ui.theme = static_cast<ThemePreset>(random_() % 6);
        config.location.latitude = static_cast<double>(random_() % 180) - 89.5;
        config.weather.max_periods = 2 + random_() % 39;
        config.classes.items.clear();
        for (auto n = random_() % 4; n > 0; --n) config.classes.items.push_back({"07:30", text()});
        json reply = {{"config", {{"revision", random_()}, {"value", *write_app_config_json(config)}}}};
        if (random_() % 3 == 0) {
            static const char* names[] = {"refresh_data", "enter_test_mode", "exit_test_mode", "restart_app", "bogus"};
            reply["commands"] = json::array({{{"id", std::to_string(random_())}, {"command", names[random_() % 5]}}});
        }
        return reply;
    }

    json refused_reply() {
        AppConfig config;
        config.location.longitude = 200;
        return {{"config", {{"revision", random_()}, {"value", *write_app_config_json(config)}}}};
    }

    std::string mangled(std::string body) {
        switch (random_() % 3) {
            case 0: return body.substr(0, random_() % body.size());
            case 1: body[random_() % body.size()] = static_cast<char>(random_() % 256); return body;
            default: return body + ",";
        }
    }

    std::string text() {
        static const char* pieces[] = {"שבת שלום", "Kiddush", "\"quoted\"", "back\\slash", "line\nbreak", "😀", " "};
        std::string out;
        for (auto n = random_() % 5; n > 0; --n) out += pieces[random_() % 7];
        return out;
    }

    std::mutex mutex_;
    std::mt19937_64 random_{2026};
};

TEST(RemoteSoak, random_sync_replies_leave_a_valid_configuration_file_and_flat_memory) {
    testing::FakeRemoteService service(testing::loopback_certificate(), testing::loopback_private_key());
    RandomService replies;
    service.reply_with(sync_path, [&](const httplib::Request&) { return replies.next(); });
    service.start();

    testing::TempDir dir;
    const fs::path path = dir / "config.toml";
    AppConfig live;
    live.onboarding_completed = true;  // no guided setup (the Owner Center) over the board
    live.remote_management.enabled = true;
    live.remote_management.service_url = service.base_url();
    live.remote_management.board_id = "soak";
    live.remote_management.board_token = "soak-token";
    live.remote_management.protocol_version = 2;
    live.remote_management.poll_seconds = 15;
    ASSERT_TRUE(save_config(live, path));
    RemoteTransport transport;
    transport.request_timeout = soak_timeout;
    transport.ca_file = testing::loopback_certificate();
    SteadyTime now = SteadyTime{} + 1000h;
    BoardApp app(
        live, path, now, [](const AppConfig&, const fs::path&) { return std::make_unique<QuietProvider>(); },
        BoardAppServices{.remote_transport = transport});

    const std::size_t exchanges = exchange_count();
    const std::size_t warm_up = std::min<std::size_t>(exchanges / 5, 100);
    const std::size_t window = std::max<std::size_t>((exchanges - warm_up) / 5, 1);
    std::size_t low_at_start = std::numeric_limits<std::size_t>::max();
    std::size_t low_at_end = std::numeric_limits<std::size_t>::max();
    FrameInput frame;
    frame.now = Instant(std::chrono::sys_days(std::chrono::year{2026} / 6 / 15));
    for (std::size_t done = 0; done < exchanges; ++done) {
        now += 15s;  // every exchange is due
        const std::size_t before = service.request_count();
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        do {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "exchange " << done << " never ended";
            frame.monotonic = now;
            app.update(frame);
            std::this_thread::sleep_for(200us);
        } while (service.request_count() == before || app.remote().client().exchange_running());
        service.forget_requests();
        const std::size_t heap = testing::heap_bytes_in_use();
        if (done >= warm_up && done < warm_up + window) low_at_start = std::min(low_at_start, heap);
        if (done + window >= exchanges) low_at_end = std::min(low_at_end, heap);
    }
    std::printf("soak: %zu exchanges; lowest heap %zu bytes after exchanges %zu..%zu, %zu after the last %zu\n",
                exchanges, low_at_start, warm_up, warm_up + window - 1, low_at_end, window);

    auto on_disk = load_config(path);
    ASSERT_TRUE(on_disk) << on_disk.error().text();
    EXPECT_EQ(*on_disk, app.config());
    EXPECT_EQ(app.config().remote_management.board_token, "soak-token");
    EXPECT_EQ(service.request_count(), exchanges);
    EXPECT_LT(low_at_end, low_at_start + 256 * 1024)
        << "at the start " << low_at_start << ", at the end " << low_at_end;
}

}  // namespace
}  // namespace merovan
