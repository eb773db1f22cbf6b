#pragma once
// The donation panel as the board keeps it between frames: the card in whichever slot shows it,
// and the impression check after the board is drawn. Both read the same frame's GUI time, so the
// report names the method the card showed.
//
//   each frame                                 what happens
//   before drawing    set_textures             the five payment slots' pictures of this frame
//   the slot's body   draw_body                pick_rotating_account, then the card
//   after drawing     report_impression        update_impression_check; a due report goes out on
//                                              its own detached worker
//
// A card that shows a method asks for the board to be drawn again when the next rotation period
// begins, so the next method appears on time however seldom the board draws otherwise.

#include "common/language.hpp"
#include "config/app_config.hpp"
#include "donations/donation_card.hpp"
#include "donations/payment_impression.hpp"
#include "donations/payment_rotation.hpp"
#include "panels/board_contents.hpp"
#include "render/painter.hpp"

namespace merovan {

class DonationPanel {
public:
    /// The payment slots' pictures for the frame about to be drawn.
    void set_textures(const PaymentTextures& textures) { textures_ = textures; }

    /// The card of this frame in `area` (the panel's body); `language` as the slot titles it.
    void draw_body(Painter& painter, const BoardFrame& frame, const Rect& area, DisplayLanguage language);

    /// After the board is drawn: the impression check at GUI time `seconds`, sending a due report.
    void report_impression(const PaymentsConfig& payments, double seconds);

    const ImpressionTracker& impressions() const { return impressions_; }

private:
    PaymentTextures textures_;
    DonationCardCache card_;
    ImpressionTracker impressions_;
};

}  // namespace merovan
