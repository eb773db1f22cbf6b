#include "streams/inline_player.hpp"

#include "render/recording_painter.hpp"
#include "stream_test_support.hpp"
#include "support/log_capture.hpp"
#include "support/stub_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <tuple>

namespace merovan {
namespace {

using namespace std::chrono_literals;

const StreamClock::time_point t0 = StreamClock::time_point{} + 1000h;
const std::string playlist = "http://127.0.0.1:9/live.m3u8";  // no resolution needed; the stub never reads it

class InlinePlayerTest : public ::testing::Test {
protected:
    StreamServices services() const {
        StreamServices out;
        out.search_path = (dir_ / "bin").string();
        return out;
    }
    std::optional<std::string> start(bool force, StreamClock::time_point now, const InlineVideoParams& params = {}) {
        return start_inline_stream(player_, playlist, false, params, force, now, services(), textures_);
    }
    /// Polls until the attempt has ended (its channel closed).
    void poll_until_ended(StreamClock::time_point now) {
        ASSERT_TRUE(testing::poll_until(player_, now, textures_, [&] { return !player_.running; }));
    }
    /// A frames file of `count` solid images, red first.
    std::string frames_file(int count, int width = 64, int height = 36) {
        std::string bytes;
        for (int i = 0; i < count; ++i)
            bytes += testing::solid_jpeg(width, height, i == 0 ? 255 : 0, 0, i == 0 ? 0 : 255);
        const auto path = dir_ / "frames.mjpeg";
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    int stub_pid() const {
        const auto text = testing::read_file(dir_ / "bin" / "ffmpeg.pid");
        return text.empty() ? -1 : std::stoi(text);
    }

    testing::TempDir dir_;
    InlinePlayer player_;
    testing::RecordingUploader textures_;
};

TEST(StreamRetryDelay, doubles_from_10_s_and_stays_at_300_s) {
    const std::pair<std::uint32_t, int> cases[] = {
        {0, 10},  {1, 20},  {2, 40},  {3, 80},
        {4, 160}, {5, 300}, {6, 300}, {std::numeric_limits<std::uint32_t>::max(), 300}};
    for (const auto& [failures, seconds] : cases) {
        SCOPED_TRACE(failures);
        EXPECT_EQ(stream_retry_delay(failures), std::chrono::seconds{seconds});
    }
}

TEST(InlineTextureName, hash_of_the_key_in_lower_case_hex) {
    EXPECT_EQ(inline_texture_name("abc"), "native_inline_video_ef09e0f4895a251d");
    EXPECT_EQ(inline_texture_name(""), "native_inline_video_30406ea523c53def");
    // PYTHONHASHSEED=0 python3 -c 'print(hex(hash(b"<key>\xff") & (2**64 - 1)))'
    EXPECT_EQ(inline_texture_name("https://a.test/x.m3u8|streamvu_direct_hls|muted|fps:12|w:960|q:6|qsz:2|rms:33"),
              "native_inline_video_1e57d239f96c7b86");
}

TEST_F(InlinePlayerTest, without_ffmpeg_each_failure_waits_longer) {
    testing::LogCapture log;
    std::filesystem::create_directories(dir_ / "bin");  // an empty search path: no ffmpeg
    set_inline_player_key(player_, "key", textures_);
    auto now = t0;
    EXPECT_EQ(start(false, now), std::nullopt);
    EXPECT_EQ(player_.status, "Inline stream: resolving\u2026");
    const int waits[] = {10, 20, 40, 80, 160, 300, 300};
    for (int wait : waits) {
        SCOPED_TRACE(wait);
        poll_until_ended(now);
        EXPECT_EQ(player_.last_error, "ffmpeg not found. Install with: sudo apt-get install -y ffmpeg");
        EXPECT_EQ(player_.status, "Inline stream: reconnecting in " + std::to_string(wait) + "s");
        EXPECT_TRUE(player_.started);
        // Before the deadline a start call only hands back the error.
        EXPECT_EQ(start(false, now + std::chrono::seconds{wait} - 1ms), player_.last_error);
        EXPECT_FALSE(player_.running);
        now += std::chrono::seconds{wait};
        EXPECT_EQ(start(false, now), std::nullopt);
        EXPECT_TRUE(player_.running);
    }
    poll_until_ended(now);
    EXPECT_EQ(player_.attempts, 8U);
    const auto warnings = log.events("merovan::ui");
    ASSERT_EQ(warnings.size(), 8U);
    EXPECT_EQ(warnings[0].message,
              "inline video unavailable; retry scheduled retry_seconds=10 error=ffmpeg not found. Install with: sudo "
              "apt-get install -y ffmpeg");
}

TEST_F(InlinePlayerTest, retry_inline_restarts_at_once_and_resets_the_count) {
    std::filesystem::create_directories(dir_ / "bin");
    set_inline_player_key(player_, "key", textures_);
    start(false, t0);
    poll_until_ended(t0);
    start(false, t0 + 10s);
    poll_until_ended(t0 + 10s);
    ASSERT_EQ(player_.attempts, 2U);
    EXPECT_EQ(start(true, t0 + 11s), std::nullopt);  // during the 20 s back-off
    EXPECT_TRUE(player_.running);
    EXPECT_EQ(player_.attempts, 0U);
    poll_until_ended(t0 + 11s);
    EXPECT_EQ(player_.status, "Inline stream: reconnecting in 10s");
}

TEST_F(InlinePlayerTest, frames_arrive_and_a_clean_end_retries_after_10_s) {
    // It lingers a moment after its output, so every image is read before its end is seen.
    testing::write_stub_ffmpeg(dir_ / "bin", "/bin/cat '" + frames_file(3) + "'; exec /bin/sleep 0.2");
    set_inline_player_key(player_, "key", textures_);
    // Failures before the first frame do not count once a frame has arrived.
    player_.attempts = 4;
    InlineVideoParams params;
    params.queue = 8;  // room for every frame, so none is dropped before the end
    start(false, t0, params);
    poll_until_ended(t0);
    ASSERT_FALSE(textures_.uploads.empty());
    EXPECT_EQ(textures_.uploads.front().name, player_.texture_name);
    EXPECT_EQ(textures_.uploads.front().width, 64);
    EXPECT_EQ(textures_.uploads.front().height, 36);
    EXPECT_EQ(player_.frame_texture.id, 1U);  // later frames of the same size went into it in place
    EXPECT_EQ(player_.last_error, "Inline stream ended");
    EXPECT_EQ(player_.status, "Inline stream: reconnecting in 10s");
    EXPECT_EQ(player_.attempts, 1U);
    EXPECT_NE(player_.frame_texture.id, 0U);  // the last frame stays on screen while waiting

    const auto args = testing::read_file(dir_ / "bin" / "ffmpeg-args.txt");
    EXPECT_EQ(args,
              "-hide_banner\n-loglevel\nerror\n-nostdin\n-fflags\nnobuffer\n-flags\nlow_delay\n-reconnect\n1\n"
              "-reconnect_streamed\n1\n-reconnect_delay_max\n2\n-i\n" +
                  playlist + "\n-an\n-vf\nfps=12,scale=960:-2\n-f\nimage2pipe\n-vcodec\nmjpeg\n-q:v\n6\npipe:1\n");
}

TEST_F(InlinePlayerTest, a_failing_ffmpeg_gives_its_status_and_undecodable_images_are_skipped) {
    const std::string garbage = (dir_ / "garbage").string();
    std::ofstream(garbage, std::ios::binary) << std::string("\xFF\xD8not a jpeg\xFF\xD9");
    testing::write_stub_ffmpeg(dir_ / "bin",
                               "/bin/cat '" + garbage + "' '" + frames_file(1) + "'; /bin/sleep 0.2; exit 3");
    set_inline_player_key(player_, "key", textures_);
    InlineVideoParams params;
    params.queue = 8;
    start(false, t0, params);
    poll_until_ended(t0);
    EXPECT_EQ(textures_.uploads.size(), 1U);
    EXPECT_EQ(textures_.uploads.front().first_pixel[0], 254);  // the red image; the garbage was skipped
    EXPECT_EQ(player_.last_error, "ffmpeg exited with status 3");
}

TEST(InlineFrameLimit, the_configured_width_and_the_height_ffmpeg_makes_of_a_4_by_9_source) {
    // 2.25 times the width, rounded as ffmpeg's -2 rounds to an even height (324 x 9/4 = 729 gives 730).
    const std::tuple<std::uint32_t, std::int64_t> cases[] = {{320, 720},   {324, 730},   {960, 2160},
                                                             {1001, 2252}, {1005, 2262}, {1920, 4320}};
    for (const auto& [width, height] : cases) {
        SCOPED_TRACE(width);
        InlineVideoParams params;
        params.max_width = width;
        EXPECT_EQ(inline_frame_limit(params), (PictureSize{width, height}));
    }
}

TEST(InlineFrameLimit, takes_every_frame_ffmpeg_makes_of_a_source_up_to_4_by_9) {
    // The frames ffmpeg 5.1 wrote for ffmpeg's test picture at these sizes, run with the board's own
    // arguments (scale=W:-2) from an HTTP address on 127.0.0.1.
    struct Case {
        const char* source;
        std::uint32_t width;  // asked of ffmpeg
        PictureSize frame;    // what it sent
        bool shown;
    };
    const Case cases[] = {
        {"16:9 1920 x 1080", 960, {960, 540}, true},    {"1:1 1080 x 1080", 1001, {1001, 1002}, true},
        {"4:5 640 x 800", 960, {960, 1200}, true},      {"4:5 1080 x 1350", 1005, {1005, 1256}, true},
        {"3:4 600 x 800", 960, {960, 1280}, true},      {"3:4 1080 x 1440", 324, {324, 432}, true},
        {"9:16 540 x 960", 960, {960, 1706}, true},     {"9:16 1080 x 1920", 1920, {1920, 3414}, true},
        {"9:18 540 x 1080", 1001, {1001, 2002}, true},  {"9:19.5 540 x 1170", 1920, {1920, 4160}, true},
        {"9:20 540 x 1200", 320, {320, 712}, true},     {"9:20 540 x 1200", 960, {960, 2134}, true},
        {"9:20 1080 x 2400", 1920, {1920, 4266}, true}, {"4:9 480 x 1080", 324, {324, 730}, true},
        {"4:9 480 x 1080", 1005, {1005, 2262}, true},   {"9:21 540 x 1260", 960, {960, 2240}, false},
        {"9:21 540 x 1260", 324, {324, 756}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " at " + std::to_string(c.width));
        InlineVideoParams params;
        params.max_width = c.width;
        const PictureSize limit = inline_frame_limit(params);
        EXPECT_EQ(c.frame.width <= limit.width && c.frame.height <= limit.height, c.shown);
    }
}

TEST_F(InlinePlayerTest, a_frame_larger_than_ffmpeg_sends_is_dropped_with_one_warning_a_start) {
    // A program that ignores the scale it is given: a frame too wide and one too tall for 320
    // pixels, then one of exactly the largest size taken.
    const auto path = dir_ / "frames.mjpeg";
    std::ofstream(path, std::ios::binary)
        << testing::solid_jpeg(400, 200, 255, 0, 0) << testing::solid_jpeg(320, 722, 255, 0, 0)
        << testing::solid_jpeg(320, 720, 0, 0, 255);
    testing::write_stub_ffmpeg(dir_ / "bin", "/bin/cat '" + path.string() + "'; exec /bin/sleep 0.2");
    set_inline_player_key(player_, "key", textures_);
    InlineVideoParams params;
    params.queue = 8;
    params.max_width = 320;
    testing::LogCapture log;
    const auto size_warnings = [&] {
        std::vector<std::string> texts;
        for (const auto& event : log.events("merovan::ui"))
            if (event.message.starts_with("inline video frame")) texts.push_back(event.message);
        return texts;
    };
    const std::string warning =
        "inline video frame of 400 x 200 pixels is larger than ffmpeg sends for a width of 320 (at most 320 x 720); "
        "such frames are dropped";

    start(false, t0, params);
    poll_until_ended(t0);
    ASSERT_EQ(textures_.uploads.size(), 1U);
    EXPECT_EQ(textures_.uploads[0].width, 320);
    EXPECT_EQ(textures_.uploads[0].height, 720);
    EXPECT_GE(textures_.uploads[0].first_pixel[2], 250);  // the blue frame
    EXPECT_EQ(size_warnings(), std::vector<std::string>{warning});
    EXPECT_EQ(player_.frames_too_large, std::nullopt);  // a frame was shown after the large ones

    // The next start warns again, once.
    start(true, t0 + 1s, params);
    poll_until_ended(t0 + 1s);
    EXPECT_EQ(size_warnings(), (std::vector<std::string>{warning, warning}));
}

TEST_F(InlinePlayerTest, a_portrait_frame_is_shown_and_a_4096_square_one_is_dropped) {
    // At the default width of 960: a 4096 x 4096 frame, then the 960 x 1706 that ffmpeg makes of
    // a 540 x 960 phone stream held upright.
    const auto path = dir_ / "frames.mjpeg";
    std::ofstream(path, std::ios::binary)
        << testing::solid_jpeg(4096, 4096, 255, 0, 0) << testing::solid_jpeg(960, 1706, 0, 0, 255);
    testing::write_stub_ffmpeg(dir_ / "bin", "/bin/cat '" + path.string() + "'; exec /bin/sleep 0.2");
    set_inline_player_key(player_, "key", textures_);
    InlineVideoParams params;
    params.queue = 8;
    testing::LogCapture log;
    start(false, t0, params);
    std::optional<InlineFramesTooLarge> note;
    ASSERT_TRUE(testing::poll_until(player_, t0, textures_, [&] {
        if (player_.frames_too_large) note = player_.frames_too_large;
        return !player_.running;
    }));
    ASSERT_EQ(textures_.uploads.size(), 1U);
    EXPECT_EQ(textures_.uploads[0].width, 960);
    EXPECT_EQ(textures_.uploads[0].height, 1706);
    EXPECT_GE(textures_.uploads[0].first_pixel[2], 250);
    const auto warnings = log.events("merovan::ui");
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0].message,
              "inline video frame of 4096 x 4096 pixels is larger than ffmpeg sends for a width of 960 (at most "
              "960 x 2160); such frames are dropped");
    // Whether a poll saw the note before the frame that followed it depends on timing; when one
    // did, it named both sizes. The shown frame cleared it.
    if (note) {
        EXPECT_EQ(*note, (InlineFramesTooLarge{{4096, 4096}, {960, 2160}}));
    }
    EXPECT_EQ(player_.frames_too_large, std::nullopt);
}

TEST_F(InlinePlayerTest, a_ui_that_stops_polling_gets_only_the_newest_frame_and_the_worker_waits) {
    // An endless stream; with a queue of 1 the worker blocks on its send and the reader drops images.
    const std::string frames = frames_file(2);
    testing::write_stub_ffmpeg(dir_ / "bin", "while :; do /bin/cat '" + frames + "'; done");
    set_inline_player_key(player_, "key", textures_);
    InlineVideoParams params;
    params.queue = 1;
    start(false, t0, params);
    ASSERT_TRUE(testing::poll_until(player_, t0, textures_, [&] { return !textures_.uploads.empty(); }));
    std::this_thread::sleep_for(300ms);  // a UI thread that does not poll
    const auto before = textures_.uploads.size();
    poll_inline_stream(player_, t0, textures_);
    EXPECT_EQ(textures_.uploads.size(), before + 1);  // one upload per poll, whatever waited
    EXPECT_TRUE(player_.running);
    const int pid = stub_pid();
    ASSERT_GT(pid, 0);

    // Stopping ends ffmpeg too (the worker kills and reaps it) and frees the texture.
    const auto texture = player_.frame_texture;
    stop_inline_stream(player_, textures_);
    EXPECT_TRUE(testing::process_gone(pid));
    EXPECT_EQ(player_.frame_texture.id, 0U);
    ASSERT_FALSE(textures_.released.empty());
    EXPECT_EQ(textures_.released.back(), texture);
}

TEST_F(InlinePlayerTest, a_player_whose_card_is_not_drawn_for_2_s_stops_and_starts_again_when_shown) {
    const std::string frames = frames_file(2);
    testing::write_stub_ffmpeg(dir_ / "bin", "while :; do /bin/cat '" + frames + "'; done");
    set_inline_player_key(player_, "key", textures_);
    start(false, t0);
    update_inline_player_visibility(player_, true, t0, textures_);
    ASSERT_TRUE(testing::poll_until(player_, t0, textures_, [&] { return !textures_.uploads.empty(); }));
    const int pid = stub_pid();

    // Drawn in every frame, it plays on past 2 s.
    update_inline_player_visibility(player_, true, t0 + 3s, textures_);
    EXPECT_TRUE(player_.running);
    // Then no slot draws it: stopped once 2 s have passed, ffmpeg with it.
    update_inline_player_visibility(player_, false, t0 + 4999ms, textures_);
    EXPECT_TRUE(player_.running);
    update_inline_player_visibility(player_, false, t0 + 5s, textures_);
    EXPECT_FALSE(player_.running);
    EXPECT_FALSE(player_.started);
    EXPECT_EQ(player_.frame_texture.id, 0U);
    EXPECT_TRUE(testing::process_gone(pid));

    // Drawn again: the card's ordinary start call plays at once, no back-off.
    EXPECT_EQ(start(false, t0 + 9s), std::nullopt);
    update_inline_player_visibility(player_, true, t0 + 9s, textures_);
    EXPECT_TRUE(player_.running);
    EXPECT_EQ(player_.attempts, 0U);
    stop_inline_stream(player_, textures_);
}

TEST_F(InlinePlayerTest, a_new_key_stops_the_attempt_and_starts_over) {
    std::filesystem::create_directories(dir_ / "bin");
    set_inline_player_key(player_, "one", textures_);
    const std::string first_name = player_.texture_name;
    player_.frame_texture = TextureHandle{42, 10, 10};
    start(false, t0);
    poll_until_ended(t0);
    ASSERT_EQ(player_.attempts, 1U);

    set_inline_player_key(player_, "one", textures_);  // the same key: nothing happens
    EXPECT_EQ(player_.attempts, 1U);
    EXPECT_TRUE(player_.started);

    set_inline_player_key(player_, "two", textures_);
    EXPECT_NE(player_.texture_name, first_name);
    EXPECT_EQ(player_.frame_texture.id, 0U);
    EXPECT_EQ(textures_.released, (std::vector<TextureHandle>{{42, 10, 10}}));
    EXPECT_FALSE(player_.started);
    EXPECT_EQ(player_.attempts, 0U);
    EXPECT_EQ(player_.status, std::nullopt);
    EXPECT_EQ(player_.last_error, std::nullopt);
    EXPECT_EQ(player_.retry_deadline, std::nullopt);
    EXPECT_EQ(start(false, t0 + 1s), std::nullopt);  // at once, no back-off under the new key
    EXPECT_TRUE(player_.running);
}

TEST(InlineRepaintAfter, interval_while_running_and_up_to_a_second_while_waiting) {
    InlineVideoParams params;
    params.repaint_ms = 40;
    InlinePlayer player;
    EXPECT_EQ(inline_repaint_after(player, params, t0), std::nullopt);
    player.retry_deadline = t0 + 300ms;
    EXPECT_EQ(inline_repaint_after(player, params, t0), 300ms);
    EXPECT_EQ(inline_repaint_after(player, params, t0 - 5s), 1000ms);
    EXPECT_EQ(inline_repaint_after(player, params, t0 + 1s), 0ms);
    player.running = true;
    EXPECT_EQ(inline_repaint_after(player, params, t0), 40ms);
}

TEST(PaintInlineFrame, letterboxed_on_black) {
    const Rect area{{100.0F, 50.0F}, {500.0F, 450.0F}};
    RecordingPainter painter;
    EXPECT_FALSE(paint_inline_frame(painter, area, TextureHandle{}));
    EXPECT_TRUE(painter.ops().empty());

    EXPECT_TRUE(paint_inline_frame(painter, area, TextureHandle{7, 200, 100}));
    ASSERT_EQ(painter.ops().size(), 2U);
    EXPECT_EQ(std::get<FillRectOp>(painter.ops()[0]).rect, area);
    EXPECT_EQ(std::get<FillRectOp>(painter.ops()[0]).colour, opaque(0, 0, 0));
    const auto& picture = std::get<ImageOp>(painter.ops()[1]);
    EXPECT_EQ(picture.rect, (Rect{{100.0F, 150.0F}, {500.0F, 350.0F}}));
    EXPECT_EQ(picture.tint, opaque(255, 255, 255));

    painter.clear();
    EXPECT_TRUE(paint_inline_frame(painter, area, TextureHandle{7, 200, 0}));  // nothing to scale: black only
    ASSERT_EQ(painter.ops().size(), 1U);
    EXPECT_TRUE(std::holds_alternative<FillRectOp>(painter.ops()[0]));
}

}  // namespace
}  // namespace merovan
