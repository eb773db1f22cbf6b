#pragma once
// The sections of the Advanced page that no routine page shares, without the toolkit: the names in
// their drop-down lists, the live-stream preset rules and what showing a section does to the
// working copy.
//
//   section shown       changes the working copy by being drawn
//   -----------------   --------------------------------------------------------------------
//   Alerts              sound seconds held to 0..120
//   Experimental        the preset detected from the address; the five player caps held to
//                       the ranges the live-stream card applies
//   Content (Panels)    the yahrzeit boxes made exactly two (fit_names_boxes)

#include "config/app_config.hpp"

#include <array>
#include <string_view>

namespace merovan {

/// One collapsing section of the Advanced page, in order.
struct AdvancedSectionText {
    std::string_view title;
    bool open_at_first;
};

inline constexpr std::array<AdvancedSectionText, 15> advanced_sections = {{
    {"Backup & transfer", true},
    {"Testing (not saved)", false},
    {"Location", true},
    {"Zmanim", false},
    {"Tefillos (Times)", true},
    {"Classes", false},
    {"UI", false},
    {"Alerts", false},
    {"Experimental", false},
    {"Content (Panels)", false},
    {"Overrides", false},
    {"Datasets (Offline Content)", false},
    {"Weather (NWS)", false},
    {"Branding", false},
    {"Other", false},
}};

inline constexpr std::uint64_t sound_seconds_max = 120;

/// Showing "Alerts": sound seconds 0..120. True when the value changed.
bool update_advanced_alerts_on_show(AlertsConfig& alerts);

/// Showing "Experimental": the preset follows the address, and the player caps hold the live-stream
/// card's ranges (fps 1..30, width 320..1920, JPEG quality 2..31, queue 1..8, repaint 16..500 ms).
bool update_advanced_experimental_on_show(ExperimentalConfig& experimental);

/// The preset list's entries in order.
inline constexpr std::array<WebEmbedPreset, 3> all_web_embed_presets = {WebEmbedPreset::live_770, WebEmbedPreset::kotel,
                                                                        WebEmbedPreset::custom};
inline constexpr std::array<WebEmbedKind, 2> all_web_embed_kinds = {WebEmbedKind::streamvu_direct_hls,
                                                                    WebEmbedKind::iframe};
inline constexpr std::array<WebEmbedReplacePanel, 3> all_web_embed_replace_panels = {
    WebEmbedReplacePanel::jewish_history, WebEmbedReplacePanel::hayom_yom_hebrew,
    WebEmbedReplacePanel::hayom_yom_english};

/// "Preset: 770 LIVE", "Preset: Kotel", "Preset: Custom URL".
std::string_view web_embed_preset_face(WebEmbedPreset preset);
/// "770 LIVE", "Kotel", "Custom URL".
std::string_view web_embed_preset_entry(WebEmbedPreset preset);
/// "Mode: Direct HLS (StreamVu/YouTube)", "Mode: iframe".
std::string_view web_embed_kind_face(WebEmbedKind kind);
/// "Direct HLS (StreamVu/YouTube)", "iframe".
std::string_view web_embed_kind_entry(WebEmbedKind kind);
/// "Replace: Jewish History", ... (the face and the entry alike).
std::string_view web_embed_replace_label(WebEmbedReplacePanel panel);

/// The owner picked a preset entry: nothing when it is the current one; Custom URL only stores the
/// preset; a built-in stream also takes its address and kind.
void pick_web_embed_preset(ExperimentalConfig& experimental, WebEmbedPreset picked);

/// The address was edited: the preset follows it at once.
void update_web_embed_preset(ExperimentalConfig& experimental);

}  // namespace merovan
