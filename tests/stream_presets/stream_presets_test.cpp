/*
 * Checks the mapping between stream addresses and presets in both directions: an address is
 * recognised as a preset, and each built-in preset gives an address that is recognised as itself.
 * The legacy check is separate, and an address can be a Kotel one without being legacy.
 */
#include "stream_presets/stream_presets.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(StreamPresets, recognises_presets_in_addresses) {
    struct Case {
        // A view owns nothing, so the assembled addresses below are kept in named strings that
        // outlive the table.
        std::string_view address;
        WebEmbedPreset preset;
        bool legacy;
    };
    const std::string legacy_upper = "  HTTPS://video.example/watch?v=KW9TA3LM2QX \t";
    const std::string playlist = "https://cdn.example" + std::string(product::kotel_playlist_marker);
    const std::string player_upper = "https://KOTELV.EXAMPLE/PLAYER;c=1";
    const std::string stream_id_upper = "https://v.streamvu.example/player/?7F3C2A10-5B6E-4D8F-9A21-0C4E6B8D2F73&x=1";
    // Matching ignores letter case and surrounding blanks. The last two rows mark the boundary of
    // the path: "players" still matches because it begins with "player", while "play" is too
    // short.
    const Case cases[] = {
        {"", WebEmbedPreset::custom, false},
        {"https://example.com/live.m3u8", WebEmbedPreset::custom, false},
        {legacy_upper, WebEmbedPreset::kotel, true},
        {playlist, WebEmbedPreset::kotel, false},
        {player_upper, WebEmbedPreset::kotel, false},
        {stream_id_upper, WebEmbedPreset::live_770, false},
        {"kotelv.example/players", WebEmbedPreset::kotel, false},
        {"kotelv.example/play", WebEmbedPreset::custom, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address));
        EXPECT_EQ(detect_stream_preset(c.address), c.preset);
        EXPECT_EQ(is_legacy_kotel_url(c.address), c.legacy);
    }
}

TEST(StreamPresets, each_built_in_preset_stands_for_its_own_address_and_kind) {
    const auto live = preset_stream(WebEmbedPreset::live_770);
    // Fatal, because the optional is dereferenced right after it.
    ASSERT_TRUE(live.has_value());
    EXPECT_EQ(live->kind, WebEmbedKind::streamvu_direct_hls);
    EXPECT_EQ(detect_stream_preset(live->url), WebEmbedPreset::live_770);
    const auto kotel = preset_stream(WebEmbedPreset::kotel);
    ASSERT_TRUE(kotel.has_value());
    EXPECT_EQ(kotel->kind, WebEmbedKind::iframe);
    EXPECT_EQ(detect_stream_preset(kotel->url), WebEmbedPreset::kotel);
    EXPECT_FALSE(preset_stream(WebEmbedPreset::custom).has_value());
    // Neither preset address carries the old Kotel page's id, so migration never rewrites them.
    EXPECT_FALSE(is_legacy_kotel_url(live->url));
    EXPECT_FALSE(is_legacy_kotel_url(kotel->url));
}

}  // namespace
}  // namespace merovan
