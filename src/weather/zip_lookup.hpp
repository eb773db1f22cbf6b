#pragma once
// ZIP-code lookup for the Owner Center: a five-digit US ZIP code gives a place label and the
// coordinates of that place, from a public ZIP-code service. Runs on a one-shot worker; the
// Owner Center polls the returned receiving end without waiting.

#include "common/one_shot.hpp"
#include "net/http_client.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace merovan {

/// The public service's base address; the request path is "/us/" + the code.
inline constexpr std::string_view zip_service_base = "https://api.zippopotam.us";

/// Where and how the lookup talks to the service: connect time-out 30 s, no User-Agent, and 60 s
/// for the whole exchange, so that a reply that never ends cannot hold the lookup forever.
/// Tests point `base` at a loopback server.
struct ZipService {
    std::string base = std::string(zip_service_base);
    HttpOptions http = default_http_options();

    static HttpOptions default_http_options() {
        HttpOptions options;
        options.total_timeout = std::chrono::seconds(60);
        return options;
    }
};

struct ZipLookupResult {
    std::string zip_code;     // exactly as requested
    std::string place_label;  // "Brooklyn, NY 11201", "Brooklyn 11201" or "ZIP 11201"
    double latitude = 0.0;    // degrees
    double longitude = 0.0;   // degrees

    bool operator==(const ZipLookupResult&) const = default;
};

/// The worker's one message: the result, or an error text.
using ZipLookupMessage = std::expected<ZipLookupResult, std::string>;

/// Reads the service's reply body for `zip_code` (pure; no network).
ZipLookupMessage read_zip_reply(std::string_view zip_code, std::string_view body);

/// Body of the lookup thread: one GET, the reply read, exactly one message sent.
void zip_lookup_worker(std::string zip_code, ZipService service, OneShotSender<ZipLookupMessage> sender);

/// Starts the lookup of an already normalised code on a detached thread; returns at once.
OneShotReceiver<ZipLookupMessage> start_zip_lookup(std::string zip_code, ZipService service = {});

}  // namespace merovan
