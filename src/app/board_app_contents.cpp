/*
 * Supplies the live-stream and donation cards to the board: begin_frame stores the frame's time,
 * click and pictures, the two body methods use them while the board is drawn, and end_frame
 * settles the player, the click and the impression.
 */
#include "app/board_app_contents.hpp"

namespace merovan {

BoardAppContents::BoardAppContents(const ProcessEnvironment& programs) { services_.search_path = programs.search_path; }

void BoardAppContents::begin_frame(std::chrono::steady_clock::time_point now, std::optional<Vec2> click,
                                   const PaymentTextures& payment_textures) {
    now_ = now;
    click_ = click;
    donations_.set_textures(payment_textures);
}

void BoardAppContents::end_frame(const BoardReport& report, const PaymentsConfig& payments, double seconds) {
    update_inline_player_visibility(player_, report.live_stream_drawn, now_, textures_);
    // A click counts for one frame; a body drawn before the next begin_frame sees none.
    click_.reset();
    donations_.report_impression(payments, seconds);
}

void BoardAppContents::draw_live_stream_body(Painter& painter, const BoardFrame& frame, const Rect& area,
                                             DisplayLanguage language) {
    const InlineVideoCardInput input{frame.config.experimental, language, frame.palette.body_text, click_, now_};
    // The wait is passed on in seconds, so 40 ms becomes 0.04; without a value the card asks for
    // no repaint.
    if (const auto repaint = inline_video_card_body(painter, area, input, player_, card_view_, services_, textures_))
        frame.repaint_within(std::chrono::duration<double>(*repaint).count());
}

void BoardAppContents::draw_donation_body(Painter& painter, const BoardFrame& frame, const Rect& area,
                                          DisplayLanguage language) {
    donations_.draw_body(painter, frame, area, language);
}

}  // namespace merovan
