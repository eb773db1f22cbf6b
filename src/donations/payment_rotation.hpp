#pragma once
// Which payment method the donation card shows. A method is ready when its account is enabled and
// its slot holds a texture; the ready methods take turns in method order (zelle, cash_app, venmo,
// paypal, custom), each for `rotation_seconds` (0 counts as 1):
//
//   period  floor(max(t, 0) / max(rotation_seconds, 1)), held at 2^64 - 1; a NaN t gives 0
//   shown   ready[period mod ready count]; nothing (and period 0) when no method is ready
//
// t is the GUI clock of the frame, in seconds since the program started. The card and the
// impression check take the same frame's t, so the card on screen and the report name the same
// method. With Zelle and Venmo ready and a rotation of 10 s:
//
//   t        0 .. 9.999   10 .. 19.999   20 ..
//   shown    Zelle        Venmo          Zelle
//   period   0            1              2

#include "config/app_config.hpp"
#include "payments/payment_method.hpp"
#include "render/painter.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace merovan {

/// The five payment slots' textures, indexed by PaymentMethod.
using PaymentTextures = std::array<std::optional<TextureHandle>, 5>;

/// The method on the card and the rotation period it was picked in.
struct RotationPick {
    std::optional<PaymentMethod> method;  // none: no method is ready
    std::uint64_t period = 0;

    bool operator==(const RotationPick&) const = default;
};

/// The rotation period of GUI time `seconds` (see above).
std::uint64_t compute_rotation_period(double seconds, std::uint64_t rotation_seconds);

/// Seconds from GUI time `seconds` until the next rotation period begins.
double seconds_to_next_rotation(double seconds, std::uint64_t rotation_seconds);

/// The method shown at GUI time `seconds`, and the period.
RotationPick pick_rotating_account(const PaymentsConfig& payments, const PaymentTextures& textures, double seconds);

}  // namespace merovan
