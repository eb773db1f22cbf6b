#pragma once
// The board's TextureUploader: pictures made while the board runs (the live stream's frames) as GL
// textures it owns. A frame of the texture's size is copied into it in place, so a playing stream
// keeps one texture; a frame of another size replaces it. A frame with a side longer than the GPU's
// largest texture is not uploaded (no texture; one WARN line per such size). UI thread only, GL
// context current.

#include "render/texture_uploader.hpp"
#include "ui/texture.hpp"

#include <vector>

namespace merovan {

class GlTextureUploader final : public TextureUploader {
public:
    TextureHandle upload(std::string_view name, const TextureHandle& texture, const RgbaPixels& pixels) override;
    void release(const TextureHandle& texture) override;

    /// Textures it holds (for tests: a stream keeps one).
    std::size_t texture_count() const { return textures_.size(); }

private:
    std::vector<GlTexture> textures_;
    int max_side_ = 0;            // the GPU's largest texture side, read at the first upload
    int refused_width_ = 0;       // the size of the last frame refused as too large, so that a
    int refused_height_ = 0;      // stream of them is logged once
};

}  // namespace merovan
