/*
 * Finds the picture for a payment method's slot and runs that work on workers.
 * start_payment_card_loads builds a self-contained request for each wanted slot and hands it to a
 * one-shot job; the job calls load_payment_card_image, which tries the imported image, then a QR
 * code generated from the payment link, then the configured file. Results come back through the
 * receivers, and a slot without a picture yields an empty optional rather than an error.
 */
#include "donations/payment_card_image.hpp"

#include "common/log.hpp"
#include "common/white_space.hpp"
#include "config/payment_accounts.hpp"
#include "donations/qr_code.hpp"
#include "payments/gateway_link.hpp"

#include <utility>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::app";

bool holds_imported_image(const PaymentAccountConfig& account) {
    // Text of white space only counts as no import, so the configured file stays available as a
    // fallback.
    return account.qr_image_data && !is_blank(*account.qr_image_data);
}

std::optional<SharedPicture> load_source(const PaymentCardRequest& request, const std::optional<std::string>& source) {
    ImageRequest image;
    image.slot = std::string(payment_slot_name(request.method));
    image.source = source;
    image.folders = request.folders;
    image.http = request.http;
    image.max_texture_size = request.max_texture_size;
    image.pictures = request.pictures;
    image.place = request.place;
    image.stop = request.stop;
    return load_image(image);
}

}  // namespace

std::string_view payment_slot_name(PaymentMethod method) {
    switch (method) {
        case PaymentMethod::zelle: return "payment_zelle";
        case PaymentMethod::cash_app: return "payment_cash_app";
        case PaymentMethod::venmo: return "payment_venmo";
        case PaymentMethod::paypal: return "payment_paypal";
        case PaymentMethod::custom: return "payment_custom";
    }
    return "payment_custom";
}

std::optional<PaymentCardRequest> payment_card_request(const PaymentsConfig& payments, PaymentMethod method,
                                                       const ResourceSearchFolders& folders, int max_texture_size,
                                                       std::shared_ptr<PictureCache> pictures) {
    const PaymentAccountConfig& account = payment_account(payments, method);
    if (!payments.enabled || !account.enabled) return std::nullopt;
    // Settings are copied, so the load does not depend on `payments` outliving this call or
    // staying unchanged while a worker runs.
    PaymentCardRequest request;
    request.method = method;
    request.account = account;
    request.gateway_enabled = payments.gateway_enabled;
    request.gateway_base_url = payments.gateway_base_url;
    request.board_id = payments.board_id;
    request.campaign_id = payments.campaign_id;
    request.folders = folders;
    request.max_texture_size = max_texture_size;
    request.pictures = std::move(pictures);
    return request;
}

std::optional<SharedPicture> load_payment_card_image(const PaymentCardRequest& request) {
    const std::string slot(payment_slot_name(request.method));
    const bool imported = holds_imported_image(request.account);
    if (imported) {
        // A failed import does not end the load: the payment link is still tried below.
        if (auto image = load_source(request, request.account.qr_image_data)) return image;
    }

    const GatewaySettings gateway{request.gateway_enabled, request.gateway_base_url, request.board_id,
                                  request.campaign_id};
    const PaymentLinkResult link = payment_display_link(request.method, account_text(request.account), gateway);
    // The first test rules out an error, the second an account without a link.
    if (link && *link) {
        auto image = make_qr_image(**link);
        // An oversized code becomes an error here, so it shares the warning and the early return
        // with a code that could not be made.
        if (image && (image->width > request.max_texture_size || image->height > request.max_texture_size))
            image = std::unexpected("QR image of " + std::to_string(image->width) + " x " +
                                    std::to_string(image->height) + " pixels exceeds the largest texture of " +
                                    std::to_string(request.max_texture_size) + " pixels a side");
        if (!image) {
            log::warn(log_target, "failed generating " + slot + " QR code: " + image.error());
            return std::nullopt;
        }
        // Drawn, not decoded: a QR picture (at most 1,480 pixels a side) is outside the decoded budget.
        return std::make_shared<const ColorImage>(std::move(*image));
    }
    if (!link) log::warn(log_target, "failed normalizing " + slot + " payment link: " + link.error());

    // An imported image that failed above fails the same way again: the slot stays empty rather
    // than showing a packaged picture the owner replaced.
    if (imported) return std::nullopt;
    return load_source(request, request.account.qr_image);
}

std::array<std::optional<PaymentCardLoad>, 5> start_payment_card_loads(
    const PaymentsConfig& payments, const ResourceSearchFolders& folders, int max_texture_size,
    const std::shared_ptr<PictureCache>& pictures, const PaymentPlaces& places) {
    std::array<std::optional<PaymentCardLoad>, 5> loads;
    for (const PaymentMethod method : all_payment_methods) {
        // The enumerator's value is the index into both arrays, so the values must run from 0 to 4
        // and agree with the order of `places`.
        const auto index = static_cast<std::size_t>(method);
        if (!places[index]) continue;
        auto request = payment_card_request(payments, method, folders, max_texture_size, pictures);
        if (!request) continue;
        // payment_card_request leaves the place at its default, so it is filled in here.
        request->place = *places[index];
        // The job owns the request by move; the lambda is mutable because it sets the stop token.
        loads[index].emplace(start_one_shot_job<std::optional<SharedPicture>>(
            [request = std::move(*request)](OneShotSender<std::optional<SharedPicture>> reply) mutable {
                // The token is taken before the send consumes `reply`; through it a dropped
                // receiver can end the load early.
                request.stop = reply.stop_token();
                std::move(reply).send(load_payment_card_image(request));
            }));
    }
    return loads;
}

}  // namespace merovan
