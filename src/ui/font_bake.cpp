#include "ui/font_bake.hpp"

#include "common/file_io.hpp"
#include "render/font_ladder.hpp"
#include "ui/embedded_fonts.hpp"
#include "ui/font_face_check.hpp"
#include "ui/glyph_ranges.hpp"

#include <imgui.h>
#include <imgui_freetype.h>

#include <chrono>
#include <cstdio>
#include <span>

namespace merovan {
namespace {

constexpr std::size_t font_file_limit = 32 * 1024 * 1024;
constexpr float widget_font_size = 14.0F;  // the toolkit's own widgets (Owner Center, menus)
// OpenGL 3.3 promises textures of 1024 pixels a side; anything smaller gets the toolkit's font.
constexpr int least_texture_size = 1024;

// The zero-terminated range list of a face as a span (the pairs and the closing zero).
std::span<const std::uint16_t> ranges_of(FontFace face) {
    const ImWchar* ranges = glyph_ranges(face);
    std::size_t count = 0;
    while (ranges[count] != 0) count += 2;
    return {reinterpret_cast<const std::uint16_t*>(ranges), count + 1};
}

// The largest size any family bakes at `scale`: what a run-time face is checked at.
float largest_baked_size(float scale) {
    float largest = 0.0F;
    for (FontFamily family : all_font_families) {
        const std::vector<float> ladder = compute_font_ladder(scale, family);
        if (!ladder.empty()) largest = std::max(largest, ladder.front());
    }
    return largest;
}

// The atlas was handed the font files without copies (marked as its own, or it would copy them for
// every size); once built it reads them no more, and they are marked as not its own again, so it
// never frees them. Its records of the faces (names, sizes) stay for its debug window.
void let_go_of_font_data(ImFontAtlas& atlas) {
    for (ImFontConfig& config : atlas.ConfigData) config.FontDataOwnedByAtlas = false;
}

// One attempt at the whole ladder with sizes merged by `merge_ratio`; false when the atlas does not
// fit `max_texture_size`.
bool bake_ladder(ImFontAtlas& atlas, FontBake& bake, const FontBakeInputs& inputs, float merge_ratio) {
    atlas.Clear();
    atlas.Flags |= ImFontAtlasFlags_NoMouseCursors;  // the board draws no software cursor
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    atlas.TexDesiredWidth = inputs.max_texture_size < 4096 ? inputs.max_texture_size : 0;  // 0: at most 4096
    int sizes = 0;
    for (FontFamily family : all_font_families) {
        const auto index = static_cast<std::size_t>(family);
        bake.ladders[index] = compute_font_ladder(inputs.scale, family, merge_ratio);
        bake.fonts[index].clear();
        sizes += static_cast<int>(bake.ladders[index].size());
        const std::vector<FontFace> faces = family_faces(family, bake.key.plan);
        for (float size : bake.ladders[index]) {
            ImFont* font = nullptr;
            for (FontFace face : faces) {
                std::string_view bytes = embedded_font_bytes(face);
                if (is_run_time_face(face))
                    bytes = bake.key.run_time_face ? std::string_view(*bake.key.run_time_face) : std::string_view();
                if (face == FontFace::noto_symbols && inputs.symbol_face && !inputs.symbol_face->empty())
                    bytes = *inputs.symbol_face;
                if (bytes.empty()) continue;
                ImFontConfig config;
                // "Owned" keeps the toolkit from copying the bytes for every size; they are never
                // freed by it (let_go_of_font_data), and they outlive the build.
                config.FontDataOwnedByAtlas = true;
                config.MergeMode = font != nullptr;
                config.PixelSnapH = false;
                const std::string name(font_face_name(face));
                std::snprintf(config.Name, sizeof config.Name, "%s %.0f", name.c_str(), static_cast<double>(size));
                ImFont* added = atlas.AddFontFromMemoryTTF(const_cast<char*>(bytes.data()),
                                                           static_cast<int>(bytes.size()), size, &config,
                                                           glyph_ranges(face));
                if (font == nullptr) font = added;
            }
            bake.fonts[index].push_back(font);
        }
    }
    const bool built = atlas.Build();
    let_go_of_font_data(atlas);
    if (!built || atlas.TexWidth > inputs.max_texture_size || atlas.TexHeight > inputs.max_texture_size) return false;
    bake.stats.sizes = sizes;
    bake.stats.fallback = false;
    const auto& proportional = bake.ladders[static_cast<std::size_t>(FontFamily::proportional)];
    bake.widget_font = bake.fonts[static_cast<std::size_t>(FontFamily::proportional)]
                                 [ladder_index(proportional, widget_font_size)];
    return true;
}

void bake_fallback(ImFontAtlas& atlas, FontBake& bake) {
    atlas.Clear();
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    ImFont* font = atlas.AddFontDefault();
    atlas.Build();
    for (auto& ladder : bake.ladders) ladder = {widget_font_size};
    for (auto& fonts : bake.fonts) fonts.assign(1, font);
    bake.widget_font = font;
    bake.stats.sizes = 1;
    bake.stats.fallback = true;
}

}  // namespace

void FontAtlasDeleter::operator()(ImFontAtlas* atlas) const { IM_DELETE(atlas); }

bool FontBakeKey::same_as(const FontBakeKey& other) const {
    const bool same_face = run_time_face == other.run_time_face ||
                           (run_time_face && other.run_time_face && *run_time_face == *other.run_time_face);
    return plan == other.plan && same_face && scale == other.scale && max_texture_size == other.max_texture_size;
}

FontBake bake_board_fonts(const FontBakeInputs& inputs) {
    const auto started = std::chrono::steady_clock::now();
    FontBake bake;
    std::shared_ptr<const std::string> run_time_bytes;
    const FontFileLoader load = [&](const RunTimeFontFile& file) -> std::expected<void, std::string> {
        auto read = read_file_bytes(file.path, font_file_limit);
        if (!read) return std::unexpected(read.error().message);
        if (auto usable = check_font_face(*read, ranges_of(file.face), largest_baked_size(inputs.scale)); !usable)
            return usable;
        run_time_bytes = std::make_shared<const std::string>(std::move(*read));
        return {};
    };
    FontPlan plan = choose_font_plan(inputs.config, load);
    bake.warning = std::move(plan.warning);
    plan.warning.reset();
    if (!is_run_time_face(plan.regular)) run_time_bytes.reset();
    bake.key = FontBakeKey{plan, std::move(run_time_bytes), inputs.scale, inputs.max_texture_size};
    if (inputs.current && bake.key.same_as(*inputs.current)) return bake;

    bake.atlas.reset(IM_NEW(ImFontAtlas)());
    bool baked = false;
    if (inputs.max_texture_size >= least_texture_size) {
        for (float merge_ratio : {1.04F, 1.15F, 1.4F, 2.0F}) {
            if (bake_ladder(*bake.atlas, bake, inputs, merge_ratio)) {
                baked = true;
                break;
            }
        }
    }
    if (!baked) bake_fallback(*bake.atlas, bake);
    bake.stats.width = bake.atlas->TexWidth;
    bake.stats.height = bake.atlas->TexHeight;
    bake.stats.scale = inputs.scale;
    bake.stats.build_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return bake;
}

}  // namespace merovan
