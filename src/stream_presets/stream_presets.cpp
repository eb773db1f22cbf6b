/*
 * Maps presets to their built-in streams and addresses back to presets. Recognition is a substring
 * search on a normalised copy of the address, so scheme, query and surrounding text do not matter.
 */
#include "stream_presets/stream_presets.hpp"

#include "common/white_space.hpp"

#include <string>

namespace merovan {
namespace {

// Changes A to Z alone and leaves other bytes as they are. The ids and markers searched for must
// be lower-case, or they would never match.
std::string normalized(std::string_view address) {
    std::string out(trim(address));
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::optional<PresetStream> preset_stream(WebEmbedPreset preset) {
    switch (preset) {
        case WebEmbedPreset::live_770:
            return PresetStream{product::live_770_player_page, WebEmbedKind::streamvu_direct_hls};
        case WebEmbedPreset::kotel: return PresetStream{product::kotel_player_page, WebEmbedKind::iframe};
        case WebEmbedPreset::custom: break;
    }
    return std::nullopt;
}

bool is_legacy_kotel_url(std::string_view address) {
    return contains(normalized(address), product::legacy_kotel_stream_id);
}

WebEmbedPreset detect_stream_preset(std::string_view address) {
    const std::string text = normalized(address);
    // Tested first, so an address that holds both this id and a Kotel marker counts as live_770.
    if (contains(text, product::live_770_stream_id)) return WebEmbedPreset::live_770;
    if (contains(text, product::legacy_kotel_stream_id) || contains(text, product::kotel_player_marker) ||
        contains(text, product::kotel_playlist_marker))
        return WebEmbedPreset::kotel;
    return WebEmbedPreset::custom;
}

}  // namespace merovan
