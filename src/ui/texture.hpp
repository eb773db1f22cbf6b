#pragma once
// Pictures as OpenGL textures (8-bit RGBA, straight alpha), clamped at the edges, no mipmaps.
// Linear filtering for photographs and logos; nearest for QR codes, whose modules must stay sharp.
// Only the UI thread, with the board's GL context current, creates and releases them. An upload
// the GL refuses (out of memory, a size beyond its limits) leaves the texture empty and logs one
// WARN line (target merovan::app) with the texture's name, its size and the GL error.

#include "images/color_image.hpp"
#include "render/painter.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace merovan {

enum class TextureFilter : std::uint8_t { linear, nearest };

/// The id the board draws a GL texture by: its GL name in the lower 32 bits (what the OpenGL back
/// end binds) and, above them, a stamp that is new each time the texture's pixels are set. Two
/// frames that draw a texture with the same id therefore draw the same pixels, which is what the
/// board's damage check relies on (frame_damage.hpp); a GL name reused after a texture was deleted
/// comes with a new stamp.
std::uint64_t stamped_texture_id(unsigned gl_name);

/// One GL texture, released with its owner.
class GlTexture {
public:
    GlTexture() = default;
    /// Uploads `image` (its size must be within the GPU's largest texture); `name` names it in the log.
    GlTexture(const ColorImage& image, TextureFilter filter, std::string_view name);
    /// Uploads width x height RGBA pixels (`rgba` holds at least width x height x 4 bytes).
    GlTexture(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter, std::string_view name);
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    /// Copies pixels of the texture's own size into it in place (a video's next frame); false, and
    /// nothing changed, for another size or too few bytes.
    bool update(int width, int height, std::span<const std::uint8_t> rgba);

    /// The handle the painter draws it by (id 0 when empty; a new stamp after each update).
    TextureHandle handle() const { return handle_; }
    explicit operator bool() const { return handle_.id != 0; }

private:
    TextureHandle handle_;
};

}  // namespace merovan
