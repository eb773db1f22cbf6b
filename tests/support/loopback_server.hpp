#pragma once
// A real HTTP (or HTTPS) server on 127.0.0.1 at a free port, for testing the service clients.
// Register routes on routes(), then start(); every request that reaches the server is recorded.
//
//   testing::LoopbackServer server;
//   server.routes().Get("/points/.*", [](const httplib::Request&, httplib::Response& res) { ... });
//   server.start();
//   client.get(server.url("/points/1,2"));

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace merovan::testing {

struct RecordedRequest {
    std::string method;
    std::string target;  // path and query as sent
    httplib::Headers headers;
    std::string body;

    /// Value of a request header ("" when absent).
    std::string header(const std::string& name) const;
    bool has_header(const std::string& name) const { return headers.count(name) > 0; }
};

class LoopbackServer {
public:
    /// Plain HTTP.
    LoopbackServer();
    /// HTTPS with this certificate chain and private key (PEM files).
    LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& private_key);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// The routes; add them before start().
    httplib::Server& routes() { return *server_; }

    /// Binds 127.0.0.1 at a free port and serves on a thread of its own.
    void start();

    /// "http://127.0.0.1:PORT" (or https).
    std::string base_url() const;
    /// base_url() + path
    std::string url(std::string_view path) const { return base_url() + std::string(path); }

    /// Every request received so far, in order.
    std::vector<RecordedRequest> requests() const;
    /// Forgets the requests received so far (a long run that only counts them).
    void clear_requests();

    /// Called from a handler: blocks until release() or until the server is stopped, so the
    /// reply never comes within a client's time-out.
    void hold();
    void release();

private:
    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> listen_ended_{false};
    mutable std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
    std::vector<RecordedRequest> requests_;
};

/// The gzip form of `bytes` (as a server sends with "Content-Encoding: gzip").
std::string gzip_compress(std::string_view bytes);

/// Certificate and key of a self-signed loopback server for 127.0.0.1 (committed test data).
std::filesystem::path loopback_certificate();
std::filesystem::path loopback_private_key();

}  // namespace merovan::testing
