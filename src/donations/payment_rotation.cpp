#include "donations/payment_rotation.hpp"

#include "config/payment_accounts.hpp"

#include <cmath>
#include <limits>

namespace merovan {

std::uint64_t compute_rotation_period(double seconds, std::uint64_t rotation_seconds) {
    if (std::isnan(seconds) || seconds <= 0.0) return 0;
    const double quotient = seconds / static_cast<double>(rotation_seconds == 0 ? 1 : rotation_seconds);
    // 2^64 is the first double the period cannot hold; converting it or anything above is undefined.
    constexpr double beyond = 18446744073709551616.0;
    if (!(quotient < beyond)) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(quotient);  // truncation is floor for a positive quotient
}

double seconds_to_next_rotation(double seconds, std::uint64_t rotation_seconds) {
    const double length = static_cast<double>(rotation_seconds == 0 ? 1 : rotation_seconds);
    if (std::isnan(seconds)) return length;
    if (seconds < 0.0) return length - seconds;  // period 0 lasts until the first whole length
    const double next = (std::floor(seconds / length) + 1.0) * length;
    // Where the clock no longer holds the period's fractions, the period never changes again.
    if (!(next > seconds) || !std::isfinite(next)) return std::numeric_limits<double>::infinity();
    return next - seconds;
}

RotationPick pick_rotating_account(const PaymentsConfig& payments, const PaymentTextures& textures, double seconds) {
    std::array<PaymentMethod, 5> ready{};
    std::size_t count = 0;
    for (const PaymentMethod method : all_payment_methods)
        if (payment_account(payments, method).enabled && textures[static_cast<std::size_t>(method)])
            ready[count++] = method;
    if (count == 0) return {};
    const std::uint64_t period = compute_rotation_period(seconds, payments.rotation_seconds);
    return {ready[static_cast<std::size_t>(period % count)], period};
}

}  // namespace merovan
