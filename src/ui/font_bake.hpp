#pragma once
// Baking the board's fonts: the faces of the font plan (render/font_family.hpp) rasterised into a
// font atlas of the toolkit for every size of the ladder (render/font_ladder.hpp), one ImFont per
// family and size, each with its fallback faces merged behind it. The board bakes on a worker
// (ui/font_atlas.hpp takes the result between frames), so a bake owns everything it works on:
// a fresh atlas, the configuration, the bytes it reads.
//
//   step                    what happens
//   plan                    the run-time face, if the preset names one, is read (at most 32 MiB) and
//                           checked (ui/font_face_check.hpp); an unusable one falls back as the plan says
//   same as the atlas in    nothing is baked: the plan, the face's bytes, the scale and the GPU limit
//   use                     are what the atlas in use was baked from
//   bake                    every family and size; when the atlas does not fit the GPU's largest
//                           texture, sizes are merged more coarsely, and as a last resort the
//                           toolkit's own small font stands in
//   finish                  the font files are let go of (the atlas keeps its glyphs and its
//                           pixels, one byte each, and reads the files no more)
//
// The toolkit reads font data in place: a face's bytes (compiled into the program, or read once for
// the bake) are handed to it for all the sizes that use them and never copied per size.
//
// Threads: the toolkit counts its allocations in a field of its current context; a bake on a
// worker bumps that counter too (a count for its debug window, read by nothing of the board's).

#include "config/app_config.hpp"
#include "render/font_family.hpp"
#include "ui/font_atlas_stats.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace merovan {

/// Deletes a toolkit font atlas (its type stays incomplete here).
struct FontAtlasDeleter {
    void operator()(ImFontAtlas* atlas) const;
};
using OwnedFontAtlas = std::unique_ptr<ImFontAtlas, FontAtlasDeleter>;

/// What an atlas is baked from.
struct FontBakeKey {
    FontPlan plan;                                     // without its warning
    std::shared_ptr<const std::string> run_time_face;  // the run-time face's bytes, when the plan uses one
    float scale = 1.0F;
    int max_texture_size = 0;

    /// The same faces (byte for byte), scale and limit.
    bool same_as(const FontBakeKey& other) const;
};

struct FontBakeInputs {
    FontConfig config;
    float scale = 1.0F;           // the layout scale the sizes are for
    int max_texture_size = 0;     // the GPU's largest texture side
    std::shared_ptr<const std::string> symbol_face;  // the symbol face with its private-use map (null: the embedded one)
    std::optional<FontBakeKey> current;              // what the atlas in use was baked from
};

struct FontBake {
    OwnedFontAtlas atlas;  // null: nothing was baked (the atlas in use is already this one)
    FontBakeKey key;
    std::optional<std::string> warning;  // the plan's WARN line, when one is due
    std::array<std::vector<float>, all_font_families.size()> ladders;  // baked sizes per family, largest first
    std::array<std::vector<ImFont*>, all_font_families.size()> fonts;  // per family, one per ladder size
    ImFont* widget_font = nullptr;  // the toolkit's own widgets' font
    FontAtlasStats stats;
};

/// Bakes the fonts for `inputs` (see above). Never fails: the toolkit's font stands in at worst.
FontBake bake_board_fonts(const FontBakeInputs& inputs);

}  // namespace merovan
