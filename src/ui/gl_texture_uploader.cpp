/*
 * Keeps a list of GL textures and finds them by the id in the caller's handle, where id 0 matches
 * nothing. An upload first refuses oversized frames, then tries to refill the held texture, and
 * otherwise drops it and creates another. Callers must keep the handle that comes back, since its
 * id may have changed.
 */
#include "ui/gl_texture_uploader.hpp"

#include "common/log.hpp"

#include <SDL_opengl.h>

#include <algorithm>
#include <string>

namespace merovan {

TextureHandle GlTextureUploader::upload(std::string_view name, const TextureHandle& texture, const RgbaPixels& pixels) {
    const auto held = std::find_if(textures_.begin(), textures_.end(),
                                   [&](const GlTexture& t) { return texture.id != 0 && t.handle().id == texture.id; });
    if (max_side_ == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side_);
    if (pixels.width > max_side_ || pixels.height > max_side_) {
        if (held != textures_.end()) textures_.erase(held);
        if (pixels.width != refused_width_ || pixels.height != refused_height_)
            log::warn("merovan::app", "texture " + std::string(name) + " of " + std::to_string(pixels.width) + " x " +
                                          std::to_string(pixels.height) + " pixels is larger than the GPU's largest (" +
                                          std::to_string(max_side_) + " pixels a side); not shown");
        refused_width_ = pixels.width;
        refused_height_ = pixels.height;
        return {};
    }
    // A false result from update falls through to replacement. The old texture is erased before
    // the new one is pushed, because push_back could invalidate `held`.
    if (held != textures_.end() && held->update(pixels.width, pixels.height, pixels.rgba)) return held->handle();
    if (held != textures_.end()) textures_.erase(held);
    GlTexture fresh(pixels.width, pixels.height, pixels.rgba, TextureFilter::linear, name);
    const TextureHandle handle = fresh.handle();
    // A texture that tests false is not kept.
    if (fresh) textures_.push_back(std::move(fresh));
    return handle;
}

void GlTextureUploader::release(const TextureHandle& texture) {
    std::erase_if(textures_, [&](const GlTexture& t) { return texture.id != 0 && t.handle().id == texture.id; });
}

}  // namespace merovan
