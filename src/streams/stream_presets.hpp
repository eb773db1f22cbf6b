#pragma once
// The built-in live-stream presets: writing one into the configuration, and recognising one in an
// address. The addresses and ids themselves are in common/product.hpp.

#include "config/app_config.hpp"

#include <string_view>

namespace merovan {

/// Stores the preset; live_770 and kotel also set the stream address and kind, custom changes nothing else.
void apply_web_embed_preset(ExperimentalConfig& experimental, WebEmbedPreset preset);

/// True when the address (trimmed, ASCII lower-cased) contains the old Kotel stream page's id.
bool is_legacy_kotel_url(std::string_view address);

/// The preset an address belongs to: live_770 for the 770 stream id, kotel for the legacy id, the Kotel
/// player or the Kotel playlist path, custom for anything else.
WebEmbedPreset detect_stream_preset(std::string_view address);

}  // namespace merovan
