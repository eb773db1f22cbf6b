#include "ui/texture.hpp"

#include <SDL_opengl.h>

#include <utility>

namespace merovan {

GlTexture::GlTexture(const ColorImage& image, TextureFilter filter) {
    if (image.width <= 0 || image.height <= 0) return;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const GLint gl_filter = filter == TextureFilter::nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gl_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, gl_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    handle_ = TextureHandle{name, image.width, image.height};
}

GlTexture::~GlTexture() {
    if (handle_.id != 0) {
        const auto name = static_cast<GLuint>(handle_.id);
        glDeleteTextures(1, &name);
    }
}

GlTexture::GlTexture(GlTexture&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this != &other) {
        GlTexture old(std::move(*this));
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

}  // namespace merovan
