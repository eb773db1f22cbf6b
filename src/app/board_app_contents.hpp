#pragma once
// What the board's cells show in the running program. So far the live-stream card: the board keeps
// its one inline player here across frames, the card drives it wherever a slot draws it, and after
// each frame the slot pass's report stops a player that no slot has drawn for 2 s. The other cells
// keep BoardContents' defaults.

#include "panels/board_contents.hpp"
#include "panels/draw_board.hpp"
#include "streams/inline_player.hpp"
#include "streams/inline_video_card.hpp"
#include "streams/stream_services.hpp"
#include "ui/gl_texture_uploader.hpp"

#include <chrono>
#include <optional>

namespace merovan {

class BoardAppContents final : public BoardContents {
public:
    /// Before the board is drawn: this frame's monotonic time and the click it received, if any.
    void begin_frame(std::chrono::steady_clock::time_point now, std::optional<Vec2> click);

    /// After the board is drawn, with what the frame reported.
    void end_frame(const BoardReport& report);

    void draw_live_stream_body(Painter& painter, const BoardFrame& frame, const Rect& area,
                               DisplayLanguage language) override;

    const InlinePlayer& live_stream() const { return player_; }

private:
    std::chrono::steady_clock::time_point now_{};
    std::optional<Vec2> click_;
    StreamServices services_;
    GlTextureUploader textures_;  // the live stream's frames (GL: UI thread, context current)
    InlinePlayer player_;
    InlineVideoCardView card_view_;
};

}  // namespace merovan
