#pragma once
// The one HTTP client of the board (libcurl underneath). Every request:
// - goes only to http or https addresses, redirects included (at most 10 redirects, or none when
//   the options say so: the reply to the first address is then the reply, whatever its status);
// - verifies TLS peers and host names, always; `ca_file` replaces the system's trusted roots
//   (tests use it to trust a self-signed loopback server);
// - has a connect time-out and, when set, a time-out for the whole exchange;
// - stops reading a reply at `max_body_bytes` of (decoded) body, whether the length was announced,
//   chunked or compressed, and at max_reply_header_bytes of header;
// - accepts gzip and deflate replies and hands back the decoded body;
// - stops within about a second once its options' `stop` token is stopped (nobody wants the reply
//   any more), failing with the transport error "stopped: the reply is no longer wanted";
// - refuses header names that are not tokens and header values with a control character other than
//   tab (CR, LF and NUL would break the header block, the others reach the server's logs);
// - never sends "Expect: 100-continue" nor a form Content-Type it was not asked for.
// One client serves one thread at a time (each worker makes its own); it reuses its connection
// between consecutive requests.

#include <chrono>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// The detail of a transport error when a request was stopped through its options' `stop` token.
inline constexpr std::string_view http_stopped_text = "stopped: the reply is no longer wanted";

/// Limits on the header of a reply: one line (libcurl's own limit), and all lines of one reply.
inline constexpr std::size_t max_reply_header_line_bytes = 100 * 1024;
inline constexpr std::size_t max_reply_header_bytes = 256 * 1024;

struct HttpHeader {
    std::string name;
    std::string value;

    bool operator==(const HttpHeader&) const = default;
};

/// Settings shared by every request of one client. The defaults suit a small JSON service.
struct HttpOptions {
    std::chrono::milliseconds connect_timeout{30'000};
    // Every request has a whole-exchange limit unless a caller removes it on purpose, so a reply that
    // never ends cannot hold a worker for ever.
    std::optional<std::chrono::milliseconds> total_timeout{60'000};
    std::size_t max_body_bytes = 4 * 1024 * 1024;  // decoded reply bytes
    std::optional<std::string> user_agent;         // none: no User-Agent header at all
    std::vector<HttpHeader> headers;               // sent with every request
    std::optional<std::filesystem::path> ca_file;  // none: the system's trusted roots
    bool follow_redirects = true;                  // false: a 3xx reply is handed back as it is
    std::stop_token stop;                          // stopped: the request ends within about a second
};

struct HttpResponse {
    long status = 0;                  // final status after redirects
    std::string body;                 // decoded bytes
    std::vector<HttpHeader> headers;  // of the final reply, names as received
    std::string url;                  // final address after redirects

    /// Value of the first header with this name (ASCII case-insensitive), if any.
    std::optional<std::string_view> header(std::string_view name) const;
};

struct HttpError {
    enum class Kind {
        request,    // refused before sending: bad address, scheme or header
        transport,  // no usable reply: connection, name lookup, TLS, time-out, size cap, ...
        status,     // a reply with status 400 or above
    };
    Kind kind = Kind::transport;
    std::string url;             // the address that was requested
    std::string detail;          // request/transport: what went wrong, without the address
    long status = 0;             // status errors: the status code
    std::string body;            // status errors: the reply body; empty when it could not be read
    bool timed_out = false;      // transport errors: the connect or whole-exchange time-out struck
    bool head_received = false;  // transport errors: a reply's status line and headers (status below
                                 // 400) had arrived, so the failure came while its body was read

    /// The whole text for a log line or a message: the address, and for status errors the code
    /// and the start of the body.
    std::string message() const;
};

template <class T>
using HttpResult = std::expected<T, HttpError>;

/// The start of a reply body as a readable text: invalid UTF-8 replaced by U+FFFD, white space
/// trimmed at both ends, cut to at most `max_bytes` (never inside a character) and then
/// followed by "…".
std::string http_body_excerpt(std::string_view body, std::size_t max_bytes);

class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();
    HttpClient(HttpClient&&) noexcept;
    HttpClient& operator=(HttpClient&&) noexcept;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const HttpOptions& options() const { return options_; }

    /// GET `url` with the client's headers plus `headers`.
    HttpResult<HttpResponse> get(std::string_view url, const std::vector<HttpHeader>& headers = {});

    /// POST `body` to `url`; `content_type` is sent only when given (an empty body with none sends
    /// no Content-Type).
    HttpResult<HttpResponse> post(std::string_view url, std::string_view body,
                                  std::optional<std::string_view> content_type,
                                  const std::vector<HttpHeader>& headers = {});

private:
    struct Handle;
    HttpResult<HttpResponse> perform(bool is_post, std::string_view url, std::string_view body,
                                     std::optional<std::string_view> content_type,
                                     const std::vector<HttpHeader>& headers);

    HttpOptions options_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace merovan
