/*
 * Checks that applying a web embed preset writes the preset, its address and its kind, and that
 * detect_stream_preset finds the preset again from the address alone.
 */
#include "config/web_embed_preset.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(WebEmbedPreset, default_record_is_the_live_770_preset_applied) {
    ExperimentalConfig blank;
    // The address is emptied and the kind set beforehand, so the record equals a default one only
    // if applying the preset brings the default values back.
    blank.web_embed_url.clear();
    blank.web_embed_kind = WebEmbedKind::iframe;
    apply_web_embed_preset(blank, WebEmbedPreset::live_770);
    EXPECT_EQ(blank, ExperimentalConfig{});
    EXPECT_EQ(detect_stream_preset(ExperimentalConfig{}.web_embed_url), WebEmbedPreset::live_770);
}

TEST(WebEmbedPreset, applying_sets_address_and_kind_and_nothing_else) {
    ExperimentalConfig config;
    config.web_embed_enabled = true;
    config.native_inline_fps = 3;
    apply_web_embed_preset(config, WebEmbedPreset::kotel);
    EXPECT_EQ(config.web_embed_preset, WebEmbedPreset::kotel);
    EXPECT_EQ(config.web_embed_url, product::kotel_player_page);
    EXPECT_EQ(config.web_embed_kind, WebEmbedKind::iframe);
    EXPECT_TRUE(config.web_embed_enabled);
    EXPECT_EQ(config.native_inline_fps, 3u);
    EXPECT_EQ(detect_stream_preset(config.web_embed_url), WebEmbedPreset::kotel);

    apply_web_embed_preset(config, WebEmbedPreset::custom);  // keeps the Kotel address until the owner changes it
    // The stored preset now says custom while the address is still the one detected as kotel, so
    // the two can differ.
    EXPECT_EQ(config.web_embed_preset, WebEmbedPreset::custom);
    EXPECT_EQ(config.web_embed_url, product::kotel_player_page);
    EXPECT_EQ(config.web_embed_kind, WebEmbedKind::iframe);
}

}  // namespace
}  // namespace merovan
