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
// loaded (at start, after each applied configuration, and for a slot whose picture a new window
// size shows at another size), never per frame. Only while `enabled` of `payments` is on, and only
// for accounts whose own `enabled` is on; every other slot stays empty. Every payment picture is
// drawn with nearest filtering, so a QR code's modules stay sharp. An imported or file picture is
// decoded no larger than the slot's place shows it (images/image_source.hpp); a generated QR code
// is drawn at its own size, 8 pixels a module.

#include "common/one_shot.hpp"
#include "common/resource_path.hpp"
#include "config/app_config.hpp"
#include "images/color_image.hpp"
#include "images/image_source.hpp"
#include "payments/payment_method.hpp"

#include <array>
#include <memory>
#include <optional>
#include <stop_token>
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
    PicturePlace place;                      // the slot's bound and the picture it shows now
    std::stop_token stop;                    // stopped: the load ends early with no picture
};

/// The request for `method`'s slot under `payments`; nothing when the slot stays empty (payments
/// or the account switched off).
std::optional<PaymentCardRequest> payment_card_request(const PaymentsConfig& payments, PaymentMethod method,
                                                       const ResourceSearchFolders& folders, int max_texture_size,
                                                       std::shared_ptr<PictureCache> pictures);

/// The slot's picture (the order above), or nothing. Blocks: run it on a worker.
std::optional<SharedPicture> load_payment_card_image(const PaymentCardRequest& request);

/// A running load of one slot: its reply is the picture or nothing. Dropping it stops the load.
using PaymentCardLoad = OneShotReceiver<std::optional<SharedPicture>>;

/// The five slots' places in method order; none for a slot not to be loaded now.
using PaymentPlaces = std::array<std::optional<PicturePlace>, 5>;

/// Every slot loaded, unbounded.
inline const PaymentPlaces every_payment_place{PicturePlace{}, PicturePlace{}, PicturePlace{}, PicturePlace{},
                                               PicturePlace{}};

/// Starts the loads of the slots `places` names, in method order, decoding through `pictures` for
/// each slot's place; an empty entry is a slot not asked for or one that stays empty.
std::array<std::optional<PaymentCardLoad>, 5> start_payment_card_loads(
    const PaymentsConfig& payments, const ResourceSearchFolders& folders, int max_texture_size,
    const std::shared_ptr<PictureCache>& pictures, const PaymentPlaces& places = every_payment_place);

}  // namespace merovan
