#pragma once
// Choosing a built-in live-stream preset in the configuration.

#include "config/app_config.hpp"

namespace merovan {

/// Stores the preset; live_770 and kotel also set the stream address and kind, custom changes nothing else.
void apply_web_embed_preset(ExperimentalConfig& experimental, WebEmbedPreset preset);

}  // namespace merovan
