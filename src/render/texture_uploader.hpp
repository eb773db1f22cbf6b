#pragma once
// The seam through which pictures made while the board runs (the live stream's frames) become GPU
// textures. The board's implementation uploads to OpenGL on the UI thread (src/ui); tests record
// the calls. Decoding happens before: the uploader only copies finished pixels.

#include "render/painter.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace merovan {

/// Straight-alpha RGBA pixels, rows from the top, width x height x 4 bytes.
struct RgbaPixels {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> rgba;
};

class TextureUploader {
public:
    virtual ~TextureUploader() = default;

    /// Puts `pixels` on the GPU: into `texture` in place when it has their size, else into a new
    /// texture (linear filtering, clamped edges, no mipmaps) that replaces it. `name` is the
    /// stream's texture name, for the uploader's own use. Returns the texture now holding the
    /// pixels (id 0 when none could be made).
    virtual TextureHandle upload(std::string_view name, const TextureHandle& texture, const RgbaPixels& pixels) = 0;

    /// Frees a texture returned by upload (id 0: nothing).
    virtual void release(const TextureHandle& texture) = 0;
};

}  // namespace merovan
