#pragma once
// The board's fonts in the GUI toolkit: the atlas the board draws with, and its bakes
// (ui/font_bake.hpp: every family and size of the ladder, each with its fallback faces merged
// behind it).
//
// Life cycle, on the UI thread between frames (outside NewFrame/Render):
//   install_fonts(config)        a configuration was applied: its faces are looked at again
//   set_layout_scale(s)          every frame, from the window
//   rebuild_in_background(max)   a changed configuration or scale starts a bake on a worker; the
//                                board keeps drawing with the atlas in use until the bake is done,
//                                and a finished bake replaces it (true: call upload_texture)
//   rebuild_if_needed(max)       the same, baked at once on this thread: the first atlas, before the
//                                first frame, and tests
// The atlas in use is the context's font atlas (io.Fonts) from the first bake on; the context's own
// atlas is put back when this object goes, which must be before the context is destroyed.

#include "common/one_shot.hpp"
#include "config/app_config.hpp"
#include "render/font_family.hpp"
#include "render/painter.hpp"
#include "ui/font_atlas_stats.hpp"
#include "ui/font_bake.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace merovan {

class FontAtlas final : public TextMeasurer {
public:
    /// Works in the current toolkit context, whose own atlas is `context_atlas` (its io.Fonts).
    explicit FontAtlas(ImFontAtlas& context_atlas);
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The faces of `config` are to be used: the next rebuild reads and checks a run-time face
    /// again and bakes when the faces changed (a plan's WARN is logged, target merovan::ui, when
    /// the bake is taken). Never fails.
    void install_fonts(const FontConfig& config);

    /// The layout scale the sizes are baked for; a new value marks the atlas for a bake.
    void set_layout_scale(float scale);

    /// Bakes at once when the atlas is marked; true when a new atlas is in use. Between frames.
    bool rebuild_if_needed(int max_texture_size);

    /// Starts a bake on a worker when the atlas is marked (and none runs), and takes a finished one;
    /// true when a new atlas is in use. Until there is a first atlas it bakes at once. Between frames.
    bool rebuild_in_background(int max_texture_size);

    /// A bake is running on a worker.
    bool baking() const { return bake_.has_value(); }

    /// Makes the GL font texture from the atlas now in use (one byte a pixel) and frees the atlas's
    /// pixels (its glyphs stay). Call after a rebuild returned true, with the GL context current,
    /// between frames. The texture goes with this object, which must then have the context current.
    void upload_texture();

    /// The font a request of `size` points in `family` is drawn with (smallest baked size not
    /// smaller). Null before the first bake.
    ImFont* font(FontFamily family, float size) const;

    const FontPlan& plan() const { return plan_; }
    const FontAtlasStats& stats() const { return stats_; }

    Vec2 measure_text(std::string_view text, FontFamily family, float size) const override;
    std::size_t fit_text(std::string_view text, FontFamily family, float size, float max_width) const override;
    /// Counts the atlases put in use: 0 before the first bake, one more for each bake that brought
    /// a new atlas (a bake that would make the atlas in use again changes nothing).
    std::uint64_t font_generation() const override { return generation_; }

private:
    FontBakeInputs bake_inputs(int max_texture_size) const;
    /// Puts a finished bake in use; true when it brought a new atlas.
    bool take(FontBake bake);
    void release_texture();

    ImFontAtlas& context_atlas_;
    OwnedFontAtlas live_;  // the atlas in use (io.Fonts), once baked
    OwnedFontAtlas old_;   // the one it replaced, freed once the GL texture is made anew
    FontConfig config_;
    float scale_ = 1.0F;
    bool dirty_ = true;
    std::shared_ptr<const std::string> symbol_face_;  // the symbol face with its private-use character map
    std::optional<FontBakeKey> baked_;                 // what the atlas in use was baked from
    std::optional<OneShotReceiver<FontBake>> bake_;    // a bake running on a worker
    FontPlan plan_;
    std::array<std::vector<float>, all_font_families.size()> ladders_;  // baked sizes per family, largest first
    std::array<std::vector<ImFont*>, all_font_families.size()> fonts_;  // per family, one per ladder size
    FontAtlasStats stats_;
    std::uint64_t generation_ = 0;      // atlases put in use
    bool device_objects_made_ = false;  // the OpenGL back end's objects exist
    unsigned texture_ = 0;              // the GL font texture of the atlas in use
};

}  // namespace merovan
