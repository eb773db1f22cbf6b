// The live stream in real frames (off-screen driver): frames uploaded into one GL texture in
// place, the card showing a frame of ffmpeg's test picture (live_stream_card.png), a stream from a
// phone held upright played by the real ffmpeg (live_stream_card_portrait.png), and the card
// before a frame in both languages (live_stream_card_waiting_<language>.png) and while frames
// arrive too large (live_stream_card_too_large_<language>.png), written in this test's build
// folder for a person to look at.

#include "config/app_config.hpp"
#include "process/run_process.hpp"
#include "stream_test_support.hpp"
#include "streams/inline_player.hpp"
#include "streams/inline_video_card.hpp"
#include "support/gl_test_window.hpp"
#include "support/log_capture.hpp"
#include "support/loopback_server.hpp"
#include "support/temp_dir.hpp"
#include "support/test_output_dir.hpp"
#include "ui/gl_texture_uploader.hpp"
#include "ui/imgui_painter.hpp"

#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <fstream>

namespace merovan {
namespace {

using namespace std::chrono_literals;

ColorImage solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    ColorImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    return image;
}

class InlineVideoGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.ready()) << window.error();
        window.fonts().install_fonts(FontConfig{});
    }
    void paint(const std::function<void(Painter&)>& draw) {
        window.frame({20, 24, 32}, [&](ImDrawList& list) {
            ImGuiPainter painter(list, window.fonts());
            draw(painter);
        });
    }

    // The live-stream card drawn into `card` on a panel's fill (`panel`, around it), as a slot shows it.
    void draw_card(const Rect& panel, const Rect& card, const InlineVideoCardInput& input, InlinePlayer& player,
                   InlineVideoCardView& view, const StreamServices& services, GlTextureUploader& textures) {
        paint([&](Painter& p) {
            p.fill_rect(panel, opaque(60, 52, 40), 12.0F);
            inline_video_card_body(p, card, input, player, view, services, textures);
        });
    }

    testing::GlTestWindow& window = testing::GlTestWindow::shared();
};

// A frame with a side longer than the GPU's largest texture becomes no texture and frees the one it
// would replace; a stream of such frames is logged once.
TEST_F(InlineVideoGuiTest, a_frame_larger_than_the_gpu_takes_is_not_uploaded_and_logged_once) {
    GLint max_side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side);
    ASSERT_GT(max_side, 0);
    GlTextureUploader textures;
    const ColorImage small = solid(64, 36, 220, 0, 0);
    const TextureHandle first = textures.upload("video", {}, {small.width, small.height, small.rgba});
    ASSERT_NE(first.id, 0U);
    const ColorImage tall = solid(2, max_side + 1, 0, 0, 220);
    testing::LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        const TextureHandle refused = textures.upload("video", i == 0 ? first : TextureHandle{},
                                                      {tall.width, tall.height, tall.rgba});
        EXPECT_EQ(refused.id, 0U);
    }
    EXPECT_EQ(textures.texture_count(), 0U);
    ASSERT_EQ(capture.events("merovan::app").size(), 1U);
    EXPECT_EQ(capture.events("merovan::app")[0].message,
              "texture video of 2 x " + std::to_string(max_side + 1) + " pixels is larger than the GPU's largest (" +
                  std::to_string(max_side) + " pixels a side); not shown");
    // A frame that fits is a texture again.
    EXPECT_NE(textures.upload("video", {}, {small.width, small.height, small.rgba}).id, 0U);
}

TEST_F(InlineVideoGuiTest, frames_of_one_size_go_into_one_texture_in_place) {
    GlTextureUploader textures;
    const ColorImage red = solid(64, 36, 220, 0, 0);
    const ColorImage blue = solid(64, 36, 0, 0, 220);
    const TextureHandle first = textures.upload("video", {}, {red.width, red.height, red.rgba});
    ASSERT_NE(first.id, 0U);
    const TextureHandle second = textures.upload("video", first, {blue.width, blue.height, blue.rgba});
    // The same GL texture (the lower 32 bits of the id), with a new stamp for its new pixels.
    EXPECT_EQ(second.id & 0xFFFFFFFFU, first.id & 0xFFFFFFFFU);
    EXPECT_NE(second.id, first.id);
    EXPECT_EQ(second.width, first.width);
    EXPECT_EQ(second.height, first.height);
    EXPECT_EQ(textures.texture_count(), 1U);
    const Rect area{{0.0F, 0.0F}, {320.0F, 180.0F}};
    paint([&](Painter& p) { paint_inline_frame(p, area, second); });
    const auto pixel = window.pixel(160, 90);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[2], 220);

    const ColorImage wide = solid(128, 36, 0, 200, 0);
    const TextureHandle third = textures.upload("video", second, {wide.width, wide.height, wide.rgba});
    EXPECT_NE(third.id, 0U);
    EXPECT_EQ(third.width, 128);
    EXPECT_EQ(textures.texture_count(), 1U);  // the old texture was freed
    textures.release(third);
    EXPECT_EQ(textures.texture_count(), 0U);
}

TEST_F(InlineVideoGuiTest, a_card_shows_a_frame_of_the_stream_letterboxed) {
    // Two frames of ffmpeg's test picture at 960 x 540, played by a stand-in for ffmpeg in a loop.
    testing::TempDir dir;
    const std::vector<std::string> args{
        "-hide_banner", "-loglevel", "error", "-nostdin",   "-f",      "lavfi", "-i",   "testsrc=size=960x540:rate=1",
        "-frames:v",    "2",         "-f",    "image2pipe", "-vcodec", "mjpeg", "-q:v", "6",
        "pipe:1"};
    RunOptions options;
    options.max_output_bytes = 8 << 20;
    options.deadline = 60s;
    const auto frames = run_process("ffmpeg", args, options);
    ASSERT_TRUE(frames && frames->status.success()) << "ffmpeg is needed for this test (scripts/install-deps)";
    std::ofstream(dir / "frames.mjpeg", std::ios::binary) << frames->standard_output;
    testing::write_stub_ffmpeg(dir / "bin",
                               "while :; do /bin/cat '" + (dir / "frames.mjpeg").string() + "'; /bin/sleep 0.05; done");
    StreamServices services;
    services.search_path = (dir / "bin").string();

    GlTextureUploader textures;
    InlinePlayer player;
    InlineVideoCardView view;
    ExperimentalConfig experimental;
    experimental.web_embed_url = "http://127.0.0.1:9/live.m3u8";
    const auto now = StreamClock::time_point{} + 1h;
    // A 16:9 frame in a taller card: black bars above and below.
    const Rect card{{40.0F, 40.0F}, {620.0F, 560.0F}};
    const auto show_card = [&] {
        draw_card({{20.0F, 20.0F}, {640.0F, 580.0F}}, card,
                  InlineVideoCardInput{experimental, DisplayLanguage::english, opaque(240, 230, 210), {}, now}, player,
                  view, services, textures);
    };
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (player.frame_texture.id == 0 && std::chrono::steady_clock::now() < until) show_card();
    ASSERT_NE(player.frame_texture.id, 0U);
    EXPECT_EQ(player.frame_texture.width, 960);
    EXPECT_EQ(player.frame_texture.height, 540);
    show_card();
    ASSERT_TRUE(window.write_png(testing::test_output_dir() / "live_stream_card.png"));
    const auto bar = window.pixel(330, 60);
    EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);  // letterbox
    const auto picture = window.pixel(330, 300);
    EXPECT_GT(picture[0] + picture[1] + picture[2], 60);  // the test picture, not black
    stop_inline_stream(player, textures);
    EXPECT_EQ(textures.texture_count(), 0U);
}

TEST_F(InlineVideoGuiTest, a_stream_from_a_phone_held_upright_shows_whole_and_centred) {
    // A 540 x 960 stream framed in white, served as HLS on 127.0.0.1 and played by the real ffmpeg
    // with the board's own arguments: 960 x 1706 frames, in a card wider than it is tall.
    testing::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(
        testing::make_hls_stream(dir.path(), "testsrc=size=540x960:rate=10,drawbox=color=white:thickness=16"));
    testing::LoopbackServer server;
    testing::serve_hls(server, dir.path());
    server.start();

    GlTextureUploader textures;
    InlinePlayer player;
    InlineVideoCardView view;
    ExperimentalConfig experimental;
    experimental.web_embed_url = server.url("/hls/stream.m3u8");
    const auto now = StreamClock::time_point{} + 1h;
    const Rect card{{40.0F, 40.0F}, {620.0F, 560.0F}};
    const auto show_card = [&] {
        draw_card({{20.0F, 20.0F}, {640.0F, 580.0F}}, card,
                  InlineVideoCardInput{experimental, DisplayLanguage::english, opaque(240, 230, 210), {}, now}, player,
                  view, StreamServices{}, textures);
    };
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (player.frame_texture.id == 0 && std::chrono::steady_clock::now() < until) show_card();
    ASSERT_NE(player.frame_texture.id, 0U) << player.last_error.value_or("no frame");
    EXPECT_EQ(player.frame_texture.width, 960);
    EXPECT_EQ(player.frame_texture.height, 1706);
    show_card();
    ASSERT_TRUE(window.write_png(testing::test_output_dir() / "live_stream_card_portrait.png"));

    // The white frame of the picture marks where it was painted: the card's full height, with the
    // picture's aspect ratio, centred between two black bars.
    const auto white = [&](int x, int y) {
        const auto px = window.pixel(x, y);
        return px[0] > 200 && px[1] > 200 && px[2] > 200;
    };
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int x = 40; x < 620; ++x)
        if (white(x, 300)) {
            if (left < 0) left = x;
            right = x;
        }
    const int middle = (left + right) / 2;
    for (int y = 40; y < 560; ++y)
        if (white(middle, y)) {
            if (top < 0) top = y;
            bottom = y;
        }
    const float scale = 520.0F / 1706.0F;  // the card's height over the frame's
    const float width = 960.0F * scale;    // 292.6
    EXPECT_NEAR(top, 40, 1);
    EXPECT_NEAR(bottom, 559, 1);
    EXPECT_NEAR(left, 330.0F - width / 2.0F, 1.5F);
    EXPECT_NEAR(right + 1, 330.0F + width / 2.0F, 1.5F);
    for (const int x : {45, 150, 510, 615}) {
        SCOPED_TRACE(x);
        const auto bar = window.pixel(x, 300);
        EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);  // letterbox
    }
    stop_inline_stream(player, textures);
    EXPECT_EQ(textures.texture_count(), 0U);
}

TEST_F(InlineVideoGuiTest, the_card_before_a_frame_in_both_languages) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "bin");  // no ffmpeg: the card explains and waits
    StreamServices services;
    services.search_path = (dir / "bin").string();
    ExperimentalConfig experimental;
    experimental.web_embed_url = "https://cdn.test/live.m3u8";
    for (const auto language : {DisplayLanguage::english, DisplayLanguage::hebrew}) {
        const std::string name = language == DisplayLanguage::english ? "english" : "hebrew";
        SCOPED_TRACE(name);
        GlTextureUploader textures;
        InlinePlayer player;
        InlineVideoCardView view;
        const auto now = StreamClock::time_point{} + 1h;
        const auto show_card = [&] {
            draw_card({{20.0F, 20.0F}, {520.0F, 300.0F}}, {{32.0F, 32.0F}, {508.0F, 288.0F}},
                      InlineVideoCardInput{experimental, language, opaque(240, 230, 210), {}, now}, player, view,
                      services, textures);
        };
        show_card();
        ASSERT_TRUE(testing::poll_until(player, now, textures, [&] { return !player.running; }));
        show_card();
        ASSERT_TRUE(window.write_png(testing::test_output_dir() / ("live_stream_card_waiting_" + name + ".png")));
        // The error line in #FF8080 is there.
        bool error_colour_seen = false;
        for (int y = 32; y < 288 && !error_colour_seen; ++y)
            for (int x = 32; x < 508 && !error_colour_seen; ++x) {
                const auto px = window.pixel(x, y);
                error_colour_seen = px[0] > 200 && px[1] > 90 && px[1] < 160 && px[2] > 90 && px[2] < 160;
            }
        EXPECT_TRUE(error_colour_seen);
    }
}

TEST_F(InlineVideoGuiTest, frames_too_large_are_named_under_the_buttons_in_both_languages) {
    testing::TempDir dir;
    std::ofstream(dir / "frames.mjpeg", std::ios::binary) << testing::solid_jpeg(4096, 4096, 200, 0, 0);
    testing::write_stub_ffmpeg(dir / "bin",
                               "while :; do /bin/cat '" + (dir / "frames.mjpeg").string() + "'; /bin/sleep 0.1; done");
    StreamServices services;
    services.search_path = (dir / "bin").string();
    ExperimentalConfig experimental;
    experimental.web_embed_url = "https://cdn.test/live.m3u8";
    const Rect card{{32.0F, 32.0F}, {508.0F, 288.0F}};
    for (const auto language : {DisplayLanguage::english, DisplayLanguage::hebrew}) {
        const std::string name = language == DisplayLanguage::english ? "english" : "hebrew";
        SCOPED_TRACE(name);
        GlTextureUploader textures;
        InlinePlayer player;
        InlineVideoCardView view;
        const auto now = StreamClock::time_point{} + 1h;
        const auto show_card = [&] {
            draw_card({{20.0F, 20.0F}, {520.0F, 300.0F}}, card,
                      InlineVideoCardInput{experimental, language, opaque(240, 230, 210), {}, now}, player, view,
                      services, textures);
        };
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (!player.frames_too_large && std::chrono::steady_clock::now() < until) show_card();
        ASSERT_TRUE(player.frames_too_large);
        show_card();
        ASSERT_TRUE(window.write_png(testing::test_output_dir() / ("live_stream_card_too_large_" + name + ".png")));
        // The note is the first row under the buttons (the status went with "resolving"), set from
        // the start side of its language.
        int ink_left = 9999, ink_right = -1;
        for (int y = 80; y < 100; ++y)
            for (int x = 32; x < 508; ++x) {
                const auto px = window.pixel(x, y);
                if (px[0] > 150 && px[1] > 150 && px[2] > 130) {
                    ink_left = std::min(ink_left, x);
                    ink_right = std::max(ink_right, x);
                }
            }
        ASSERT_GE(ink_right, 0) << "no note under the buttons";
        if (language == DisplayLanguage::english)
            EXPECT_LE(ink_left, 36);
        else
            EXPECT_GE(ink_right, 503);
        stop_inline_stream(player, textures);
    }
}

}  // namespace
}  // namespace merovan
