// The inline player against the real ffmpeg: the test makes a short HLS stream with ffmpeg's test
// source, serves it on 127.0.0.1 and plays it to its end.

#include "process/run_process.hpp"
#include "stream_test_support.hpp"
#include "streams/inline_player.hpp"
#include "support/loopback_server.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

namespace merovan {
namespace {

using namespace std::chrono_literals;

/// Eight one-second segments of ffmpeg's test picture, 320 x 180 at 10 frames a second. The player's
/// ffmpeg drops what it reads while it probes the input (-fflags nobuffer, a few seconds' worth),
/// so a shorter stream would end before its first picture.
void make_hls_stream(const std::filesystem::path& folder) {
    const std::vector<std::string> args{"-hide_banner",
                                        "-loglevel",
                                        "error",
                                        "-nostdin",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "testsrc=size=320x180:rate=10",
                                        "-t",
                                        "8",
                                        "-c:v",
                                        "mpeg2video",
                                        "-g",
                                        "10",
                                        "-f",
                                        "hls",
                                        "-hls_time",
                                        "1",
                                        "-hls_list_size",
                                        "0",
                                        "-hls_playlist_type",
                                        "vod",
                                        "-hls_segment_filename",
                                        (folder / "segment%d.ts").string(),
                                        (folder / "stream.m3u8").string()};
    RunOptions options;
    options.deadline = 60s;
    const auto made = run_process("ffmpeg", args, options);
    ASSERT_TRUE(made) << "ffmpeg is needed for this test (scripts/install-deps): " << made.error();
    ASSERT_TRUE(made->status.success()) << made->standard_error;
}

TEST(HlsPlayback, live_frames_arrive_and_the_end_of_the_stream_schedules_a_retry) {
    testing::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(make_hls_stream(dir.path()));
    testing::LoopbackServer server;
    server.routes().Get(
        R"(/hls/([a-z0-9]+\.(m3u8|ts)))", [&](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1].str();
            // Segments come at a pace, as from a live source, so the stream plays for a while.
            if (name.ends_with(".ts")) std::this_thread::sleep_for(100ms);
            response.set_content(testing::read_file(dir / name),
                                 name.ends_with(".ts") ? "video/mp2t" : "application/vnd.apple.mpegurl");
        });
    server.start();

    InlinePlayer player;
    testing::RecordingUploader textures;
    InlineVideoParams params;
    params.max_width = 320;
    set_inline_player_key(player, "hls", textures);
    const auto now = StreamClock::time_point{} + 1h;
    ASSERT_EQ(start_inline_stream(player, server.url("/hls/stream.m3u8"), false, params, false, now, StreamServices{},
                                  textures),
              std::nullopt);
    std::set<std::string> statuses;
    ASSERT_TRUE(testing::poll_until(player, now, textures, [&] {
        if (player.status) statuses.insert(*player.status);
        return !player.running;
    }));

    EXPECT_TRUE(statuses.contains("Inline stream: live"));
    ASSERT_GE(textures.uploads.size(), 3U) << "frames shown";
    EXPECT_EQ(textures.uploads.back().width, 320);
    EXPECT_EQ(textures.uploads.back().height, 180);
    // ffmpeg ended cleanly at the end of the playlist: the player waits 10 s and tries again.
    EXPECT_EQ(player.last_error, "Inline stream ended");
    EXPECT_EQ(player.status, "Inline stream: reconnecting in 10s");
    EXPECT_EQ(player.retry_deadline, now + 10s);
    EXPECT_NE(player.frame_texture.id, 0U);
}

}  // namespace
}  // namespace merovan
