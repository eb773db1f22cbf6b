#pragma once
// The remote-management service as the board's tests need it: a real HTTP (or HTTPS) server on
// 127.0.0.1 whose every route answers from a script, recording every request.
//
//   FakeRemoteService service;
//   service.script("/api/v2/device/sync", {{200, R"({"commands": []})"}, {503, "busy"}});
//   service.start();
//   ... the board syncs against service.base_url() ...
//   service.requests("/api/v2/device/sync")  // what it sent, in order
//
// A route's replies are used one per request, in order; when a route has none left it answers from
// its reply function, if one was given, and otherwise with 599 "no reply scripted" (so a test that
// asks more than it scripted fails loudly).

#include "support/loopback_server.hpp"

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace merovan::testing {

struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    std::chrono::milliseconds delay{0};  // waited before the reply is sent (a slow service)
    std::size_t announced_bytes = 0;     // not 0: a body of this many bytes is announced and sent
                                         // in pieces of `body` (an oversize reply)
    std::chrono::milliseconds pause{0};  // with announced_bytes: waited before every piece but the
                                         // first (a body that stops coming)
};

class FakeRemoteService {
public:
    /// Plain HTTP.
    FakeRemoteService();
    /// HTTPS with this certificate chain and private key (PEM files).
    FakeRemoteService(const std::filesystem::path& certificate, const std::filesystem::path& private_key);

    /// Appends replies to the script of a path (the request target without its query).
    void script(const std::string& path, std::vector<ScriptedReply> replies);
    /// The reply for requests to `path` once its script is used up.
    void reply_with(const std::string& path, std::function<ScriptedReply(const httplib::Request&)> reply);

    /// Serves GET and POST on every path; add scripts before or after.
    void start();

    std::string base_url() const { return server_.base_url(); }
    /// Every request received so far, bodies included, in order. (The test server trims white space
    /// at the end of a header value.)
    std::vector<RecordedRequest> requests() const;
    /// The requests to one path (target without query), in order.
    std::vector<RecordedRequest> requests(std::string_view path) const;
    /// How many requests reached the service, forgotten ones included.
    std::size_t request_count() const;
    /// Drops the recorded requests (a long run keeps only their count).
    void forget_requests();

private:
    void answer(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex_;
    std::map<std::string, std::deque<ScriptedReply>, std::less<>> scripts_;
    std::map<std::string, std::function<ScriptedReply(const httplib::Request&)>, std::less<>> fallbacks_;
    std::vector<RecordedRequest> requests_;
    std::size_t request_count_ = 0;
    // Last, so that it goes first: its thread may be answering a request until it stops, and the
    // answer uses everything above.
    LoopbackServer server_;
};

/// The path of a request target: everything before its "?".
std::string_view target_path(std::string_view target);

}  // namespace merovan::testing
