#pragma once
// Anonymous impression reports: which payment method the donation card showed in each rotation
// period, posted to the payment gateway. The check runs once per frame after the board is drawn:
//
//   enabled, gateway_enabled and       pick (payment_rotation.hpp)   key                 report
//   track_impressions of payments
//   ---------------------------------  ----------------------------  ------------------  ------------------
//   not all on                         -                             cleared             none
//   all on                             no method ready               cleared             none
//   all on                             a method                      the same as last    none
//   all on                             a method                      new: stored         one POST
//
// The key is board_id + ":" + campaign_id + ":" + slug + ":" + period (the IDs as configured), so
// one report goes out per period in which a method is shown, also while a single method stays on
// the card; a method that comes back after nothing was shown reports at once.
//
// A report is one POST of compact JSON with "Content-Type: application/json" to gateway_base_url
// (trimmed, trailing "/" removed) + "/api/payments/impression", on a detached worker, with 5 s for
// the whole request. The reply, its status and any failure are ignored: nothing is logged, nothing
// retried, and a slow gateway never holds a frame.

#include "config/app_config.hpp"
#include "donations/payment_rotation.hpp"
#include "net/http_client.hpp"

#include <optional>
#include <string>

namespace merovan {

/// The body of one report; the members are written in this order.
struct PaymentImpression {
    std::string board_id;     // trimmed
    std::string campaign_id;  // trimmed
    std::string provider;     // the method's slug
    std::string source = "board_panel";
    std::string app_version;  // the program's version

    bool operator==(const PaymentImpression&) const = default;
};

/// One report to send.
struct ImpressionReport {
    std::string url;
    PaymentImpression impression;

    bool operator==(const ImpressionReport&) const = default;
};

/// The report's body: compact JSON, members in record order.
std::string payment_impression_json(const PaymentImpression& impression);

/// The last report's key, kept by the board between frames (none at start).
struct ImpressionTracker {
    std::optional<std::string> last_impression_key;
};

/// The check of one frame at GUI time `seconds` (the table above): the report to send, if one is
/// due. Updates the tracker's key.
std::optional<ImpressionReport> update_impression_check(ImpressionTracker& tracker, const PaymentsConfig& payments,
                                                        const PaymentTextures& textures, double seconds);

/// HTTP settings of a report: 5 s for the whole request, a small reply cap (the reply is not read).
HttpOptions impression_http_options();

/// Posts one report and forgets it; blocks up to the time-out, so it runs on a worker.
void send_payment_impression(const ImpressionReport& report, const HttpOptions& options);

/// Sends the report on a detached worker. When no thread can be started the report is dropped.
void start_payment_impression(ImpressionReport report, HttpOptions options = impression_http_options());

}  // namespace merovan
