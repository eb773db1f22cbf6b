/*
 * Moves the ticker line and paints it over the logo, repeating costly work only when its inputs
 * change. draw_ticker refreshes the shaped line, measures it if the line, size or fonts differ,
 * and only then calls update_ticker, which needs the width to tell when the line has left the bar.
 * Position and comparison keys live in the TickerView, so the caller must keep the same view from
 * frame to frame.
 */
#include "panels/ticker.hpp"

#include "text/text_digest.hpp"

#include <algorithm>
#include <cmath>

namespace merovan {

float update_ticker(TickerState& state, std::string_view text, float bar_width, float line_width, float frame_seconds) {
    return update_ticker(state, text_digest(text), bar_width, line_width, frame_seconds);
}

float update_ticker(TickerState& state, std::uint64_t digest, float bar_width, float line_width, float frame_seconds) {
    if (digest != state.text_digest) {
        state.text_digest = digest;
        state.offset = bar_width;
    }
    if (state.offset == 0.0F) state.offset = bar_width;
    // A negative time step counts as 0, so the line never moves back. A step of 0.02 s takes an
    // offset of 800 to 798.2.
    float offset = state.offset - 90.0F * std::max(frame_seconds, 0.0F);
    if (offset + line_width < 0.0F) offset = bar_width;
    state.offset = offset;
    return offset;
}

std::optional<Rect> logo_rect(const Rect& bar, const TextureHandle& logo, const BrandingConfig& branding) {
    // fmax and fmin return the other operand when one is NaN, so a NaN logo_height becomes 0 and
    // no logo is drawn. A bar 40 high holds a requested 60 to 36.
    const float height = std::fmin(std::fmax(branding.logo_height, 0.0F), std::fmax(bar.height() - 4.0F, 0.0F));
    // Written as negated comparisons so that a NaN opacity is turned away too.
    if (!(height > 0.0F) || !(branding.logo_opacity > 0.0F)) return std::nullopt;
    const float width =
        logo.height == 0 ? height : static_cast<float>(logo.width) * height / static_cast<float>(logo.height);
    const float middle = bar.centre().y;
    float centre_x = bar.centre().x;
    if (branding.logo_position == LogoPosition::left) centre_x = bar.min.x + 2.0F + width * 0.5F;
    if (branding.logo_position == LogoPosition::right) centre_x = bar.max.x - 2.0F - width * 0.5F;
    return Rect{{centre_x - width * 0.5F, middle - height * 0.5F}, {centre_x + width * 0.5F, middle + height * 0.5F}};
}

Colour logo_tint(float opacity) {
    const float held = opacity > 0.0F ? std::fmin(opacity, 1.0F) : 0.0F;  // NaN: none
    const auto v = static_cast<std::uint8_t>(std::clamp(held * 255.0F, 0.0F, 255.0F));
    // Equal values in all four premultiplied channels mean white at that alpha; an opacity of 0.5
    // gives 127.
    return from_premultiplied({v, v, v, v});
}

bool draw_ticker(Painter& painter, const Rect& bar, const ThemePalette& palette, float scale, TickerView& view,
                 std::string_view text, std::uint64_t text_generation, float frame_seconds,
                 const std::optional<TextureHandle>& logo, const BrandingConfig& branding) {
    if (logo && logo->id != 0)
        if (const auto rect = logo_rect(bar, *logo, branding))
            painter.image(*logo, *rect, logo_tint(branding.logo_opacity));

    const TextStyle style{FontFamily::proportional, 15.0F * scale,
                          palette.dark_theme ? palette.muted_text : palette.header_text};
    // Generation 0 means unknown, so such a text is read every frame; `filled` covers a view that
    // has shaped nothing yet.
    if (text_generation == 0 || text_generation != view.read_generation || !view.shaped.filled) {
        update_shaped_text(view.shaped, text);
        view.read_generation = text_generation;
    }
    const std::string_view line = view.shaped.shaped;
    const std::int32_t size_key = tenths_key(style.size);
    const std::uint64_t fonts = painter.font_generation();
    if (view.measured_digest != view.shaped.text_hash || view.measured_size != size_key ||
        view.measured_fonts != fonts) {
        view.pieces = measure_line_pieces(painter, line, style.family, style.size);
        view.measured_digest = view.shaped.text_hash;
        view.measured_size = size_key;
        view.measured_fonts = fonts;
    }
    // Runs before the check for an empty line, so the stored digest and offset keep up even when
    // nothing is painted.
    const float offset =
        update_ticker(view.state, view.shaped.text_hash, bar.width(), view.pieces.width(), frame_seconds);
    if (line.empty()) return false;
    draw_line_pieces(painter, view.pieces, line, {bar.min.x + offset, bar.centre().y - style.size * 0.5F}, style);
    return true;
}

}  // namespace merovan
