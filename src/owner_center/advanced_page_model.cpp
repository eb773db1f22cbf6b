/*
 * Brings alert and live-stream settings into range when their sections are shown, and supplies the
 * texts of the web embed lists. The changes are made in place in the config passed in, and the two
 * on-show functions report whether anything differs afterwards. Preset and address are linked in
 * both directions: detection derives the preset from the address, while picking a built-in preset
 * goes through apply_web_embed_preset. No state is kept here between calls.
 */
#include "owner_center/advanced_page_model.hpp"

#include "config/web_embed_preset.hpp"
#include "owner_center/clamp_on_show.hpp"
#include "stream_presets/stream_presets.hpp"

namespace merovan {

bool update_advanced_alerts_on_show(AlertsConfig& alerts) {
    return clamp_on_show(alerts.sof_zman_ksh_sound_seconds, std::uint64_t{0}, sound_seconds_max);
}

void update_web_embed_preset(ExperimentalConfig& experimental) {
    experimental.web_embed_preset = detect_stream_preset(experimental.web_embed_url);
}

bool update_advanced_experimental_on_show(ExperimentalConfig& experimental) {
    // Comparing with a full copy lets one test cover the detected preset and all five caps, so the
    // single clamp results can be ignored.
    const ExperimentalConfig before = experimental;
    update_web_embed_preset(experimental);
    clamp_on_show(experimental.native_inline_fps, 1U, 30U);
    clamp_on_show(experimental.native_inline_max_width, 320U, 1920U);
    // The bounds carry the field's own type because clamp_on_show deduces one T from all three
    // arguments; a plain 2 would not compile here.
    clamp_on_show(experimental.native_inline_jpeg_quality, std::uint8_t{2}, std::uint8_t{31});
    clamp_on_show(experimental.native_inline_queue, std::size_t{1}, std::size_t{8});
    clamp_on_show(experimental.native_inline_repaint_ms, std::uint64_t{16}, std::uint64_t{500});
    return experimental != before;
}

std::string_view web_embed_preset_face(WebEmbedPreset preset) {
    switch (preset) {
        case WebEmbedPreset::live_770: return "Preset: 770 LIVE";
        case WebEmbedPreset::kotel: return "Preset: Kotel";
        case WebEmbedPreset::custom: return "Preset: Custom URL";
    }
    // Reached for a value that matches no enumerator, such as one cast from an integer.
    return "Preset: Custom URL";
}

std::string_view web_embed_preset_entry(WebEmbedPreset preset) {
    switch (preset) {
        case WebEmbedPreset::live_770: return "770 LIVE";
        case WebEmbedPreset::kotel: return "Kotel";
        case WebEmbedPreset::custom: return "Custom URL";
    }
    return "Custom URL";
}

std::string_view web_embed_kind_face(WebEmbedKind kind) {
    return kind == WebEmbedKind::iframe ? "Mode: iframe" : "Mode: Direct HLS (StreamVu/YouTube)";
}

std::string_view web_embed_kind_entry(WebEmbedKind kind) {
    return kind == WebEmbedKind::iframe ? "iframe" : "Direct HLS (StreamVu/YouTube)";
}

std::string_view web_embed_replace_label(WebEmbedReplacePanel panel) {
    switch (panel) {
        case WebEmbedReplacePanel::jewish_history: return "Replace: Jewish History";
        case WebEmbedReplacePanel::hayom_yom_hebrew: return "Replace: Hayom Yom (Hebrew)";
        case WebEmbedReplacePanel::hayom_yom_english: return "Replace: Hayom Yom (English)";
    }
    return "Replace: Jewish History";
}

void pick_web_embed_preset(ExperimentalConfig& experimental, WebEmbedPreset picked) {
    // Picking the current entry again must not run apply_web_embed_preset, so an address the owner
    // typed is left alone.
    if (picked == experimental.web_embed_preset) return;
    if (picked == WebEmbedPreset::custom)
        experimental.web_embed_preset = WebEmbedPreset::custom;
    else
        apply_web_embed_preset(experimental, picked);
}

}  // namespace merovan
