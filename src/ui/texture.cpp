#include "ui/texture.hpp"

#include "common/log.hpp"

#include <SDL_opengl.h>

#include <atomic>
#include <string>
#include <utility>

namespace merovan {

namespace {

bool holds_pixels(int width, int height, std::span<const std::uint8_t> rgba) {
    return width > 0 && height > 0 &&
           rgba.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
}

std::string gl_error_name(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        default: return "GL error " + std::to_string(error);
    }
}

// Takes the errors earlier calls left, so the next check sees only its own. The GL keeps at most
// one flag per kind of error; the bound only guards against a context that always reports one.
void clear_gl_errors() {
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

std::uint64_t stamped_texture_id(unsigned gl_name) {
    // The only shared state of the textures: a counter that only ever moves on, so no two uploads
    // share a stamp (2^32 uploads of video frames at 30 a second take four and a half years; after
    // that the stamps start over, which could only matter for a texture unchanged since then).
    static std::atomic<std::uint32_t> next_stamp{1};
    const std::uint32_t stamp = next_stamp.fetch_add(1, std::memory_order_relaxed);
    return (static_cast<std::uint64_t>(stamp) << 32) | gl_name;
}

GlTexture::GlTexture(const ColorImage& image, TextureFilter filter, std::string_view name)
    : GlTexture(image.width, image.height, image.rgba, filter, name) {}

GlTexture::GlTexture(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter,
                     std::string_view name) {
    if (!holds_pixels(width, height, rgba)) return;
    clear_gl_errors();
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLint gl_filter = filter == TextureFilter::nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gl_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, gl_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const GLenum error = glGetError();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    if (error != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        log::warn("merovan::app", "failed uploading texture " + std::string(name) + " of " + std::to_string(width) +
                                      " x " + std::to_string(height) + " pixels: " + gl_error_name(error));
        return;
    }
    handle_ = TextureHandle{stamped_texture_id(texture), width, height};
}

bool GlTexture::update(int width, int height, std::span<const std::uint8_t> rgba) {
    if (handle_.id == 0 || width != handle_.width || height != handle_.height || !holds_pixels(width, height, rgba))
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(handle_.id));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    handle_.id = stamped_texture_id(static_cast<GLuint>(handle_.id));
    return true;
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
