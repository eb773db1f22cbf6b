#include "ui/gl_texture_uploader.hpp"

#include <algorithm>

namespace merovan {

TextureHandle GlTextureUploader::upload(std::string_view name, const TextureHandle& texture, const RgbaPixels& pixels) {
    const auto held = std::find_if(textures_.begin(), textures_.end(),
                                   [&](const GlTexture& t) { return texture.id != 0 && t.handle().id == texture.id; });
    if (held != textures_.end() && held->update(pixels.width, pixels.height, pixels.rgba)) return held->handle();
    if (held != textures_.end()) textures_.erase(held);
    GlTexture fresh(pixels.width, pixels.height, pixels.rgba, TextureFilter::linear, name);
    const TextureHandle handle = fresh.handle();
    if (fresh) textures_.push_back(std::move(fresh));
    return handle;
}

void GlTextureUploader::release(const TextureHandle& texture) {
    std::erase_if(textures_, [&](const GlTexture& t) { return texture.id != 0 && t.handle().id == texture.id; });
}

}  // namespace merovan
