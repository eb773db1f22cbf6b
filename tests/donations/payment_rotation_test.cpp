/*
 * Checks which payment account is on the card at a given time. The time divided by the rotation
 * length, rounded down, gives the period, and the period modulo the number of ready methods picks
 * the account. Two helpers build a config with every account on and a set of textures for chosen
 * methods, and the tests vary these and the time. Nothing is kept between calls, so the same
 * inputs give the same pick.
 */
#include "donations/payment_rotation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace merovan {
namespace {

constexpr std::uint64_t max_period = std::numeric_limits<std::uint64_t>::max();

PaymentsConfig all_accounts_on() {
    PaymentsConfig payments;
    payments.enabled = true;
    for (PaymentAccountConfig* account :
         {&payments.zelle, &payments.cash_app, &payments.venmo, &payments.paypal, &payments.custom})
        account->enabled = true;
    return payments;
}

// A texture's place is its method's enum value and its id is that value plus one, so zelle gets id
// 1 at index 0 and venmo id 3 at index 2. Methods not listed keep an empty handle and so are not
// ready.
PaymentTextures textures_of(std::initializer_list<PaymentMethod> methods) {
    PaymentTextures textures;
    for (PaymentMethod method : methods)
        textures[static_cast<std::size_t>(method)] = TextureHandle{static_cast<std::uint64_t>(method) + 1, 264, 264};
    return textures;
}

TEST(PaymentRotation, zelle_and_venmo_take_turns_every_rotation_period) {
    const PaymentsConfig payments = all_accounts_on();
    const PaymentTextures textures = textures_of({PaymentMethod::zelle, PaymentMethod::venmo});
    // With two methods ready, even periods show zelle and odd ones venmo: 19.999 s is still in
    // period 1, and 20.0 s begins period 2.
    const struct {
        double seconds;
        PaymentMethod shown;
        std::uint64_t period;
    } cases[] = {
        {0.0, PaymentMethod::zelle, 0},
        {9.999, PaymentMethod::zelle, 0},
        {10.0, PaymentMethod::venmo, 1},
        {19.999, PaymentMethod::venmo, 1},
        {20.0, PaymentMethod::zelle, 2},
        {-30.0, PaymentMethod::zelle, 0},         // before the start counts as the start
        {std::nan(""), PaymentMethod::zelle, 0},  // no time at all: the first period
        {std::numeric_limits<double>::infinity(), PaymentMethod::venmo, max_period},  // held at 2^64 - 1 (odd)
        {1e300, PaymentMethod::venmo, max_period},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(pick_rotating_account(payments, textures, c.seconds), (RotationPick{c.shown, c.period}));
    }
}

TEST(PaymentRotation, the_period_holds_every_whole_quotient_below_2_to_the_64) {
    const double largest_below = std::nextafter(18446744073709551616.0, 0.0);  // 2^64 - 2048
    EXPECT_EQ(compute_rotation_period(largest_below, 1), 18446744073709549568ULL);
    // 2^64 itself does not fit the type, and converting such a double is undefined in C++, so the
    // quotient has to be limited before the conversion.
    EXPECT_EQ(compute_rotation_period(18446744073709551616.0, 1), max_period);
    EXPECT_EQ(compute_rotation_period(2.5, 0), 2U) << "a rotation of 0 s counts as 1 s";
    EXPECT_EQ(compute_rotation_period(59.9, 30), 1U);
    EXPECT_EQ(compute_rotation_period(-0.0, 10), 0U);
}

TEST(PaymentRotation, a_method_is_ready_only_when_enabled_and_holding_a_texture) {
    PaymentsConfig payments = all_accounts_on();
    payments.cash_app.enabled = false;  // a texture, but switched off
    // Venmo is on but has no texture.
    const PaymentTextures textures =
        textures_of({PaymentMethod::cash_app, PaymentMethod::paypal, PaymentMethod::custom});
    // Only paypal and custom are ready, and the turns are counted over these two alone, so
    // switched-off methods leave no gaps: period 0 gives paypal, 1 custom and 2 paypal again.
    EXPECT_EQ(pick_rotating_account(payments, textures, 0.0).method, PaymentMethod::paypal);
    EXPECT_EQ(pick_rotating_account(payments, textures, 10.0).method, PaymentMethod::custom);
    EXPECT_EQ(pick_rotating_account(payments, textures, 20.0).method, PaymentMethod::paypal);
}

TEST(PaymentRotation, nothing_ready_shows_nothing_in_period_0) {
    PaymentsConfig payments = all_accounts_on();
    // 12345 s would otherwise fall in a late period, but with nothing ready the pick equals a
    // default one, period 0 included.
    EXPECT_EQ(pick_rotating_account(payments, textures_of({}), 12345.0), RotationPick{});
    payments.zelle.enabled = false;
    EXPECT_EQ(pick_rotating_account(payments, textures_of({PaymentMethod::zelle}), 12345.0), RotationPick{});
}

TEST(PaymentRotation, the_next_period_begins_at_the_next_whole_rotation) {
    EXPECT_DOUBLE_EQ(seconds_to_next_rotation(0.0, 10), 10.0);
    EXPECT_DOUBLE_EQ(seconds_to_next_rotation(12.5, 10), 7.5);
    // Exactly on a boundary the answer is a full rotation and not 0, so a caller waiting this long
    // always moves forward.
    EXPECT_DOUBLE_EQ(seconds_to_next_rotation(20.0, 10), 10.0);
    EXPECT_DOUBLE_EQ(seconds_to_next_rotation(3.25, 0), 0.75);  // 0 counts as 1
    // The period before the start is period 0, which ends at 10 s, so from -2 s the wait is 12 s.
    EXPECT_DOUBLE_EQ(seconds_to_next_rotation(-2.0, 10), 12.0);
    // Here the period is already held at its largest value, so no next one ever begins.
    EXPECT_EQ(seconds_to_next_rotation(1e300, 10), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace merovan
