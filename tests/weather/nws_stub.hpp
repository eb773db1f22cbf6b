#pragma once
// A loopback stand-in for the National Weather Service that replays the committed replies in
// tests/fixtures/weather (their "{BASE}" placeholders become the stub's own address). Tests change
// single replies with set(); a reply can also be gzip-encoded or held past the client's time-out.

#include "support/loopback_server.hpp"
#include "support/temp_dir.hpp"

#include <map>
#include <mutex>
#include <string>

namespace merovan::testing {

inline const std::string nws_points_target = "/points/40.7128,-74.0060";
inline const std::string nws_forecast_target = "/gridpoints/OKX/33,35/forecast";
inline const std::string nws_hourly_target = "/gridpoints/OKX/33,35/forecast/hourly";

struct CannedReply {
    int status = 200;
    std::string body;  // "{BASE}" is replaced by the stub's address
    bool gzip = false;
    bool hold = false;
};

class NwsStub {
public:
    NwsStub() {
        reset();
        server_.routes().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            CannedReply reply{404, "{\"title\": \"Not Found\"}"};
            {
                std::lock_guard lock(mutex_);
                if (const auto it = replies_.find(req.path); it != replies_.end()) reply = it->second;
            }
            if (reply.hold) server_.hold();
            std::string body = reply.body;
            for (auto at = body.find("{BASE}"); at != std::string::npos; at = body.find("{BASE}", at)) {
                body.replace(at, 6, server_.base_url());
            }
            res.status = reply.status;
            if (reply.gzip) {
                res.set_header("Content-Encoding", "gzip");
                body = gzip_compress(body);
            }
            res.set_content(body, "application/geo+json");
        });
        server_.start();
    }

    /// Back to the three committed replies.
    void reset() {
        std::lock_guard lock(mutex_);
        replies_.clear();
        replies_[nws_points_target] = {200, fixture("points.json")};
        replies_[nws_forecast_target] = {200, fixture("forecast.json")};
        replies_[nws_hourly_target] = {200, fixture("hourly.json")};
    }

    void set(const std::string& target, CannedReply reply) {
        std::lock_guard lock(mutex_);
        replies_[target] = std::move(reply);
    }

    /// Marks every reply as gzip-encoded.
    void gzip_all() {
        std::lock_guard lock(mutex_);
        for (auto& [target, reply] : replies_) reply.gzip = true;
    }

    static std::string fixture(const char* name) { return read_file(test_data_dir() / "weather" / name); }

    std::string base_url() const { return server_.base_url(); }
    std::string url(std::string_view target) const { return server_.url(target); }
    std::vector<RecordedRequest> requests() const { return server_.requests(); }

private:
    mutable std::mutex mutex_;
    std::map<std::string, CannedReply> replies_;
    LoopbackServer server_;  // last: stopped first, while the replies still exist
};

}  // namespace merovan::testing
