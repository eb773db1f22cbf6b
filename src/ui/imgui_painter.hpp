#pragma once
// The Painter of the board's frames: paints into an ImGui draw list with the fonts of a FontAtlas.
// Colours are straight alpha already (render/colour.hpp), as ImGui's OpenGL back end blends them.

#include "render/painter.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

struct ImDrawList;
struct ImFont;

namespace merovan {

class FontAtlas;

class ImGuiPainter final : public Painter {
public:
    /// Paints into `draw_list` (for example ImGui::GetBackgroundDrawList()) with `fonts`; both
    /// must outlive the painter, which lives for one frame. The clip in force at the start is the
    /// draw list's.
    ImGuiPainter(ImDrawList& draw_list, const FontAtlas& fonts);
    /// The same, for a window that clears the screen itself: fill_background then paints nothing
    /// and hands its colour to the window (background_colour) for the clear.
    ImGuiPainter(ImDrawList& draw_list, const FontAtlas& fonts, std::optional<Colour>& background_colour);
    ~ImGuiPainter() override;
    ImGuiPainter(const ImGuiPainter&) = delete;
    ImGuiPainter& operator=(const ImGuiPainter&) = delete;

    Vec2 measure_text(std::string_view text, FontFamily family, float size) const override;
    std::size_t fit_text(std::string_view text, FontFamily family, float size, float max_width) const override;
    std::uint64_t font_generation() const override;

    void fill_rect(const Rect& rect, Colour colour, float radius = 0.0F) override;
    void fill_background(const Rect& target, Colour colour) override;
    void stroke_rect(const Rect& rect, Colour colour, float width, float radius = 0.0F) override;
    void line(Vec2 from, Vec2 to, Colour colour, float width) override;
    void fill_convex(std::span<const Vec2> points, Colour colour) override;
    void fill_circle(Vec2 centre, float radius, Colour colour) override;
    void image(const TextureHandle& texture, const Rect& rect, Colour tint, Vec2 uv_min = {0.0F, 0.0F},
               Vec2 uv_max = {1.0F, 1.0F}) override;
    void text(Vec2 top_left, std::string_view text, const TextStyle& style) override;
    void push_clip(const Rect& rect) override;
    void pop_clip() override;
    Rect clip() const override;

private:
    void draw_glyph_by_glyph(const ImFont& font, Vec2 top_left, std::string_view text, const TextStyle& style);

    ImDrawList& draw_list_;
    const FontAtlas& fonts_;
    std::optional<Colour>* background_colour_ = nullptr;  // where fill_background goes instead of the draw list
    // The draw list's clip first, then one per push; nothing here allocates, as painters are made
    // every frame. Deeper nesting than this still clips, and reports the deepest clip it kept.
    std::array<Rect, 32> clips_{};
    std::size_t pushed_ = 0;
};

}  // namespace merovan
