/*
 * Checks what the inline video card draws and how it drives its player, without a window or a
 * network. Each draw passes the same player, view and configuration to inline_video_card_body, so
 * successive draws act as successive frames of one card. The recording painter keeps the latest
 * frame's operations, from which the tests read texts and find the point to click. Card time is a
 * value handed in, so a ten-second back-off needs no real waiting, whereas programs started by the
 * player are small stubs that do run in real time and have to be polled for.
 */
#include "streams/inline_video_card.hpp"

#include "render/recording_painter.hpp"
#include "stream_test_support.hpp"
#include "support/log_capture.hpp"
#include "support/stub_program.hpp"
#include "support/temp_dir.hpp"
#include "text/bidi_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// Tests derive the card's time from this value by adding to it. It lies well away from a
// default-constructed time_point, so an unset time can't be mistaken for it.
const StreamClock::time_point t0 = StreamClock::time_point{} + 1000h;
const Rect card{{20.0F, 40.0F}, {620.0F, 400.0F}};
const Colour ink = opaque(240, 230, 210);

class InlineVideoCardTest : public ::testing::Test {
protected:
    // The empty bin folder is the whole search path, so a program is found there once a test has
    // written a stub for it. The blanks around the address are deliberate: the key expected in the
    // first test has none.
    InlineVideoCardTest() {
        std::filesystem::create_directories(dir_ / "bin");  // no ffmpeg on this search path
        services_.search_path = (dir_ / "bin").string();
        config_.web_embed_url = "  https://cdn.test/live.m3u8 ";
    }
    // Clears the painter first, so the text helpers see this frame alone. In draw(now,
    // button("...")) the argument is evaluated before the clear, which is why a click can be aimed
    // with the previous frame's labels; some frame must have been drawn by then. The result is the
    // wait until the next repaint, or nullopt when none is asked for.
    std::optional<std::chrono::milliseconds> draw(StreamClock::time_point now, std::optional<Vec2> click = {},
                                                  DisplayLanguage language = DisplayLanguage::english,
                                                  const Rect& area = card) {
        painter_.clear();
        const InlineVideoCardInput input{config_, language, ink, click, now};
        return inline_video_card_body(painter_, area, input, player_, view_, services_, textures_);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& op : painter_.texts()) out.push_back(op.text);
        return out;
    }
    // Compares whole recorded texts. A sentence wrapped over several rows is recorded in pieces
    // and doesn't match, so long texts need a card wide enough for one row.
    bool shows(std::string_view text) const {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    /// The centre of the button whose label is `label`.
    Vec2 button(std::string_view label) const {
        for (const auto& op : painter_.texts())
            if (op.text == label) return op.bounds.centre();
        // This failure doesn't end the test: the caller goes on with a default point as its click.
        ADD_FAILURE() << "no button " << label;
        return {};
    }
    // A failed ASSERT_TRUE returns from this helper only; the calling test continues with its next
    // line.
    void poll_until_waiting(StreamClock::time_point now) {
        ASSERT_TRUE(testing::poll_until(player_, now, textures_, [&] { return !player_.running; }));
    }

    // Declared first and so destroyed last: the folder with the stubs outlives the player that
    // runs them.
    testing::TempDir dir_;
    StreamServices services_;
    ExperimentalConfig config_;
    InlinePlayer player_;
    InlineVideoCardView view_;
    testing::RecordingUploader textures_;
    RecordingPainter painter_;
};

TEST_F(InlineVideoCardTest, before_a_frame_it_explains_and_offers_both_buttons) {
    EXPECT_EQ(draw(t0), std::chrono::milliseconds{33});  // playing: the repaint interval
    EXPECT_TRUE(shows("Inline video is available on Ubuntu with ffmpeg (inside this panel)."));
    EXPECT_TRUE(shows("Retry inline"));
    EXPECT_TRUE(shows("Open external"));
    EXPECT_TRUE(shows("Inline stream: resolving\u2026"));
    // The frame rate and the muted setting are part of the key, which is how a later test can see
    // that changing them restarts the player.
    EXPECT_EQ(player_.key, "https://cdn.test/live.m3u8|streamvu_direct_hls|muted|fps:12|w:960|q:6|qsz:2|rms:33");

    poll_until_waiting(t0);
    EXPECT_EQ(draw(t0 + 200ms), std::chrono::milliseconds{1000});  // waiting 10 s: at least once a second
    // At t0 + 200ms, 9.8 s of the ten remain, and the card shows 10 rather than 9.
    EXPECT_TRUE(shows("Inline stream: reconnecting in 10s"));
    const auto drawn = painter_.texts();
    const auto error = std::find_if(drawn.begin(), drawn.end(), [](const TextOp& op) {
        return op.text == "Open failed: ffmpeg not found. Install with: sudo apt-get install -y ffmpeg";
    });
    ASSERT_NE(error, drawn.end());
    EXPECT_EQ(error->style.colour, (Colour{255, 128, 128, 255}));
    // One below the other, all inside the card.
    float last_top = card.min.y - 1.0F;
    // The comparison is strict and starts one unit above the card, at 39, so a first row exactly
    // on the top edge at 40 still passes.
    for (const auto& op : drawn) {
        if (op.text == "Open external") continue;  // beside "Retry inline"
        EXPECT_GT(op.top_left.y, last_top) << op.text;
        EXPECT_LE(op.bounds.max.y, card.max.y) << op.text;
        last_top = op.top_left.y;
    }
}

TEST_F(InlineVideoCardTest, drawing_the_same_settings_never_restarts_the_player) {
    draw(t0);
    poll_until_waiting(t0);
    const std::string key = player_.key;
    // The last of these draws is at t0 + 320 ms, far inside the ten-second wait, so a changed
    // attempt count or a running player would mean that drawing itself caused a restart.
    for (int i = 1; i <= 20; ++i) draw(t0 + std::chrono::milliseconds{16 * i});
    EXPECT_EQ(player_.key, key);
    EXPECT_FALSE(player_.running);  // still waiting out its back-off
    EXPECT_EQ(player_.attempts, 1U);
}

TEST_F(InlineVideoCardTest, a_frame_replaces_everything_else) {
    draw(t0);
    // Planting a handle stands in for a decoded frame, so no ffmpeg is needed to reach this state.
    player_.frame_texture = TextureHandle{9, 960, 540};
    draw(t0 + 16ms);
    // Must be fatal, because the next lines index both operations: a fill first, then the picture
    // over it.
    ASSERT_EQ(painter_.ops().size(), 2U);
    EXPECT_TRUE(std::holds_alternative<FillRectOp>(painter_.ops()[0]));
    const auto& picture = std::get<ImageOp>(painter_.ops()[1]);
    EXPECT_EQ(picture.texture.id, 9U);
    EXPECT_TRUE(painter_.texts().empty());
}

TEST_F(InlineVideoCardTest, an_empty_address_shows_only_the_hint_and_leaves_the_player_alone) {
    // An ffmpeg that runs on: without one, the attempt can end before the first poll.
    testing::write_stub_ffmpeg(dir_ / "bin", "exec /bin/sleep 30");
    draw(t0);
    ASSERT_TRUE(player_.running);
    config_.web_embed_url = "   ";
    // No repaint interval is returned, as the hint doesn't change with time.
    EXPECT_EQ(draw(t0 + 1s), std::nullopt);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Set an embed URL in Settings."}));
    EXPECT_TRUE(player_.started);
    EXPECT_TRUE(player_.running);  // the earlier attempt goes on
    stop_inline_stream(player_, textures_);
}

TEST_F(InlineVideoCardTest, a_font_change_lays_the_texts_out_again_as_a_fresh_card_does) {
    config_.web_embed_url = "";
    draw(t0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Set an embed URL in Settings."}));
    // The hint has 29 characters, so it now needs 29 x 28 = 812 points while the card is 600 wide.
    painter_.change_font(2.0F);  // 28 points a character: the hint no longer fits on one row of the card
    draw(t0 + 16ms);
    const std::vector<TextOp> kept = painter_.texts();
    // The view used so far had laid out the hint in the old font. A new one has nothing to reuse,
    // so its drawing is the reference for the rows kept above.
    view_ = InlineVideoCardView{};
    draw(t0 + 32ms);
    EXPECT_EQ(kept, painter_.texts());
    // Proves that the hint did wrap; on a single row the two drawings could agree without any new
    // layout.
    EXPECT_GT(kept.size(), 1U);
}

TEST_F(InlineVideoCardTest, retry_inline_restarts_at_once) {
    draw(t0);
    poll_until_waiting(t0);
    draw(t0 + 1s);
    EXPECT_FALSE(player_.running);
    draw(t0 + 2s, button("Retry inline"));
    // There is still no ffmpeg here, but the draw that starts an attempt leaves it marked as
    // running; the failure shows up in a later poll.
    EXPECT_TRUE(player_.running);
    EXPECT_EQ(player_.attempts, 0U);
}

TEST_F(InlineVideoCardTest, without_autoplay_nothing_plays_until_retry_inline) {
    config_.web_embed_autoplay = false;
    // Needed before the click as well: it records the label that button() looks up.
    draw(t0);
    EXPECT_FALSE(player_.started);
    EXPECT_FALSE(shows("Inline stream: resolving\u2026"));
    draw(t0 + 16ms, button("Retry inline"));
    EXPECT_TRUE(player_.running);
}

TEST_F(InlineVideoCardTest, open_external_reports_in_the_status) {
    testing::write_stub_program(dir_ / "bin", "xdg-open", "exit 0");
    config_.web_embed_autoplay = false;
    config_.web_embed_url = "https://www.youtube.com/watch?v=abc";  // no yt-dlp: the page goes to the browser
    draw(t0);
    draw(t0 + 16ms, button("Open external"));
    // The launch runs alongside the card, so the status is checked only after it has finished and
    // another frame has been drawn.
    ASSERT_TRUE(testing::poll_until(player_, t0, textures_, [&] { return !player_.external_launch; }));
    draw(t0 + 32ms);
    EXPECT_TRUE(shows("Opened in system browser"));
}

TEST_F(InlineVideoCardTest, muting_or_a_new_frame_rate_restarts_under_a_new_texture_name) {
    draw(t0);
    const std::string name = player_.texture_name;
    player_.frame_texture = TextureHandle{5, 64, 36};
    config_.native_inline_fps = 60;
    draw(t0 + 16ms);
    EXPECT_NE(player_.texture_name, name);
    // The configuration asks for 60, yet the key carries 30: the rate is limited before the key is
    // built.
    EXPECT_NE(player_.key.find("|fps:30|"), std::string::npos);
    EXPECT_EQ(textures_.released, (std::vector<TextureHandle>{{5, 64, 36}}));
    EXPECT_TRUE(player_.running);  // started again at once
    const std::string key = player_.key;
    config_.web_embed_muted = false;
    draw(t0 + 32ms);
    EXPECT_NE(player_.key, key);
}

TEST_F(InlineVideoCardTest, frames_too_large_to_show_are_named_in_both_languages_never_as_resolving) {
    // Three 4096 x 4096 frames, far more than the 960 x 2160 taken at the default width of 960.
    const auto frames = dir_ / "frames.mjpeg";
    const std::string large = testing::solid_jpeg(4096, 4096, 255, 0, 0);
    std::ofstream(frames, std::ios::binary) << large << large << large;
    // The pause keeps the attempt alive for half a second after the three frames; then the stub
    // exits, which the back-off part below relies on.
    testing::write_stub_ffmpeg(dir_ / "bin", "/bin/cat '" + frames.string() + "'; exec /bin/sleep 0.5");
    testing::LogCapture log;
    const std::string english =
        "Inline stream: frames arrive but are too large to show (4096 x 4096 pixels, at most 960 x 2160).";
    const std::string hebrew =
        shape_bidi_text("שידור פנימי: תמונות מגיעות אך גדולות מדי להצגה (4096 על 4096 פיקסלים, לכל היותר 960 על 2160)");

    // A card wide enough for the note on one row.
    const Rect wide{{20.0F, 40.0F}, {1020.0F, 400.0F}};
    draw(t0, {}, DisplayLanguage::english, wide);
    EXPECT_TRUE(shows("Inline stream: resolving\u2026"));
    // Real time bounds this loop because the frames come from a real process, while the card's own
    // time stands still at t0.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!player_.frames_too_large && std::chrono::steady_clock::now() < until)
        draw(t0, {}, DisplayLanguage::english, wide);
    ASSERT_TRUE(player_.frames_too_large);
    // Draws once more with the flag already set, so the expected texts don't depend on when during
    // the last loop pass it was set.
    draw(t0, {}, DisplayLanguage::english, wide);
    EXPECT_TRUE(shows(english));
    EXPECT_FALSE(shows("Inline stream: resolving\u2026"));
    draw(t0, {}, DisplayLanguage::hebrew, wide);
    EXPECT_TRUE(shows(hebrew));
    EXPECT_FALSE(shows("Inline stream: resolving\u2026"));

    // The attempt ends with ffmpeg: the note stays beside the back-off, and three dropped frames
    // gave one WARN line.
    poll_until_waiting(t0);
    draw(t0, {}, DisplayLanguage::english, wide);
    EXPECT_TRUE(shows("Inline stream: reconnecting in 10s"));
    EXPECT_TRUE(shows(english));
    EXPECT_EQ(player_.frame_texture.id, 0U);
    EXPECT_TRUE(textures_.uploads.empty());
    std::size_t size_warnings = 0;
    // Each comparison adds 0 or 1, so other messages logged under the same name don't disturb the
    // count.
    for (const auto& event : log.events("merovan::ui"))
        size_warnings += event.message.starts_with("inline video frame");
    EXPECT_EQ(size_warnings, 1U);

    // A new attempt starts without the note.
    draw(t0 + 1s, button("Retry inline"), DisplayLanguage::english, wide);
    EXPECT_EQ(player_.frames_too_large, std::nullopt);
    draw(t0 + 1s, {}, DisplayLanguage::english, wide);
    EXPECT_FALSE(shows(english));
    stop_inline_stream(player_, textures_);
}

TEST_F(InlineVideoCardTest, hebrew_texts_are_shaped) {
    draw(t0, {}, DisplayLanguage::hebrew);
    EXPECT_TRUE(shows(shape_bidi_text("נסה שוב פנימי")));
    EXPECT_TRUE(shows(shape_bidi_text("פתח חיצוני")));
    // Shows that shaping changes this label; if it didn't, the first check would also pass for
    // unshaped text.
    EXPECT_FALSE(shows("נסה שוב פנימי"));
}

}  // namespace
}  // namespace merovan
