#pragma once
// What the board's cells show in the running program: every panel (BoardPanels), and the two cards
// that need the board's services, the live-stream card and the donation card.
// - The board keeps its one inline player here across frames; the card drives it wherever a slot
//   draws it, and after each frame the slot pass's report stops a player that no slot has drawn
//   for 2 s.
// - The donation panel keeps its texts and the last impression report's key; it gets the payment
//   pictures before each frame and reports the frame's impression after the board is drawn.

#include "donations/donation_panel.hpp"
#include "panels/board_panels.hpp"
#include "panels/draw_board.hpp"
#include "process/process_environment.hpp"
#include "streams/inline_player.hpp"
#include "streams/inline_video_card.hpp"
#include "streams/stream_services.hpp"
#include "ui/gl_texture_uploader.hpp"

#include <chrono>
#include <optional>

namespace merovan {

class BoardAppContents final : public BoardPanels {
public:
    /// The live-stream card starts its outside programs (ffmpeg, yt-dlp, the players) from where
    /// `programs` says.
    explicit BoardAppContents(const ProcessEnvironment& programs);

    /// Before the board is drawn: this frame's monotonic time, the click it received, if any, and
    /// the payment slots' pictures.
    void begin_frame(std::chrono::steady_clock::time_point now, std::optional<Vec2> click,
                     const PaymentTextures& payment_textures);

    /// After the board is drawn, with what the frame reported and the frame's GUI time in seconds
    /// (the payment impression of the frame, when one is due).
    void end_frame(const BoardReport& report, const PaymentsConfig& payments, double seconds);

    void draw_live_stream_body(Painter& painter, const BoardFrame& frame, const Rect& area,
                               DisplayLanguage language) override;
    void draw_donation_body(Painter& painter, const BoardFrame& frame, const Rect& area,
                            DisplayLanguage language) override;

    const InlinePlayer& live_stream() const { return player_; }
    const DonationPanel& donations() const { return donations_; }

private:
    std::chrono::steady_clock::time_point now_{};
    std::optional<Vec2> click_;
    StreamServices services_;
    GlTextureUploader textures_;  // the live stream's frames (GL: UI thread, context current)
    InlinePlayer player_;
    InlineVideoCardView card_view_;
    DonationPanel donations_;
};

}  // namespace merovan
