#pragma once
// An address on 127.0.0.1 that takes connections and never answers: the kernel completes each
// connection in the listening socket's queue, and nothing ever reads a request or writes a reply.
// It runs no thread of its own, so a test can count the threads of the code under test.

#include <chrono>
#include <string>
#include <string_view>

namespace merovan::testing {

class SilentServer {
public:
    /// Listens on 127.0.0.1 at a free port (a failure is a test failure, and url() is then empty).
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    /// "http://127.0.0.1:PORT" + path.
    std::string url(std::string_view path) const;

    /// True once a connection waits in the queue, within `limit`.
    bool connection_waits(std::chrono::milliseconds limit) const;

    /// The connections made so far: every one stays in the queue, also after its client closed it.
    int connections() const;

private:
    int socket_ = -1;
    int port_ = 0;
};

/// The threads of this process now (the entries of /proc/self/task).
int thread_count();

}  // namespace merovan::testing
