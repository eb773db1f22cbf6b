/*
 * Runs an httplib server on a thread of its own and notes each request before any route sees it.
 * The constructor picks plain or TLS, start() binds, launches the thread and waits until the
 * server runs, and the destructor undoes this. One mutex guards both the recorded requests and the
 * flag that frees handlers waiting in hold().
 */
#include "support/loopback_server.hpp"

#include "support/temp_dir.hpp"

#include <zlib.h>

#include <chrono>
#include <stdexcept>

namespace merovan::testing {

std::string RecordedRequest::header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

LoopbackServer::LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& private_key)
    : server_(std::make_unique<httplib::SSLServer>(certificate.c_str(), private_key.c_str())), tls_(true) {
    if (!server_->is_valid()) throw std::runtime_error("cannot load the loopback server's certificate");
}

LoopbackServer::~LoopbackServer() {
    // Handlers blocked in hold() must be freed first: the server waits for its workers before
    // listening ends, so join() would otherwise never return.
    release();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

void LoopbackServer::start() {
    server_->set_keep_alive_timeout(1);
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(mutex_);
        requests_.push_back({req.method, req.target, req.headers, req.body});
        // Unhandled passes the request on to the routes, so one that matches no route is recorded
        // too.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Binding happens before the thread starts, so port_ is known here and a failure is thrown to
    // the caller.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Lets the wait below end when listening fails at once.
        listen_ended_ = true;
    });
    // stop() does nothing until the server runs, so a server stopped right away would never end.
    while (!server_->is_running() && !listen_ended_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server_->is_running()) throw std::runtime_error("the loopback server did not start");
}

std::string LoopbackServer::base_url() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackServer::clear_requests() {
    std::lock_guard lock(mutex_);
    requests_ = {};
}

void LoopbackServer::hold() {
    std::unique_lock lock(mutex_);
    released_cv_.wait(lock, [this] { return released_; });
}

void LoopbackServer::release() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a waiter between its check and its sleep cannot miss the
        // notification. It stays true, so later hold() calls return immediately.
        released_ = true;
    }
    released_cv_.notify_all();
}

std::string gzip_compress(std::string_view bytes) {
    z_stream stream{};
    // 15 is zlib's largest window; adding 16 asks for a gzip header and trailer instead of zlib's
    // own.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // deflateBound() gives the worst-case size, so one deflate() call with Z_FINISH can complete
    // the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
    out.resize(stream.total_out);
    return out;
}

std::filesystem::path loopback_certificate() { return test_data_dir() / "http" / "loopback-cert.pem"; }
std::filesystem::path loopback_private_key() { return test_data_dir() / "http" / "loopback-key.pem"; }

}  // namespace merovan::testing
