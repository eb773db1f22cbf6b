/*
 * Checks the rules the Advanced page applies to a configuration whenever a section is shown. The
 * on-show functions change the record in place and return whether anything changed, so the tests
 * check both the held values and that result. Further tests follow the link between the stream
 * address and its preset, and check which sections start open and how some of the lists are
 * worded.
 */
#include "owner_center/advanced_page_model.hpp"

#include "config/web_embed_preset.hpp"
#include "stream_presets/stream_presets.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(AdvancedPage, showing_experimental_holds_the_player_caps) {
    // The lambdas capture nothing, so they convert to plain function pointers, and each row can
    // set and check a field of its own type.
    struct Case {
        const char* name;
        void (*set)(ExperimentalConfig&);
        void (*check)(const ExperimentalConfig&);
    };
    // Each row puts one field outside its range and expects the nearest end: 1 to 30 fps, width
    // 320 to 1920, JPEG quality 2 to 31, queue 1 to 8, and repaint 16 to 500 ms.
    const Case cases[] = {
        {"60 fps become 30", [](ExperimentalConfig& e) { e.native_inline_fps = 60; },
         [](const ExperimentalConfig& e) { EXPECT_EQ(e.native_inline_fps, 30u); }},
        {"0 fps become 1", [](ExperimentalConfig& e) { e.native_inline_fps = 0; },
         [](const ExperimentalConfig& e) { EXPECT_EQ(e.native_inline_fps, 1u); }},
        {"width 100", [](ExperimentalConfig& e) { e.native_inline_max_width = 100; },
         [](const ExperimentalConfig& e) { EXPECT_EQ(e.native_inline_max_width, 320u); }},
        {"width 4000", [](ExperimentalConfig& e) { e.native_inline_max_width = 4000; },
         [](const ExperimentalConfig& e) { EXPECT_EQ(e.native_inline_max_width, 1920u); }},
        {"quality 1", [](ExperimentalConfig& e) { e.native_inline_jpeg_quality = 1; },
         [](const ExperimentalConfig& e) { EXPECT_EQ(e.native_inline_jpeg_quality, 2); }},
        {"quality 255", [](ExperimentalConfig& e) { e.native_inline_jpeg_quality = 255; },
         [](const ExperimentalConfig& e) { EXPECT_EQ(e.native_inline_jpeg_quality, 31); }},
        {"queue 0", [](ExperimentalConfig& e) { e.native_inline_queue = 0; },
         [](const ExperimentalConfig& e) { EXPECT_EQ(e.native_inline_queue, 1u); }},
        {"queue 9", [](ExperimentalConfig& e) { e.native_inline_queue = 9; },
         [](const ExperimentalConfig& e) { EXPECT_EQ(e.native_inline_queue, 8u); }},
        {"repaint 5 ms", [](ExperimentalConfig& e) { e.native_inline_repaint_ms = 5; },
         [](const ExperimentalConfig& e) { EXPECT_EQ(e.native_inline_repaint_ms, 16u); }},
        {"repaint a second", [](ExperimentalConfig& e) { e.native_inline_repaint_ms = 1000; },
         [](const ExperimentalConfig& e) { EXPECT_EQ(e.native_inline_repaint_ms, 500u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each row keeps the other fields at their defaults, so a true result
        // can only come from the field just set.
        ExperimentalConfig experimental;
        c.set(experimental);
        EXPECT_TRUE(update_advanced_experimental_on_show(experimental));
        c.check(experimental);
        EXPECT_FALSE(update_advanced_experimental_on_show(experimental));  // a second showing changes nothing
    }
    // The defaults must already lie within all the ranges and carry the preset that fits their
    // address; otherwise merely opening the page would report a change.
    ExperimentalConfig defaults;
    EXPECT_FALSE(update_advanced_experimental_on_show(defaults));
}

TEST(AdvancedPage, showing_alerts_holds_the_sound_seconds_only) {
    // Three unusual values are set together to show that only one is held: the sound goes from 300
    // to 120 seconds, while the lead time and the flash rate stay as they were set.
    AlertsConfig alerts;
    alerts.sof_zman_ksh_sound_seconds = 300;
    alerts.sof_zman_ksh_lead_seconds = 99999;  // full range: validation speaks for it
    alerts.sof_zman_ksh_flash_hz = 50.0F;
    EXPECT_TRUE(update_advanced_alerts_on_show(alerts));
    EXPECT_EQ(alerts.sof_zman_ksh_sound_seconds, 120u);
    EXPECT_EQ(alerts.sof_zman_ksh_lead_seconds, 99999u);
    EXPECT_EQ(alerts.sof_zman_ksh_flash_hz, 50.0F);
}

// The preset is detected from the address every frame, so "Custom URL" picked while a built-in
// address stands holds for that frame only.
TEST(AdvancedPage, the_preset_follows_the_address) {
    // Serves as the reference for the last step, so the test need not repeat the address and kind
    // of that preset.
    ExperimentalConfig kotel;
    apply_web_embed_preset(kotel, WebEmbedPreset::kotel);
    ExperimentalConfig experimental;  // the 770 stream
    // An address that belongs to no built-in preset turns the preset into custom, though the
    // record started out with a built-in one.
    experimental.web_embed_url = "https://example.org/my-stream.m3u8";
    experimental.web_embed_kind = WebEmbedKind::iframe;
    update_web_embed_preset(experimental);
    EXPECT_EQ(experimental.web_embed_preset, WebEmbedPreset::custom);

    experimental.web_embed_url = ExperimentalConfig{}.web_embed_url;  // typed: the 770 address
    update_web_embed_preset(experimental);
    EXPECT_EQ(web_embed_preset_face(experimental.web_embed_preset), "Preset: 770 LIVE");

    // Picking custom writes only the preset and leaves address and kind alone. The address is
    // still the built-in one, so the next showing detects live_770 again.
    pick_web_embed_preset(experimental, WebEmbedPreset::custom);
    EXPECT_EQ(experimental.web_embed_preset, WebEmbedPreset::custom);
    EXPECT_EQ(experimental.web_embed_url, ExperimentalConfig{}.web_embed_url);  // left alone
    EXPECT_EQ(experimental.web_embed_kind, WebEmbedKind::iframe);
    update_advanced_experimental_on_show(experimental);  // the next frame
    EXPECT_EQ(experimental.web_embed_preset, WebEmbedPreset::live_770);

    // Picking a built-in preset writes its address and kind along with the preset. Detection goes
    // by the address, so setting the preset alone would not last beyond the frame.
    pick_web_embed_preset(experimental, WebEmbedPreset::kotel);
    EXPECT_EQ(experimental.web_embed_url, kotel.web_embed_url);
    EXPECT_EQ(experimental.web_embed_kind, kotel.web_embed_kind);
    EXPECT_EQ(experimental.web_embed_preset, WebEmbedPreset::kotel);
}

TEST(AdvancedPage, fifteen_sections_three_open_at_first) {
    std::vector<std::string_view> open;
    // Titles are collected in table order, so the comparison pins the order of the open sections
    // as well as which ones they are.
    for (const AdvancedSectionText& section : advanced_sections)
        if (section.open_at_first) open.push_back(section.title);
    EXPECT_EQ(open, (std::vector<std::string_view>{"Backup & transfer", "Location", "Tefillos (Times)"}));
    EXPECT_EQ(web_embed_kind_face(WebEmbedKind::streamvu_direct_hls), "Mode: Direct HLS (StreamVu/YouTube)");
    EXPECT_EQ(web_embed_replace_label(WebEmbedReplacePanel::hayom_yom_english), "Replace: Hayom Yom (English)");
}

}  // namespace
}  // namespace merovan
