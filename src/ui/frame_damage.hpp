#pragma once
// Which pixels of a frame differ from the frame before, read off the toolkit's draw commands.
//
// Each command of the frame's draw data is traced: a digest of everything that decides its pixels
// (texture, scissor, vertices and indices) and the pixels it can touch (its scissor as the OpenGL
// back end sets it, narrowed to its vertices' bounds). The traces of two frames are lined up
// (common start, common end, then command by command when the middle parts have the same
// length); a command that differs damages the pixels it touched before and the pixels it touches
// now. Every other pixel is covered by exactly the same commands, in the same order, in both
// frames, so it comes out the same: repainting the damage alone gives the frame a full repaint
// would give.
//
// A texture's content is part of its id: textures whose pixels change (a video frame, a new font
// atlas) get a new id (ui/texture.hpp), so the commands that draw them differ.

#include "render/colour.hpp"
#include "render/damage_region.hpp"

#include <cstdint>
#include <optional>
#include <vector>

struct ImDrawData;

namespace merovan {

/// One draw command as the damage check sees it.
struct DrawCommandTrace {
    std::uint64_t digest = 0;  // texture, callback, scissor, vertices and indices
    PixelRect pixels;          // what the command can paint (empty: nothing)

    bool operator==(const DrawCommandTrace&) const = default;
};

/// What every pixel of a frame depends on besides its commands; when it changes, all of the frame
/// is damaged.
struct FrameBasis {
    int width = 0;  // framebuffer pixels
    int height = 0;
    Colour clear;  // the colour under every command

    bool operator==(const FrameBasis&) const = default;
};

/// The pixels the OpenGL back end's scissor lets through for a command with clip rectangle
/// (x, y, z, w) (ImGui's layout: min x, min y, max x, max y in display points), given the draw
/// data's display position, framebuffer scale and the framebuffer's size.
PixelRect scissor_pixels(float clip_x, float clip_y, float clip_z, float clip_w, float offset_x, float offset_y,
                         float scale_x, float scale_y, int width, int height);

/// The traces of every command of `data`, in drawing order (appended to `out` after clearing it).
void trace_draw_commands(const ImDrawData& data, int width, int height, std::vector<DrawCommandTrace>& out);

/// The pixels that differ between a frame traced as `before` and one traced as `now` (appended to
/// `damage`; not yet merged).
void compare_traces(const std::vector<DrawCommandTrace>& before, const std::vector<DrawCommandTrace>& now,
                    std::vector<PixelRect>& damage);

/// The damage of each frame against the frame drawn before it.
class FrameDamage {
public:
    /// Rectangles the renderer paints the damage with, at most.
    static constexpr std::size_t most_rectangles = 8;

    /// Traces `data` and returns the disjoint rectangles that differ from the last frame traced
    /// (everything for the first frame, after invalidate, or when `basis` changed). The traced
    /// frame becomes the one the next frame is compared with.
    const std::vector<PixelRect>& update(const ImDrawData& data, const FrameBasis& basis);

    /// The next frame is damaged everywhere (the screen lost its pixels).
    void invalidate() { basis_.reset(); }

private:
    std::optional<FrameBasis> basis_;
    std::vector<DrawCommandTrace> before_;
    std::vector<DrawCommandTrace> now_;
    std::vector<PixelRect> damage_;
};

}  // namespace merovan
