#include "ui/imgui_painter.hpp"

#include "common/utf8.hpp"
#include "ui/font_atlas.hpp"
#include "ui/private_use_glyphs.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace merovan {
namespace {

ImU32 packed(Colour c) { return IM_COL32(c.r, c.g, c.b, c.a); }
ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// ImGui strokes paths through pixel centres: it adds half a pixel to the points of rectangles and
// lines. Taking it off again puts every stroke where the Painter's contract says.
constexpr float pixel_centre = 0.5F;

// Hebrew points and cantillation marks: they have no width and sit on a letter.
bool is_hebrew_mark(char32_t c) {
    return (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 || c == 0x05C2 || c == 0x05C4 || c == 0x05C5 ||
           c == 0x05C7;
}

// True when the text holds a Hebrew mark (U+0591..U+05C7 are D6 91..D7 87 in UTF-8).
bool has_hebrew_mark(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((lead == 0xD6 && next >= 0x91) || (lead == 0xD7 && next <= 0x87)) return true;
    }
    return false;
}

}  // namespace

ImGuiPainter::ImGuiPainter(ImDrawList& draw_list, const FontAtlas& fonts) : draw_list_(draw_list), fonts_(fonts) {
    const ImVec2 min = draw_list_.GetClipRectMin();
    const ImVec2 max = draw_list_.GetClipRectMax();
    clips_[0] = Rect{{min.x, min.y}, {max.x, max.y}};
}

ImGuiPainter::ImGuiPainter(ImDrawList& draw_list, const FontAtlas& fonts, std::optional<Colour>& background_colour)
    : ImGuiPainter(draw_list, fonts) {
    background_colour_ = &background_colour;
}

ImGuiPainter::~ImGuiPainter() {
    // A drawer that forgot a pop must not leave the draw list's clip stack unbalanced.
    for (std::size_t i = 0; i < pushed_; ++i) draw_list_.PopClipRect();
}

Vec2 ImGuiPainter::measure_text(std::string_view text, FontFamily family, float size) const {
    return fonts_.measure_text(text, family, size);
}

std::size_t ImGuiPainter::fit_text(std::string_view text, FontFamily family, float size, float max_width) const {
    return fonts_.fit_text(text, family, size, max_width);
}

std::uint64_t ImGuiPainter::font_generation() const { return fonts_.font_generation(); }

void ImGuiPainter::fill_rect(const Rect& rect, Colour colour, float radius) {
    if (colour.a == 0 || rect.empty()) return;
    draw_list_.AddRectFilled(im(rect.min), im(rect.max), packed(colour), radius);
}

void ImGuiPainter::fill_background(const Rect& target, Colour colour) {
    // Only an opaque colour can stand in for a layer under everything; the window's clear is opaque.
    if (background_colour_ != nullptr && colour.a == 255 && draw_list_.VtxBuffer.Size == 0) {
        *background_colour_ = colour;
        return;
    }
    fill_rect(target, colour);
}

void ImGuiPainter::stroke_rect(const Rect& rect, Colour colour, float width, float radius) {
    if (colour.a == 0 || !(width > 0.0F) || rect.empty()) return;
    // The path runs along the middle of the stroke, half its width inside the rectangle.
    const float half = std::min(width, std::min(rect.width(), rect.height())) * 0.5F;
    const ImVec2 min(rect.min.x + half - pixel_centre, rect.min.y + half - pixel_centre);
    const ImVec2 max(rect.max.x - half + pixel_centre, rect.max.y - half + pixel_centre);
    draw_list_.AddRect(min, max, packed(colour), std::max(radius - half, 0.0F), 0, width);
}

void ImGuiPainter::line(Vec2 from, Vec2 to, Colour colour, float width) {
    if (colour.a == 0 || !(width > 0.0F)) return;
    const Vec2 shift{pixel_centre, pixel_centre};
    draw_list_.AddLine(im(from - shift), im(to - shift), packed(colour), width);
}

void ImGuiPainter::fill_convex(std::span<const Vec2> points, Colour colour) {
    if (colour.a == 0 || points.size() < 3) return;
    // ImGui's anti-aliased fill puts its fringe outside only for clockwise points (on screen, y down).
    float area = 0.0F;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    draw_list_.PathClear();
    if (area >= 0.0F)
        for (const Vec2 p : points) draw_list_.PathLineTo(im(p));
    else
        for (auto it = points.rbegin(); it != points.rend(); ++it) draw_list_.PathLineTo(im(*it));
    draw_list_.PathFillConvex(packed(colour));
}

void ImGuiPainter::fill_circle(Vec2 centre, float radius, Colour colour) {
    if (colour.a == 0 || !(radius > 0.0F)) return;
    draw_list_.AddCircleFilled(im(centre), radius, packed(colour));
}

void ImGuiPainter::image(const TextureHandle& texture, const Rect& rect, Colour tint, Vec2 uv_min, Vec2 uv_max) {
    if (texture.id == 0 || tint.a == 0 || rect.empty()) return;
    const auto id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture.id));
    draw_list_.AddImage(id, im(rect.min), im(rect.max), im(uv_min), im(uv_max), packed(tint));
}

void ImGuiPainter::text(Vec2 top_left, std::string_view text, const TextStyle& style) {
    if (text.empty() || style.colour.a == 0 || !(style.size > 0.0F)) return;
    const ImFont* font = fonts_.font(style.family, style.size);
    if (font == nullptr) return;
    if (!has_hebrew_mark(text) && !needs_private_use(text)) {
        draw_list_.AddText(font, style.size, im(top_left), packed(style.colour), text.data(),
                           text.data() + text.size());
        return;
    }
    draw_glyph_by_glyph(*font, top_left, text, style);
}

void ImGuiPainter::draw_glyph_by_glyph(const ImFont& font, Vec2 top_left, std::string_view text,
                                       const TextStyle& style) {
    // Glyph by glyph, for two things ImGui's own text drawing cannot do:
    // - pictographs are drawn by their private-use stand-ins (ImGui keeps characters in 16 bits);
    // - without the font's mark positioning, a Hebrew point would sit at the pen position over the
    //   left edge of whatever glyph comes next; each point goes on the letter that follows it in
    //   the drawn order instead: centred, or at the letter's side for the dots of shin and sin and
    //   for holam.
    const float scale = style.size / font.FontSize;
    const ImU32 colour = packed(style.colour);
    const auto char_at = [&](std::size_t offset, std::size_t& length) {
        const auto decoded = decode_utf8_at(text, offset);
        length = decoded ? decoded->length : 1;
        return decoded ? decoded->code_point : char32_t{0xFFFD};
    };
    float x = top_left.x;
    float y = top_left.y;
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); i += length) {
        const char32_t c = char_at(i, length);
        if (c == '\n') {
            x = top_left.x;
            y += style.size;
            continue;
        }
        if (c == '\r') continue;
        const ImWchar drawn = drawn_char(c);
        if (!is_hebrew_mark(c)) {
            font.RenderChar(&draw_list_, style.size, ImVec2(x, y), colour, drawn);
            x += font.GetCharAdvance(drawn) * scale;
            continue;
        }
        const ImFontGlyph* mark = font.FindGlyph(drawn);
        if (mark == nullptr) continue;
        // The letter this point belongs to: the next character that is not a point.
        std::size_t next = i + length;
        std::size_t next_length = 0;
        char32_t base = 0;
        while (next < text.size()) {
            base = char_at(next, next_length);
            if (!is_hebrew_mark(base)) break;
            next += next_length;
            base = 0;
        }
        const float letter = base == 0 || base == '\n' ? 0.0F : font.GetCharAdvance(drawn_char(base)) * scale;
        const float width = (mark->X1 - mark->X0) * scale;
        float left = x + (letter - width) * 0.5F;                 // centred
        if (c == 0x05C1) left = x + letter - width;               // shin dot: right
        if (c == 0x05C2 || c == 0x05B9 || c == 0x05BA) left = x;  // sin dot, holam: left
        font.RenderChar(&draw_list_, style.size, ImVec2(left - mark->X0 * scale, y), colour, drawn);
    }
}

void ImGuiPainter::push_clip(const Rect& rect) {
    const Rect clip = intersect(this->clip(), rect);
    ++pushed_;
    if (pushed_ < clips_.size()) clips_[pushed_] = clip;
    // The GL back end turns the clip into a scissor box by truncating it to whole pixels, which
    // can take off a pixel row or column that the clip only partly covers (and with it the stroke
    // of a frame painted at its clip's edge). Whole pixels given outwards are kept as they are.
    draw_list_.PushClipRect(ImVec2(std::floor(clip.min.x), std::floor(clip.min.y)),
                            ImVec2(std::ceil(clip.max.x), std::ceil(clip.max.y)), false);
}

void ImGuiPainter::pop_clip() {
    if (pushed_ == 0) return;  // nothing of ours to pop
    --pushed_;
    draw_list_.PopClipRect();
}

Rect ImGuiPainter::clip() const { return clips_[std::min(pushed_, clips_.size() - 1)]; }

}  // namespace merovan
