/*
 * Answers HTTP requests from replies that a test queued by path, and records each request it
 * answers. The server's handler runs answer(), which records the request and picks the reply in
 * one locked step, then waits and sends with the lock released. The same mutex guards what tests
 * call from their own threads, so scripts can grow and the record can be read while the server
 * runs.
 */
#include "support/fake_remote_service.hpp"

#include <algorithm>
#include <thread>
#include <utility>

namespace merovan::testing {

FakeRemoteService::FakeRemoteService() = default;

FakeRemoteService::FakeRemoteService(const std::filesystem::path& certificate, const std::filesystem::path& private_key)
    : server_(certificate, private_key) {}

void FakeRemoteService::script(const std::string& path, std::vector<ScriptedReply> replies) {
    std::lock_guard lock(mutex_);
    auto& queue = scripts_[path];
    for (auto& reply : replies) queue.push_back(std::move(reply));
}

void FakeRemoteService::reply_with(const std::string& path,
                                   std::function<ScriptedReply(const httplib::Request&)> reply) {
    std::lock_guard lock(mutex_);
    fallbacks_[path] = std::move(reply);
}

void FakeRemoteService::start() {
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        answer(request, response);
    };
    // A reply's head and body go out in separate writes; without this the second waits for the
    // client's delayed acknowledgement (40 ms an exchange).
    server_.routes().set_tcp_nodelay(true);
    server_.routes().Get(".*", handler);
    server_.routes().Post(".*", handler);
    server_.start();
}

std::vector<RecordedRequest> FakeRemoteService::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t FakeRemoteService::request_count() const {
    std::lock_guard lock(mutex_);
    return request_count_;
}

void FakeRemoteService::forget_requests() {
    server_.clear_requests();
    std::lock_guard lock(mutex_);
    requests_ = {};
}

std::vector<RecordedRequest> FakeRemoteService::requests(std::string_view path) const {
    std::vector<RecordedRequest> matching;
    // requests() hands back a copy taken under the lock, so moving entries out of it leaves the
    // record whole.
    for (auto& request : requests())
        if (target_path(request.target) == path) matching.push_back(std::move(request));
    return matching;
}

void FakeRemoteService::answer(const httplib::Request& request, httplib::Response& response) {
    ScriptedReply reply{599, "no reply scripted", "text/plain"};
    {
        // Recording and taking the reply share one lock, so when requests arrive together the
        // order of the record is also the order in which replies were used up.
        std::lock_guard lock(mutex_);
        requests_.push_back({request.method, request.target, request.headers, request.body});
        ++request_count_;
        if (auto script = scripts_.find(request.path); script != scripts_.end() && !script->second.empty()) {
            reply = std::move(script->second.front());
            script->second.pop_front();
        } else if (auto fallback = fallbacks_.find(request.path); fallback != fallbacks_.end()) {
            // The function runs with mutex_ held, so it must not call script(), requests() or
            // request_count() of this service: the mutex is not recursive.
            reply = fallback->second(request);
        }
    }
    if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
    response.status = reply.status;
    if (reply.announced_bytes == 0) {
        response.set_content(reply.body, reply.content_type);
        return;
    }
    const std::string piece = reply.body.empty() ? std::string(64 * 1024, ' ') : reply.body;
    response.set_content_provider(
        reply.announced_bytes, reply.content_type,
        [piece, pause = reply.pause](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            if (offset > 0 && pause.count() > 0) std::this_thread::sleep_for(pause);
            // Every piece starts at the front of `piece`, and the last is cut to what is left:
            // body "abc" with 8 announced bytes goes out as 3, 3 and 2 bytes.
            return sink.write(piece.data(), std::min(length, piece.size()));
        });
}

// Without a "?" find gives npos, and substr then keeps the whole target.
std::string_view target_path(std::string_view target) { return target.substr(0, target.find('?')); }

}  // namespace merovan::testing
