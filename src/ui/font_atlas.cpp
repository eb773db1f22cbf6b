#include "ui/font_atlas.hpp"

#include "common/file_io.hpp"
#include "common/log.hpp"
#include "common/utf8.hpp"
#include "config/app_config.hpp"
#include "render/font_ladder.hpp"
#include "ui/embedded_fonts.hpp"
#include "ui/glyph_ranges.hpp"
#include "ui/private_use_glyphs.hpp"
#include "ui/texture.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_impl_opengl3.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::ui";
constexpr std::size_t font_file_limit = 32 * 1024 * 1024;
constexpr float widget_font_size = 14.0F;  // the toolkit's own widgets (Owner Center, menus)

// Nothing when FreeType can open the bytes as a face, else why not.
std::expected<void, std::string> check_font(std::string_view bytes) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::unexpected(std::string("FreeType could not start"));
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                              static_cast<FT_Long>(bytes.size()), 0, &face);
    if (face != nullptr) FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (error != 0) return std::unexpected("not a font file FreeType can read (error " + std::to_string(error) + ")");
    return {};
}

}  // namespace

FontAtlas::FontAtlas(ImFontAtlas& atlas) : atlas_(atlas) {
    auto patched = add_private_use_mappings(embedded_font_bytes(FontFace::noto_symbols));
    if (patched)
        symbol_face_ = std::move(*patched);
    else  // the weather pictographs then show the fallback glyph; everything else is unaffected
        log::error(log_target, "symbol font without private-use map: " + patched.error());
}

void FontAtlas::install_fonts(const FontConfig& config) {
    std::string bytes;
    const FontFileLoader load = [&](const RunTimeFontFile& file) -> std::expected<void, std::string> {
        auto read = read_file_bytes(file.path, font_file_limit);
        if (!read) return std::unexpected(read.error().message);
        if (auto usable = check_font(*read); !usable) return usable;
        bytes = std::move(*read);
        return {};
    };
    FontPlan plan = choose_font_plan(config, load);
    if (plan.warning) log::warn(log_target, *plan.warning);
    plan.warning.reset();
    if (!is_run_time_face(plan.regular)) bytes.clear();
    if (plan != plan_ || bytes != run_time_face_ || stats_.sizes == 0) dirty_ = true;
    plan_ = std::move(plan);
    run_time_face_ = std::move(bytes);
}

void FontAtlas::set_layout_scale(float scale) {
    if (scale != scale_) {
        scale_ = scale;
        dirty_ = true;
    }
}

bool FontAtlas::rebuild_if_needed(int max_texture_size) {
    if (!dirty_) return false;
    dirty_ = false;
    const auto started = std::chrono::steady_clock::now();
    bool baked = false;
    // OpenGL 3.3 promises textures of 1024 pixels a side; anything smaller gets the toolkit's font.
    if (max_texture_size >= 1024) {
        for (float merge_ratio : {1.04F, 1.15F, 1.4F, 2.0F}) {
            if (bake(merge_ratio, max_texture_size)) {
                baked = true;
                break;
            }
        }
    }
    if (!baked) bake_fallback();
    stats_.build_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    stats_.width = atlas_.TexWidth;
    stats_.height = atlas_.TexHeight;
    stats_.scale = scale_;
    log::info(log_target, "font atlas " + std::to_string(stats_.width) + "x" + std::to_string(stats_.height) + ", " +
                              std::to_string(stats_.sizes) + " fonts at scale " + std::to_string(scale_) +
                              ", built in " + std::to_string(static_cast<long>(std::lround(stats_.build_ms))) + " ms");
    return true;
}

bool FontAtlas::bake(float merge_ratio, int max_texture_size) {
    atlas_.Clear();
    atlas_.Flags |= ImFontAtlasFlags_NoMouseCursors;  // the board draws no software cursor
    atlas_.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas_.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    atlas_.TexDesiredWidth = max_texture_size < 4096 ? max_texture_size : 0;  // 0: the toolkit's choice, at most 4096
    int sizes = 0;
    for (FontFamily family : all_font_families) {
        const auto index = static_cast<std::size_t>(family);
        ladders_[index] = compute_font_ladder(scale_, family, merge_ratio);
        fonts_[index].clear();
        sizes += static_cast<int>(ladders_[index].size());
        const std::vector<FontFace> faces = family_faces(family, plan_);
        for (float size : ladders_[index]) {
            ImFont* font = nullptr;
            for (FontFace face : faces) {
                std::string_view bytes = embedded_font_bytes(face);
                if (is_run_time_face(face)) bytes = run_time_face_;
                if (face == FontFace::noto_symbols && !symbol_face_.empty()) bytes = symbol_face_;
                if (bytes.empty()) continue;
                ImFontConfig config;
                config.FontDataOwnedByAtlas = false;  // the bytes live in the program or in this object
                config.MergeMode = font != nullptr;
                config.PixelSnapH = false;
                const std::string name(font_face_name(face));
                std::snprintf(config.Name, sizeof config.Name, "%s %.0f", name.c_str(), static_cast<double>(size));
                ImFont* added = atlas_.AddFontFromMemoryTTF(
                    const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()), size, &config, glyph_ranges(face));
                if (font == nullptr) font = added;
            }
            fonts_[index].push_back(font);
        }
    }
    if (!atlas_.Build() || atlas_.TexWidth > max_texture_size || atlas_.TexHeight > max_texture_size) {
        log::warn(log_target, "font atlas of " + std::to_string(sizes) + " sizes did not fit " +
                                  std::to_string(max_texture_size) + " pixels; merging sizes more coarsely");
        return false;
    }
    stats_.sizes = sizes;
    stats_.fallback = false;
    ImGui::GetIO().FontDefault = font(FontFamily::proportional, widget_font_size);
    return true;
}

void FontAtlas::bake_fallback() {
    atlas_.Clear();
    atlas_.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    ImFont* font = atlas_.AddFontDefault();
    atlas_.Build();
    for (auto& ladder : ladders_) ladder = {widget_font_size};
    for (auto& fonts : fonts_) fonts.assign(1, font);
    stats_.sizes = 1;
    stats_.fallback = true;
    ImGui::GetIO().FontDefault = font;
    log::error(log_target, "font atlas: no size fits the GPU's largest texture; using the toolkit's own font");
}

ImFont* FontAtlas::font(FontFamily family, float size) const {
    const auto index = static_cast<std::size_t>(family);
    if (fonts_[index].empty()) return nullptr;
    return fonts_[index][ladder_index(ladders_[index], size)];
}

Vec2 FontAtlas::measure_text(std::string_view text, FontFamily family, float size) const {
    const ImFont* f = font(family, size);
    float widest = 0.0F;
    float line = 0.0F;
    int lines = 1;
    const float scale = f == nullptr ? 0.0F : size / f->FontSize;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto decoded = decode_utf8_at(text, i);
        const char32_t c = decoded ? decoded->code_point : 0xFFFD;
        i += decoded ? decoded->length : 1;
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.0F;
            ++lines;
            continue;
        }
        if (c == '\r' || f == nullptr) continue;  // the toolkit skips carriage returns
        line += f->GetCharAdvance(drawn_char(c)) * scale;
    }
    return {std::max(widest, line), static_cast<float>(lines) * size};
}

std::size_t FontAtlas::fit_text(std::string_view text, FontFamily family, float size, float max_width) const {
    const ImFont* f = font(family, size);
    if (f == nullptr) return 0;
    const float scale = size / f->FontSize;
    float width = 0.0F;
    std::size_t i = 0;
    while (i < text.size() && text[i] != '\n') {
        const auto decoded = decode_utf8_at(text, i);
        const char32_t c = decoded ? decoded->code_point : 0xFFFD;
        const float advance = c == '\r' ? 0.0F : f->GetCharAdvance(drawn_char(c)) * scale;
        if (width + advance > max_width) break;
        width += advance;
        i += decoded ? decoded->length : 1;
    }
    return i;
}

}  // namespace merovan

namespace merovan {

void FontAtlas::upload_texture() {
    // The first time, the back end's GL objects are made here (the font texture among them), so that
    // it does not make them lazily at the next frame and bake the atlas a second time. Later only the
    // font texture is made anew: making all objects again would leave the back end's record of its
    // vertex buffer's size behind, and every frame after it would fail to upload its vertices.
    if (!device_objects_made_) {
        ImGui_ImplOpenGL3_CreateDeviceObjects();
        device_objects_made_ = true;
    } else {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    // A new atlas may get the GL name of the one it replaces; its stamp tells the two apart.
    const auto name = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(atlas_.TexID));
    atlas_.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(stamped_texture_id(name))));
    atlas_.ClearTexData();
}

}  // namespace merovan
