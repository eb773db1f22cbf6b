// The inline player against the real ffmpeg: the test makes a short HLS stream with ffmpeg's test
// source, serves it on 127.0.0.1 and plays it to its end.

#include "stream_test_support.hpp"
#include "streams/inline_player.hpp"
#include "support/log_capture.hpp"
#include "support/loopback_server.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;

const StreamClock::time_point t0 = StreamClock::time_point{} + 1h;

/// Plays the stream of `picture` at `max_width` to its end; the statuses seen on the way.
std::set<std::string> play_to_the_end(const std::string& picture, std::uint32_t max_width, InlinePlayer& player,
                                      testing::RecordingUploader& textures) {
    testing::TempDir dir;
    testing::make_hls_stream(dir.path(), picture);
    if (::testing::Test::HasFatalFailure()) return {};
    testing::LoopbackServer server;
    testing::serve_hls(server, dir.path());
    server.start();

    InlineVideoParams params;
    params.max_width = max_width;
    set_inline_player_key(player, "hls", textures);
    EXPECT_EQ(start_inline_stream(player, server.url("/hls/stream.m3u8"), false, params, false, t0, StreamServices{},
                                  textures),
              std::nullopt);
    std::set<std::string> statuses;
    EXPECT_TRUE(testing::poll_until(player, t0, textures, [&] {
        if (player.status) statuses.insert(*player.status);
        return !player.running;
    }));
    return statuses;
}

TEST(HlsPlayback, live_frames_arrive_and_the_end_of_the_stream_schedules_a_retry) {
    InlinePlayer player;
    testing::RecordingUploader textures;
    const auto statuses = play_to_the_end("testsrc=size=320x180:rate=10", 320, player, textures);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_TRUE(statuses.contains("Inline stream: live"));
    ASSERT_GE(textures.uploads.size(), 3U) << "frames shown";
    EXPECT_EQ(textures.uploads.back().width, 320);
    EXPECT_EQ(textures.uploads.back().height, 180);
    // ffmpeg ended cleanly at the end of the playlist: the player waits 10 s and tries again.
    EXPECT_EQ(player.last_error, "Inline stream ended");
    EXPECT_EQ(player.status, "Inline stream: reconnecting in 10s");
    EXPECT_EQ(player.retry_deadline, t0 + 10s);
    EXPECT_NE(player.frame_texture.id, 0U);
}

TEST(HlsPlayback, a_stream_from_a_phone_held_upright_plays_at_the_configured_width) {
    // 540 x 960 (9:16), scaled by ffmpeg to the default width of 960: 960 x 1706 frames.
    InlinePlayer player;
    testing::RecordingUploader textures;
    testing::LogCapture log;
    const auto statuses = play_to_the_end("testsrc=size=540x960:rate=10", 960, player, textures);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_TRUE(statuses.contains("Inline stream: live"));
    ASSERT_GE(textures.uploads.size(), 3U) << "frames shown";
    for (const auto& upload : textures.uploads) {
        EXPECT_EQ(upload.width, 960);
        EXPECT_EQ(upload.height, 1706);
    }
    for (const auto& event : log.events("merovan::ui"))
        EXPECT_FALSE(event.message.starts_with("inline video frame")) << event.message;
    EXPECT_EQ(player.frames_too_large, std::nullopt);
}

}  // namespace
}  // namespace merovan
