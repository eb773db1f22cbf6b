#pragma once
// The board's fonts in the GUI toolkit: the faces of the font plan (render/font_family.hpp) baked
// into ImGui's font atlas for every size of the ladder (render/font_ladder.hpp), one ImFont per
// family and size, each with its fallback faces merged behind it.
//
// Life cycle, all on the UI thread:
//   install_fonts(config)   reads a run-time face, settles the plan (logs its WARN); no baking yet
//   set_layout_scale(s)     every frame, from the window
//   rebuild_if_needed(max)  between frames (before NewFrame): bakes again only when the faces or
//                           the scale changed; true when it did, and the caller then calls
//                           upload_texture
// The atlas is kept within the GPU's largest texture: when the ladder does not fit, sizes are
// merged more coarsely (still never drawn larger than baked) until it does; as a last resort the
// toolkit's own small font stands in, so the board never stops for want of a font.

#include "render/font_family.hpp"
#include "render/painter.hpp"

#include <array>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace merovan {

struct FontConfig;

/// What the last bake produced.
struct FontAtlasStats {
    int width = 0;  // texture size in pixels
    int height = 0;
    double build_ms = 0.0;  // time to bake, in milliseconds (CPU; the upload is not counted)
    int sizes = 0;          // sizes baked, all families together
    float scale = 0.0F;     // layout scale baked for
    bool fallback = false;  // the toolkit's own font stands in
};

class FontAtlas final : public TextMeasurer {
public:
    /// Works on `atlas` (normally ImGui::GetIO().Fonts), which must outlive this object.
    explicit FontAtlas(ImFontAtlas& atlas);
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Settles the plan for `config`: reads and checks its run-time face (at most 32 MiB, a face
    /// FreeType opens), logs the plan's WARN line (target merovan::ui), and marks the atlas for a
    /// rebuild. Never fails.
    void install_fonts(const FontConfig& config);

    /// The layout scale the sizes are baked for; a new value marks the atlas for a rebuild.
    void set_layout_scale(float scale);

    /// Bakes the atlas when it is marked; true when it did. Only between frames.
    bool rebuild_if_needed(int max_texture_size);

    /// Makes ImGui's GL font texture from the freshly baked atlas and frees the atlas's CPU copy of
    /// its pixels. Call after rebuild_if_needed returned true, with the GL context current, between
    /// frames, and before the first frame's NewFrame.
    void upload_texture();

    /// The font a request of `size` points in `family` is drawn with (smallest baked size not
    /// smaller). Null before the first bake.
    ImFont* font(FontFamily family, float size) const;

    const FontPlan& plan() const { return plan_; }
    const FontAtlasStats& stats() const { return stats_; }

    Vec2 measure_text(std::string_view text, FontFamily family, float size) const override;
    std::size_t fit_text(std::string_view text, FontFamily family, float size, float max_width) const override;

private:
    bool bake(float merge_ratio, int max_texture_size);
    void bake_fallback();

    ImFontAtlas& atlas_;
    FontPlan plan_;
    std::string run_time_face_;  // bytes of david_original or custom_font, when the plan uses one
    std::string symbol_face_;    // the symbol face with its private-use character map
    float scale_ = 1.0F;
    bool dirty_ = true;
    std::array<std::vector<float>, all_font_families.size()> ladders_;  // baked sizes per family, largest first
    std::array<std::vector<ImFont*>, all_font_families.size()> fonts_;  // per family, one per ladder size
    FontAtlasStats stats_;
    bool device_objects_made_ = false;  // the OpenGL back end's objects exist
};

}  // namespace merovan
