#pragma once
// The picture of one payment slot ("payment_zelle", "payment_cash_app", ...), in this order:
//
//   1. imported image   `qr_image_data` not blank: loaded as an image source; a picture ends here
//   2. payment link     payment_display_link of the account and the gateway settings:
//                         a link     its QR code (qr_code.hpp); when no level-M symbol holds it:
//                                    WARN "failed generating <slot> QR code: <message>", no
//                                    picture, and no file is tried
//                         an error   WARN "failed normalizing <slot> payment link: <message>"; on to 3
//                         no link    on to 3
//   3. fallback         an imported image (which failed in 1 and would fail again): no picture;
//                       otherwise the `qr_image` file or address, as any image source
//
// Every WARN line has the target merovan::app; the image sources log their own failures. A QR code
// wider than the GPU's largest texture is refused like any other picture that size.
//
// Reading files and downloads block, so the board loads the five slots on workers when images are
// loaded (at start and after each applied configuration), never per frame. Only while `enabled` of
// `payments` is on, and only for accounts whose own `enabled` is on; every other slot stays empty.
// Every payment picture is drawn with nearest filtering, so a QR code's modules stay sharp.

#include "common/one_shot.hpp"
#include "common/resource_path.hpp"
#include "config/app_config.hpp"
#include "images/color_image.hpp"
#include "images/image_source.hpp"
#include "payments/payment_method.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// The texture slot of a method: "payment_zelle", "payment_cash_app", "payment_venmo",
/// "payment_paypal" or "payment_custom".
std::string_view payment_slot_name(PaymentMethod method);

/// Everything one slot's load needs, owned, so it can run on a worker.
struct PaymentCardRequest {
    PaymentMethod method = PaymentMethod::zelle;
    PaymentAccountConfig account;
    bool gateway_enabled = false;
    std::string gateway_base_url;
    std::string board_id;
    std::string campaign_id;
    ResourceSearchFolders folders;  // where relative image files are looked for
    HttpOptions http = image_http_options();
    int max_texture_size = 4096;             // longest side in pixels the GPU takes
    std::shared_ptr<PictureCache> pictures;  // the board's shared pictures (image_source.hpp)
};

/// The request for `method`'s slot under `payments`; nothing when the slot stays empty (payments
/// or the account switched off).
std::optional<PaymentCardRequest> payment_card_request(const PaymentsConfig& payments, PaymentMethod method,
                                                       const ResourceSearchFolders& folders, int max_texture_size,
                                                       std::shared_ptr<PictureCache> pictures);

/// The slot's picture (the order above), or nothing. Blocks: run it on a worker.
std::optional<SharedPicture> load_payment_card_image(const PaymentCardRequest& request);

/// A running load of one slot: its reply is the picture or nothing.
using PaymentCardLoad = OneShotReceiver<std::optional<SharedPicture>>;

/// Starts the loads of the five slots in method order, decoding through `pictures`; an empty
/// entry is a slot that stays empty.
std::array<std::optional<PaymentCardLoad>, 5> start_payment_card_loads(const PaymentsConfig& payments,
                                                                       const ResourceSearchFolders& folders,
                                                                       int max_texture_size,
                                                                       const std::shared_ptr<PictureCache>& pictures);

}  // namespace merovan
