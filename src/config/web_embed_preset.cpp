/*
 * Stores the chosen preset and, when preset_stream yields a stream for it, overwrites the embed
 * address and kind too.
 */
#include "config/web_embed_preset.hpp"

#include <string>

namespace merovan {

void apply_web_embed_preset(ExperimentalConfig& experimental, WebEmbedPreset preset) {
    experimental.web_embed_preset = preset;
    if (const auto stream = preset_stream(preset)) {
        experimental.web_embed_url = std::string(stream->url);
        experimental.web_embed_kind = stream->kind;
    }
}

}  // namespace merovan
