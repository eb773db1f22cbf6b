/*
 * Performs blocking HTTP GET and POST exchanges through one libcurl easy handle kept for the life
 * of the client. get and post both end in perform, which checks the address and headers, sets
 * every curl option afresh, runs the transfer and turns its outcome into an HttpResponse or an
 * HttpError. While curl runs, it calls the extern "C" callbacks, which fill a Transfer local to
 * perform; flags in it record why a callback ended the transfer, since curl's own code does not
 * tell. The checks after the transfer run in a fixed order, so the most telling cause is the one
 * reported.
 */
#include "net/http_client.hpp"

#include "common/escaped_text.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <limits>
#include <new>

namespace merovan {

namespace {

constexpr long max_redirects = 10;
constexpr const char* allowed_protocols = "http,https";

// Folds only A to Z, whatever the locale; bytes from 0x80 up match only themselves. Texts of
// different length are unequal.
bool ascii_iequal(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Only absolute http and https addresses; curl would otherwise guess a scheme for "host/path"
// and understand many more.
std::optional<std::string> check_url(std::string_view url) {
    const auto colon = url.find(':');
    const auto scheme = colon == std::string_view::npos ? std::string_view{} : url.substr(0, colon);
    if (!(ascii_iequal(scheme, "http") || ascii_iequal(scheme, "https")) || !url.substr(colon + 1).starts_with("//")) {
        return "the address is not an http or https address";
    }
    // The cast matters where char is signed: without it a UTF-8 byte such as 0xC3 would be
    // negative and count as a control character. Bytes from 0x80 up pass.
    if (std::ranges::any_of(url, [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; })) {
        return "the address contains a blank or a control character";
    }
    return std::nullopt;
}

// True when a header value holds a control character other than tab (HTTP allows tabs in values).
bool has_header_control_character(std::string_view value) {
    std::string without_tabs(value);
    std::erase(without_tabs, '\t');
    return has_control_character(without_tabs);
}

// A header line is "name: value"; a CR or LF in either would start a header of the caller's choosing.
std::optional<std::string> check_header(const HttpHeader& header) {
    // Allowed name bytes are 0x21 to 0x7E without the colon, which would end the name early.
    const bool name_ok = !header.name.empty() && std::ranges::none_of(header.name, [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u >= 0x7F || c == ':';
    });
    // The name may itself hold control characters here, so it is escaped before it goes into the
    // message. Past this point it is printable ASCII and the next message can use it as it is.
    if (!name_ok) return "invalid header name \"" + escape_control_characters(header.name) + "\"";
    if (has_header_control_character(header.value))
        return "the value of header " + header.name + " contains a control character";
    return std::nullopt;
}

// The function-local static makes the first caller run the initialisation while other threads
// arriving at the same time wait for it.
void ensure_curl_initialised() {
    // Once per process, before the first handle; never cleaned up because detached workers may
    // still be using curl while the process exits.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

// State of one exchange, shared between perform and the callbacks through curl's user pointer. A
// callback can only tell curl to stop, so the reason is left here for perform to read.
struct Transfer {
    std::string body;
    std::size_t max_body_bytes = 0;
    bool over_cap = false;
    std::vector<HttpHeader> headers;
    std::size_t header_bytes = 0;  // of the reply being received
    bool header_over_cap = false;
    bool header_complete = false;  // the blank line that ends a header was seen
};

extern "C" std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // The body never grows past the cap, so the subtraction below cannot wrap. With a cap of 10
    // and 8 bytes held, a piece of 2 still fits and a piece of 3 ends the transfer.
    const std::size_t bytes = size * count;
    // Chunked and compressed replies announce no (or the wrong) length: this is the cap that holds.
    if (bytes > transfer->max_body_bytes - transfer->body.size()) {
        transfer->over_cap = true;
        // Any count other than the one handed in makes curl end the transfer with a write error;
        // over_cap lets perform name the real cause.
        return 0;
    }
    // Callbacks are called from C code, which an exception must not cross, so a failed allocation
    // becomes a short count.
    try {
        transfer->body.append(data, bytes);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return bytes;
}

// Gets one header line per call, including those of redirects and interim replies. Only the lines
// of the latest reply are kept, because each status line clears what came before.
extern "C" std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        transfer->header_bytes = 0;  // a new reply begins (after a redirect or 100 Continue)
        transfer->header_complete = false;
    }
    // Status lines and lines without a colon count too, although they are not stored. The count
    // starts again with each reply, so a chain of redirects does not add up towards the limit.
    transfer->header_bytes += bytes;
    // Header lines that never end would be kept without limit otherwise.
    if (transfer->header_bytes > max_reply_header_bytes) {
        transfer->header_over_cap = true;
        return 0;
    }
    if (line == "\r\n" || line == "\n") transfer->header_complete = true;
    try {
        if (line.starts_with("HTTP/")) {
            transfer->headers.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            auto value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() &&
                   (value.back() == '\r' || value.back() == '\n' || value.back() == ' ' || value.back() == '\t')) {
                value.remove_suffix(1);
            }
            transfer->headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return bytes;
}

// Asked by libcurl about once a second while it waits, and more often while data flows: a
// non-zero answer ends the transfer.
extern "C" int on_progress(void* user, curl_off_t /*download_total*/, curl_off_t /*downloaded*/,
                           curl_off_t /*upload_total*/, curl_off_t /*uploaded*/) {
    // The pointer leads to the token inside the client's options, so the client must stay in place
    // while a transfer runs.
    return static_cast<const std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

// Owns the curl list and frees it on whichever path perform returns. Copying is deleted because
// two owners would free the same list twice.
struct HeaderList {
    curl_slist* list = nullptr;
    HeaderList() = default;
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    ~HeaderList() { curl_slist_free_all(list); }
    bool add(const std::string& line) {
        // curl copies the text, so the caller's string may be a temporary. On failure it returns
        // null and leaves the old list intact; assigning straight to list would lose that list.
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (grown == nullptr) return false;
        list = grown;
        return true;
    }
};

// The buffer text is the more specific one, but curl does not fill it for every failure. perform
// zeroes it beforehand, so an empty buffer reliably selects the general text for the code.
std::string curl_failure_text(CURLcode code, const char* error_buffer) {
    std::string text = error_buffer[0] != '\0' ? std::string(error_buffer) : std::string(curl_easy_strerror(code));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

// Defined here so that the header needs no curl include. For the same reason the client's
// destructor and move operations are defaulted further down, where this type is complete.
struct HttpClient::Handle {
    CURL* easy = nullptr;
    ~Handle() {
        if (easy != nullptr) curl_easy_cleanup(easy);
    }
};

// The view points into this response and must not outlive it or a change to its headers.
std::optional<std::string_view> HttpResponse::header(std::string_view name) const {
    for (const auto& h : headers) {
        if (ascii_iequal(h.name, name)) return std::string_view(h.value);
    }
    return std::nullopt;
}

std::string HttpError::message() const {
    switch (kind) {
        case Kind::request: return "invalid request to " + url + ": " + detail;
        case Kind::transport: return "request to " + url + " failed: " + detail;
        case Kind::status: {
            std::string text = "HTTP status " + std::to_string(status) + " for " + url;
            // An empty or blank body adds nothing, so the text then ends with the address and no
            // dangling colon.
            if (const auto excerpt = http_body_excerpt(body, 200); !excerpt.empty()) text += ": " + excerpt;
            return text;
        }
    }
    return detail;
}

std::string http_body_excerpt(std::string_view body, std::size_t max_bytes) {
    // Decoding and encoding again is what puts U+FFFD in place of invalid bytes; valid text skips
    // that step. It comes before the cut, which relies on well-formed UTF-8.
    const std::string readable = is_valid_utf8(body) ? std::string(body) : encode_utf8(decode_utf8(body));
    std::string text(trim(readable));
    if (text.size() <= max_bytes) return text;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to where that
    // character starts. "aé" is the bytes 61 C3 A9: with a limit of 2 the cut falls on A9, moves
    // back to 1 and gives "a…". The three bytes of "…" come on top of the limit.
    std::size_t cut = max_bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    text += "…";
    return text;
}

// A client that was moved from has no Handle, and perform dereferences it unchecked, so such a
// client must be assigned a new value before its next request.
HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)), handle_(std::make_unique<Handle>()) {}
HttpClient::~HttpClient() = default;
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;

HttpResult<HttpResponse> HttpClient::get(std::string_view url, const std::vector<HttpHeader>& headers) {
    return perform(false, url, {}, std::nullopt, headers);
}

HttpResult<HttpResponse> HttpClient::post(std::string_view url, std::string_view body,
                                          std::optional<std::string_view> content_type,
                                          const std::vector<HttpHeader>& headers) {
    return perform(true, url, body, content_type, headers);
}

// Everything that can be refused is refused before curl is touched, as Kind::request. From the
// stop check on, failures are Kind::transport, or Kind::status when the server answered with 400
// or above.
HttpResult<HttpResponse> HttpClient::perform(bool is_post, std::string_view url, std::string_view body,
                                             std::optional<std::string_view> content_type,
                                             const std::vector<HttpHeader>& headers) {
    // A string of its own, because curl needs a terminated text and a string_view need not be one.
    // Errors carry this address too, even when a redirect led elsewhere.
    const std::string address(url);
    auto refuse = [&](std::string detail) {
        return std::unexpected(HttpError{HttpError::Kind::request, address, std::move(detail), 0, {}});
    };
    auto transport_failure = [&](std::string detail) {
        return std::unexpected(HttpError{HttpError::Kind::transport, address, std::move(detail), 0, {}});
    };

    if (auto problem = check_url(address)) return refuse(std::move(*problem));
    if (options_.user_agent && has_header_control_character(*options_.user_agent)) {
        return refuse("the User-Agent contains a control character");
    }
    if (content_type && has_header_control_character(*content_type))
        return refuse("the Content-Type contains a control character");

    HeaderList header_list;
    auto add_header = [&](const HttpHeader& header) -> std::optional<std::string> {
        if (auto problem = check_header(header)) return problem;
        // "Name:" with nothing after it would tell curl to drop the header; "Name;" sends it empty.
        const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
        if (!header_list.add(line)) return "out of memory";
        return std::nullopt;
    };
    // The client's headers go first, then those of the call. A name present in both is not merged;
    // the list keeps both lines.
    for (const auto& header : options_.headers) {
        if (auto problem = add_header(header)) return refuse(std::move(*problem));
    }
    for (const auto& header : headers) {
        if (auto problem = add_header(header)) return refuse(std::move(*problem));
    }
    // No "Expect: 100-continue" round trip, and no form type curl would add to a POST by itself.
    if (!header_list.add("Expect:")) return transport_failure("out of memory");
    if (is_post) {
        const std::string line = content_type ? "Content-Type: " + std::string(*content_type) : "Content-Type:";
        if (!header_list.add(line)) return transport_failure("out of memory");
    }

    // A token stopped before the start gives the same error text as one stopped midway, without
    // opening a connection.
    if (options_.stop.stop_requested()) return transport_failure(std::string(http_stopped_text));

    ensure_curl_initialised();
    // Made at the first request that passes the checks and then kept, because the open connections
    // live in it.
    if (handle_->easy == nullptr) {
        handle_->easy = curl_easy_init();
        if (handle_->easy == nullptr) return transport_failure("cannot start an HTTP transfer");
    }
    CURL* easy = handle_->easy;
    // Clears every option of the previous request, including pointers to locals that are gone by
    // now, but keeps live connections for reuse. All options must therefore be set again below.
    curl_easy_reset(easy);

    Transfer transfer;
    transfer.max_body_bytes = options_.max_body_bytes;
    std::array<char, CURL_ERROR_SIZE> error_buffer{};

    bool ok = true;
    // After the first failure the remaining options are skipped and ok stays false. The value goes
    // to a variadic C function in the type it is given, so numeric options must be passed as long
    // or curl_off_t; a plain int would be read wrongly.
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_ERRORBUFFER, error_buffer.data());
    set(CURLOPT_URL, address.c_str());
    set(CURLOPT_PROTOCOLS_STR, allowed_protocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, allowed_protocols);
    set(CURLOPT_FOLLOWLOCATION, options_.follow_redirects ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, options_.follow_redirects ? max_redirects : 0L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string ca_file = options_.ca_file ? options_.ca_file->string() : std::string();
    if (options_.ca_file) {
        set(CURLOPT_CAINFO, ca_file.c_str());
        set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));  // only this file, not the system folder too
    }
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connect_timeout.count()));
    set(CURLOPT_TIMEOUT_MS, options_.total_timeout ? static_cast<long>(options_.total_timeout->count()) : 0L);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<std::size_t>(
                                       options_.max_body_bytes, std::numeric_limits<curl_off_t>::max())));
    set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    if (options_.user_agent) set(CURLOPT_USERAGENT, options_.user_agent->c_str());
    set(CURLOPT_HTTPHEADER, header_list.list);
    set(CURLOPT_WRITEFUNCTION, &on_body);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_HEADERFUNCTION, &on_header);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    // curl calls the progress function only when NOPROGRESS is 0. A default-made token can never
    // be stopped, so the callback is then left out.
    if (options_.stop.stop_possible()) {
        set(CURLOPT_XFERINFOFUNCTION, &on_progress);
        set(CURLOPT_XFERINFODATA, const_cast<void*>(static_cast<const void*>(&options_.stop)));
        set(CURLOPT_NOPROGRESS, 0L);
    }
    // curl does not copy the body, so it must stay alive until the transfer ends. The size is
    // given because the view need not be terminated. An empty body is passed as "" since a null
    // pointer would make curl ask a read callback for the data.
    if (is_post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        set(CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    if (!ok) return transport_failure("this HTTP library lacks a required option");

    // Blocks until the exchange ends; the callbacks run inside this call on the same thread, so
    // Transfer needs no lock.
    const CURLcode code = curl_easy_perform(easy);

    // Stays 0 when no reply came at all, which keeps a failed connection out of the status branch
    // below.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // The text belongs to the handle, so it is copied into the response before the handle is used
    // again.
    char* effective_url = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective_url);
    // The options point at locals; nothing may use them after this call.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));

    if (transfer.header_over_cap) {
        return transport_failure("the reply's header is larger than " + std::to_string(max_reply_header_bytes) +
                                 " bytes");
    }
    // libcurl reports a header line over its own limit as running out of memory.
    if (code == CURLE_OUT_OF_MEMORY && !transfer.header_complete) {
        return transport_failure("a header line of the reply is longer than " +
                                 std::to_string(max_reply_header_line_bytes) + " bytes");
    }
    // Two ways lead here: curl gives up by itself when the announced length is over the limit, and
    // on_body stops when the bytes counted are.
    const bool over_cap = transfer.over_cap || code == CURLE_FILESIZE_EXCEEDED;
    // Stands before the checks for size, stop and time-out, so a 503 whose body timed out is
    // reported as status 503 with an empty body. A 3xx reply that was not followed is below 400
    // and goes on as a success.
    if (status >= 400) {
        // An error reply whose body could not be read in full is still that error, with no body.
        const bool body_read = code == CURLE_OK && !over_cap;
        return std::unexpected(HttpError{
            HttpError::Kind::status, address, {}, status, body_read ? std::move(transfer.body) : std::string()});
    }
    if (over_cap) {
        return transport_failure("the reply is larger than " + std::to_string(options_.max_body_bytes) + " bytes");
    }
    // Both parts are needed: the code shows that a callback ended the transfer, and the token
    // shows that a stop was the reason.
    if (code == CURLE_ABORTED_BY_CALLBACK && options_.stop.stop_requested())
        return transport_failure(std::string(http_stopped_text));
    if (code != CURLE_OK) {
        auto failure = transport_failure(curl_failure_text(code, error_buffer.data()));
        failure.error().timed_out = code == CURLE_OPERATION_TIMEDOUT;
        failure.error().head_received = transfer.header_complete;
        return failure;
    }

    HttpResponse response;
    response.status = status;
    response.body = std::move(transfer.body);
    response.headers = std::move(transfer.headers);
    response.url = effective_url != nullptr ? std::string(effective_url) : address;
    return response;
}

}  // namespace merovan
