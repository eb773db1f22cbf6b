#pragma once
// What the board's cells show in the running program. So far the donation card: the board keeps
// the donation panel here across frames (its texts and the last impression report's key), hands
// it the payment pictures before each frame and lets it report the frame's impression after the
// board is drawn. The other cells keep BoardContents' defaults.

#include "donations/donation_panel.hpp"
#include "panels/board_contents.hpp"

namespace merovan {

class BoardAppContents final : public BoardContents {
public:
    /// Before the board is drawn: the payment slots' pictures of this frame.
    void set_payment_textures(const PaymentTextures& textures) { donations_.set_textures(textures); }

    /// After the board is drawn: the payment impression of the frame at GUI time `seconds`.
    void report_impression(const PaymentsConfig& payments, double seconds) {
        donations_.report_impression(payments, seconds);
    }

    void draw_donation_body(Painter& painter, const BoardFrame& frame, const Rect& area,
                            DisplayLanguage language) override {
        donations_.draw_body(painter, frame, area, language);
    }

    const DonationPanel& donations() const { return donations_; }

private:
    DonationPanel donations_;
};

}  // namespace merovan
