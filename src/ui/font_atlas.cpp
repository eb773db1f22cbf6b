#include "ui/font_atlas.hpp"

#include "common/log.hpp"
#include "common/utf8.hpp"
#include "render/font_ladder.hpp"
#include "ui/embedded_fonts.hpp"
#include "ui/private_use_glyphs.hpp"
#include "ui/texture.hpp"

#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <malloc.h>

#include <cmath>
#include <utility>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::ui";

}  // namespace

FontAtlas::FontAtlas(ImFontAtlas& context_atlas) : context_atlas_(context_atlas) {
    auto patched = add_private_use_mappings(embedded_font_bytes(FontFace::noto_symbols));
    if (patched)
        symbol_face_ = std::make_shared<const std::string>(std::move(*patched));
    else  // the weather pictographs then show the fallback glyph; everything else is unaffected
        log::error(log_target, "symbol font without private-use map: " + patched.error());
}

FontAtlas::~FontAtlas() {
    // A bake still running is waited for: it works with the toolkit's allocator, which must outlive it
    // (at most one bake's time, when the board closes in the middle of one).
    if (bake_) (void)bake_->receive_blocking();
    release_texture();
    if (live_ && ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().Fonts == live_.get())
        ImGui::GetIO().Fonts = &context_atlas_;
}

void FontAtlas::install_fonts(const FontConfig& config) {
    config_ = config;
    dirty_ = true;
}

void FontAtlas::set_layout_scale(float scale) {
    if (scale != scale_) {
        scale_ = scale;
        dirty_ = true;
    }
}

FontBakeInputs FontAtlas::bake_inputs(int max_texture_size) const {
    return FontBakeInputs{config_, scale_, max_texture_size, symbol_face_, baked_};
}

bool FontAtlas::rebuild_if_needed(int max_texture_size) {
    if (bake_) {  // a bake under way is waited for, as this call bakes at once anyway
        OneShotPoll<FontBake> finished = bake_->receive_blocking();
        bake_.reset();
        if (finished.message && !dirty_) return take(std::move(*finished.message));
        dirty_ = true;
    }
    if (!dirty_) return false;
    dirty_ = false;
    return take(bake_board_fonts(bake_inputs(max_texture_size)));
}

bool FontAtlas::rebuild_in_background(int max_texture_size) {
    if (!live_) return rebuild_if_needed(max_texture_size);
    if (bake_) {
        OneShotPoll<FontBake> poll = bake_->try_receive();
        if (poll.status == OneShotStatus::waiting) return false;
        bake_.reset();
        if (poll.message && !dirty_) return take(std::move(*poll.message));
        // A change came while it baked (or the worker failed): bake again below.
        dirty_ = true;
    }
    if (!dirty_) return false;
    dirty_ = false;
    bake_ = start_one_shot_job<FontBake>(
        [inputs = bake_inputs(max_texture_size)](OneShotSender<FontBake> sender) {
            std::move(sender).send(bake_board_fonts(inputs));
        });
    return false;
}

bool FontAtlas::take(FontBake bake) {
    if (bake.warning) log::warn(log_target, *bake.warning);
    plan_ = bake.key.plan;
    if (!bake.atlas) return false;  // the atlas in use is what this bake would have made
    baked_ = bake.key;
    ++generation_;  // every measurement kept from the atlas before is stale now
    ladders_ = std::move(bake.ladders);
    fonts_ = std::move(bake.fonts);
    stats_ = bake.stats;
    // Between frames nothing of the toolkit holds on to the old fonts; the old atlas goes once its
    // GL texture is replaced.
    old_ = std::move(live_);
    live_ = std::move(bake.atlas);
    ImGui::GetIO().Fonts = live_.get();
    ImGui::GetIO().FontDefault = bake.widget_font;
    if (stats_.fallback)
        log::error(log_target, "font atlas: no size fits the GPU's largest texture; using the toolkit's own font");
    log::info(log_target, "font atlas " + std::to_string(stats_.width) + "x" + std::to_string(stats_.height) + ", " +
                              std::to_string(stats_.sizes) + " fonts at scale " + std::to_string(stats_.scale) +
                              ", built in " + std::to_string(static_cast<long>(std::lround(stats_.build_ms))) + " ms");
    return true;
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

void FontAtlas::upload_texture() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    if (!device_objects_made_) {
        // The back end's GL objects are made once, here, so that it does not make them lazily at the
        // next frame. It makes a font texture of its own as it does, from the atlas in io.Fonts, in
        // four bytes a pixel: it gets the context's own atlas (its small default font) for that, and
        // the board's atlas goes up below, one byte a pixel.
        ImGui::GetIO().Fonts = &context_atlas_;
        ImGui_ImplOpenGL3_CreateDeviceObjects();
        ImGui::GetIO().Fonts = atlas;
        device_objects_made_ = true;
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The toolkit draws glyphs as white with the glyph's coverage as alpha: one channel read as
    // (1, 1, 1, coverage) gives exactly that, in a quarter of the memory of an RGBA texture.
    const GLint white_with_coverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white_with_coverage);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    release_texture();
    texture_ = name;
    // A new atlas may get the GL name of the one it replaces; its stamp tells the two apart.
    atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(stamped_texture_id(name))));
    atlas->ClearTexData();
    old_.reset();
    // A bake's scratch memory (tens of MiB at a large scale) is free now; hand it back to the system
    // rather than keep it in the allocator's pools for the board's whole run.
    malloc_trim(0);
}

void FontAtlas::release_texture() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    texture_ = 0;
}

}  // namespace merovan
