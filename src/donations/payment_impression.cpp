/*
 * Decides once per frame whether the payment method on show is due for a report, and sends a due
 * one without holding up the caller. update_impression_check picks the method, compares its key
 * with the tracker's and fills in a report only when the key is new. start_payment_impression
 * takes such a report to a worker thread, where send_payment_impression turns it into JSON and
 * posts it. The tracker is the only state kept between calls; the check changes it without a lock,
 * so calls sharing one must not overlap.
 */
#include "donations/payment_impression.hpp"

#include "common/version.hpp"
#include "common/white_space.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>

namespace merovan {
namespace {

using namespace std::string_view_literals;

// True when `last` is the key board + ":" + campaign + ":" + slug + ":" + period; compared in
// place, so the frames of one period build no text.
bool is_last_key(const std::optional<std::string>& last, std::string_view board, std::string_view campaign,
                 std::string_view slug, std::uint64_t period) {
    if (!last) return false;
    // Twenty characters hold the largest 64-bit period, 18446744073709551615, so to_chars cannot
    // run out of room and its error code needs no look.
    std::array<char, 20> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), period);
    std::string_view rest = *last;
    for (const std::string_view part :
         {board, ":"sv, campaign, ":"sv, slug, ":"sv, std::string_view(digits.data(), written.ptr)}) {
        if (!rest.starts_with(part)) return false;
        rest.remove_prefix(part.size());
    }
    // Text left over means a different key: with period 12 stored and period 1 asked for, "1"
    // matches as a prefix and leaves "2".
    return rest.empty();
}

}  // namespace

std::string payment_impression_json(const PaymentImpression& impression) {
    // The ordered type keeps the order of insertion; plain nlohmann::json would sort the names and
    // put app_version first.
    nlohmann::ordered_json body;
    body["board_id"] = impression.board_id;
    body["campaign_id"] = impression.campaign_id;
    body["provider"] = impression.provider;
    body["source"] = impression.source;
    body["app_version"] = impression.app_version;
    // The IDs come from a configuration read as UTF-8; should one not be, it is sent with U+FFFD
    // instead of failing.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<ImpressionReport> update_impression_check(ImpressionTracker& tracker, const PaymentsConfig& payments,
                                                        const PaymentTextures& textures, double seconds) {
    if (!(payments.enabled && payments.gateway_enabled && payments.track_impressions)) {
        tracker.last_impression_key.reset();
        return std::nullopt;
    }
    const RotationPick pick = pick_rotating_account(payments, textures, seconds);
    if (!pick.method) {
        tracker.last_impression_key.reset();
        return std::nullopt;
    }
    const std::string_view slug = payment_method_slug(*pick.method);
    if (is_last_key(tracker.last_impression_key, payments.board_id, payments.campaign_id, slug, pick.period))
        return std::nullopt;
    // Stored when the report is made, not when it arrives, so a failed post is not repeated on the
    // next frame. The layout must match is_last_key part for part, or each frame would look new
    // and post again.
    tracker.last_impression_key =
        payments.board_id + ":" + payments.campaign_id + ":" + std::string(slug) + ":" + std::to_string(pick.period);

    std::string_view base = trim(payments.gateway_base_url);
    while (base.ends_with('/')) base.remove_suffix(1);
    ImpressionReport report;
    report.url = std::string(base) + "/api/payments/impression";
    report.impression.board_id = std::string(trim(payments.board_id));
    report.impression.campaign_id = std::string(trim(payments.campaign_id));
    report.impression.provider = std::string(slug);
    report.impression.app_version = std::string(product::version);
    return report;
}

HttpOptions impression_http_options() {
    HttpOptions options;
    options.connect_timeout = std::chrono::seconds(5);
    options.total_timeout = std::chrono::seconds(5);
    options.max_body_bytes = 64 * 1024;
    return options;
}

void send_payment_impression(const ImpressionReport& report, const HttpOptions& options) {
    HttpClient client(options);
    (void)client.post(report.url, payment_impression_json(report.impression), "application/json");
}

void start_payment_impression(ImpressionReport report, HttpOptions options) {
    try {
        // The thread is detached and may outlive this call, so the lambda owns the report and the
        // options instead of referring to them.
        std::thread([report = std::move(report), options = std::move(options)] {
            // An exception leaving a thread's function ends the program through std::terminate;
            // the outer catch only sees failures on the starting thread.
            try {
                send_payment_impression(report, options);
            } catch (...) {
                // Reports are best effort: whatever went wrong, this one is forgotten.
            }
        }).detach();
    } catch (const std::exception&) {
        // No thread could be started: the report is dropped, as a failed report would be.
    }
}

}  // namespace merovan
