/*
 * Pins how the inline video settings of an ExperimentalConfig become player parameters and then
 * the key text built from them. The tests run compute_inline_video_params first and hand its
 * result to compute_inline_player_key, so a clamped value shows in the key as well. Two of them
 * compare the key as exact text, so renaming or reordering one of its parts fails here.
 */
#include "streams/inline_video_settings.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(InlineVideoSettings, defaults_give_the_documented_key) {
    const ExperimentalConfig defaults;
    const auto params = compute_inline_video_params(defaults);
    // The fields stand in another order than in the key: queue 2, repaint 33 ms, fps 12, width
    // 960, quality 6.
    EXPECT_EQ(params, (InlineVideoParams{2, 33, 12, 960, 6}));
    EXPECT_EQ(compute_inline_player_key("https://a.test/x.m3u8", WebEmbedKind::streamvu_direct_hls, true, params),
              "https://a.test/x.m3u8|streamvu_direct_hls|muted|fps:12|w:960|q:6|qsz:2|rms:33");
}

TEST(InlineVideoSettings, out_of_range_values_are_clamped_into_params_and_key) {
    struct Case {
        std::string name;
        ExperimentalConfig config;
        std::string key_tail;
    };
    const auto with = [](auto change) {
        ExperimentalConfig config;
        change(config);
        return config;
    };
    // Each row moves one setting out of range and leaves the rest at their defaults, which pins
    // both ends: fps 1 to 30, width 320 to 1920, quality 2 to 31, queue 1 to 8, repaint 16 to 500
    // ms.
    const Case cases[] = {
        {"fps 0", with([](auto& c) { c.native_inline_fps = 0; }), "fps:1|w:960|q:6|qsz:2|rms:33"},
        {"fps 60", with([](auto& c) { c.native_inline_fps = 60; }), "fps:30|w:960|q:6|qsz:2|rms:33"},
        {"width 100", with([](auto& c) { c.native_inline_max_width = 100; }), "fps:12|w:320|q:6|qsz:2|rms:33"},
        {"width 4000", with([](auto& c) { c.native_inline_max_width = 4000; }), "fps:12|w:1920|q:6|qsz:2|rms:33"},
        {"quality 50", with([](auto& c) { c.native_inline_jpeg_quality = 50; }), "fps:12|w:960|q:31|qsz:2|rms:33"},
        {"quality 0", with([](auto& c) { c.native_inline_jpeg_quality = 0; }), "fps:12|w:960|q:2|qsz:2|rms:33"},
        {"queue 20", with([](auto& c) { c.native_inline_queue = 20; }), "fps:12|w:960|q:6|qsz:8|rms:33"},
        {"queue 0", with([](auto& c) { c.native_inline_queue = 0; }), "fps:12|w:960|q:6|qsz:1|rms:33"},
        {"repaint 5 ms", with([](auto& c) { c.native_inline_repaint_ms = 5; }), "fps:12|w:960|q:6|qsz:2|rms:16"},
        {"repaint 10 s", with([](auto& c) { c.native_inline_repaint_ms = 10'000; }), "fps:12|w:960|q:6|qsz:2|rms:500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto key =
            compute_inline_player_key("a", WebEmbedKind::iframe, false, compute_inline_video_params(c.config));
        EXPECT_EQ(key, "a|iframe|unmuted|" + c.key_tail);
    }
}

TEST(InlineVideoSettings, muting_changes_the_key) {
    const auto params = compute_inline_video_params({});
    // The calls differ in the mute flag alone.
    EXPECT_NE(compute_inline_player_key("a", WebEmbedKind::iframe, true, params),
              compute_inline_player_key("a", WebEmbedKind::iframe, false, params));
}

}  // namespace
}  // namespace merovan
