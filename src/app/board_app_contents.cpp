#include "app/board_app_contents.hpp"

namespace merovan {

void BoardAppContents::begin_frame(std::chrono::steady_clock::time_point now, std::optional<Vec2> click) {
    now_ = now;
    click_ = click;
}

void BoardAppContents::end_frame(const BoardReport& report) {
    update_inline_player_visibility(player_, report.live_stream_drawn, now_, textures_);
    click_.reset();
}

void BoardAppContents::draw_live_stream_body(Painter& painter, const BoardFrame& frame, const Rect& area,
                                             DisplayLanguage language) {
    const InlineVideoCardInput input{frame.config.experimental, language, frame.palette.body_text, click_, now_};
    inline_video_card_body(painter, area, input, player_, card_view_, services_, textures_);
}

}  // namespace merovan
