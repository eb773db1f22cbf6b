/*
 * Paints the donation card for the payment method whose turn it is at the current GUI time, and
 * starts sending an impression report when the check yields one.
 */
#include "donations/donation_panel.hpp"

namespace merovan {

void DonationPanel::draw_body(Painter& painter, const BoardFrame& frame, const Rect& area, DisplayLanguage language) {
    const PaymentsConfig& payments = frame.config.payments;
    // The pick reads the stored textures, so this frame's must be set before drawing.
    const RotationPick pick = pick_rotating_account(payments, textures_, frame.gui_seconds);
    draw_donation_card_body(painter, card_, area,
                            {pick.method, language, payments, textures_, frame.palette, frame.scale});
    // The next period may show the next method.
    if (pick.method) frame.repaint_within(seconds_to_next_rotation(frame.gui_seconds, payments.rotation_seconds));
}

void DonationPanel::report_impression(const PaymentsConfig& payments, double seconds) {
    if (auto report = update_impression_check(impressions_, payments, textures_, seconds))
        start_payment_impression(std::move(*report));
}

}  // namespace merovan
