// The live-stream card in the board's own slot pass: draw_board draws the card in the slot the
// configuration names and reports it, and the report stops a player that no slot draws.

#include "panels/draw_board.hpp"
#include "render/recording_painter.hpp"
#include "stream_test_support.hpp"
#include "streams/inline_player.hpp"
#include "streams/inline_video_card.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace merovan {
namespace {

using namespace std::chrono_literals;

const StreamClock::time_point t0 = StreamClock::time_point{} + 1000h;

/// The board's cells with the live-stream card in its slot, as the program draws them.
class StreamContents final : public BoardContents {
public:
    StreamContents(InlinePlayer& player, TextureUploader& textures, const StreamServices& services)
        : player_(player), textures_(textures), services_(services) {}
    void draw_live_stream_body(Painter& painter, const BoardFrame& frame, const Rect& area,
                               DisplayLanguage language) override {
        const InlineVideoCardInput input{frame.config.experimental, language, frame.palette.body_text, {}, now};
        inline_video_card_body(painter, area, input, player_, view_, services_, textures_);
    }
    StreamClock::time_point now;

private:
    InlinePlayer& player_;
    TextureUploader& textures_;
    const StreamServices& services_;
    InlineVideoCardView view_;
};

TEST(LiveStreamSlot, the_player_stops_2_s_after_no_slot_draws_it_and_plays_again_when_one_does) {
    testing::TempDir dir;
    const auto frames = dir / "frames.mjpeg";
    std::ofstream(frames, std::ios::binary) << testing::solid_jpeg(64, 36, 0, 0, 255);
    testing::write_stub_ffmpeg(dir / "bin", "while :; do /bin/cat '" + frames.string() + "'; /bin/sleep 0.02; done");
    StreamServices services;
    services.search_path = (dir / "bin").string();

    InlinePlayer player;
    testing::RecordingUploader textures;
    StreamContents contents(player, textures, services);
    DisplayData data;
    data.show_jewish_history_panel = true;
    AppConfig config;
    config.experimental.web_embed_enabled = true;
    config.experimental.web_embed_replace = WebEmbedReplacePanel::jewish_history;
    config.experimental.web_embed_url = "http://127.0.0.1:9/live.m3u8";
    // One frame of the program: the board drawn, then its report handed to the player.
    const auto frame = [&](StreamClock::time_point now) {
        RecordingPainter painter;
        contents.now = now;
        const BoardReport report = draw_board(painter, data, config, BoardInputs{{1280.0F, 720.0F}}, contents);
        update_inline_player_visibility(player, report.live_stream_drawn, now, textures);
        return report;
    };

    ASSERT_TRUE(frame(t0).live_stream_drawn);
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (textures.uploads.empty() && std::chrono::steady_clock::now() < until) frame(t0);
    ASSERT_FALSE(textures.uploads.empty()) << "a frame of the stream";
    const int pid = std::stoi(testing::read_file(dir / "bin" / "ffmpeg.pid"));

    // The owner switches the embed off: the slot shows its own panel again.
    config.experimental.web_embed_enabled = false;
    EXPECT_FALSE(frame(t0 + 1s).live_stream_drawn);
    EXPECT_TRUE(player.running);
    frame(t0 + 2s);
    EXPECT_FALSE(player.running);
    EXPECT_EQ(player.frame_texture.id, 0U);
    EXPECT_TRUE(testing::process_gone(pid)) << "ffmpeg ended with the player";

    // Switched on again: the card plays at once.
    config.experimental.web_embed_enabled = true;
    frame(t0 + 3s);
    EXPECT_TRUE(player.running);
    frame(t0 + 6s);
    EXPECT_TRUE(player.running) << "drawn in every frame, it plays on";
    stop_inline_stream(player, textures);
}

}  // namespace
}  // namespace merovan
