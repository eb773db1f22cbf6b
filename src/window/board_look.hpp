#pragma once
// What the board looks like in the GUI toolkit: its fonts (baked for the window's layout scale),
// its style and its pictures. Installed when the window opens and again after every applied
// configuration; the font atlas is baked again between frames only when the faces or the scale
// changed.
//
//   before each frame (UI thread, GL context current, outside NewFrame/Render):
//     a configuration applied since the last frame   install_fonts, apply_board_style, every picture
//                                                     loaded for the window's picture bounds
//     the window's size changed the picture bounds    the pictures that must be decoded again for them
//                                                     are loaded again (ui/board_textures.hpp)
//     the window's layout scale changed               the atlas is marked for baking
//     the atlas is marked                             a bake starts on a worker (the very first one
//                                                     is baked at once, before the first frame)
//     a bake finished                                 its atlas is put in use and the GL font texture
//                                                     is made anew; every kept text layout is made
//                                                     again (their keys hold the font generation)
//                                                     and the window repaints the whole frame
//     pictures arrived from their workers             uploaded as textures

#include "config/app_config.hpp"
#include "render/geometry.hpp"
#include "render/theme_palette.hpp"
#include "ui/board_textures.hpp"
#include "ui/font_atlas.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace merovan {

class BoardLook {
public:
    /// Works on the current ImGui context; `max_texture_size` is the GPU's largest texture side.
    explicit BoardLook(int max_texture_size);

    /// Brings fonts, style and pictures up to date for this frame. `generation` counts applied
    /// configurations (BoardApp::config_generation); `window_points` is the window's size in points
    /// and `window_pixels` in the GL drawable's pixels (none: the same). True when a new font atlas
    /// came into use: every text of the frame is drawn anew.
    bool prepare_frame(const AppConfig& config, const std::filesystem::path& config_path, std::uint64_t generation,
                       Vec2 window_points, std::optional<Vec2> window_pixels = std::nullopt);

    const FontAtlas& fonts() const { return fonts_; }
    const BoardTextures& textures() const { return textures_; }
    const BoardStyle& style() const { return style_; }
    /// Something arrives from a worker between frames: a font atlas being baked, pictures loading.
    bool waiting_for_workers() const { return fonts_.baking() || textures_.loading(); }

private:
    // Starts the loads of the pictures `slots` names.
    void load_pictures(const AppConfig& config, const std::filesystem::path& config_path, const TextureSlots& slots);

    int max_texture_size_;
    FontAtlas fonts_;
    BoardTextures textures_;
    BoardStyle style_;
    std::optional<std::uint64_t> installed_generation_;
    std::optional<std::pair<Vec2, Vec2>> bounds_window_;  // the points and pixels the bounds are for
    PictureBounds bounds_;
};

/// The picture bounds of a window of `points` whose drawable has `pixels`: each place's largest
/// rectangle (layout/picture_places.hpp) in pixels, rounded up, at least one a side.
PictureBounds window_picture_bounds(Vec2 points, Vec2 pixels);

}  // namespace merovan
