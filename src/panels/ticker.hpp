#pragma once
// The ticker bar: the ticker line moving from right to left at 90 points a second, whatever the
// frame rate, window size or scroll multiplier, over the owner's logo.
//
// Each frame: a text whose digest differs from the last one starts at the right edge (offset W);
// an offset of exactly 0 also starts there; the offset then moves by 90 x the frame's time step
// and, once the whole line has left the bar on the left, starts again at W. The line is painted
// with its left edge at the bar's left + offset, centred on the bar's height, at 15 s: muted_text
// on dark themes, header_text on paper_light. A line holding Hebrew is shaped (once per text), so
// it reads right to left as it comes in from the right.
//
// The line is shaped once per text and measured once per text, size and fonts, in pieces
// (text/line_pieces.hpp), and a frame paints only the pieces over the bar. The text itself is read
// (its digest taken) only when the board content it comes from was built anew: a frame of an
// unchanged ticker costs the same for a line of megabytes as for one word.
//
// The logo: height min(max(logo_height, 0), max(bar height - 4, 0)); drawn when that and the
// opacity are above 0, as wide as the picture's aspect gives (the height itself for a picture 0
// high), centred on the bar's height, 2 points in from the left or right edge or in the middle,
// tinted white at min(opacity, 1).

#include "config/app_config.hpp"
#include "render/painter.hpp"
#include "render/theme_palette.hpp"
#include "text/bidi_text.hpp"
#include "text/line_pieces.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace merovan {

/// Where the ticker line is.
struct TickerState {
    std::uint64_t text_digest = 0;  // of the last ticker text seen
    float offset = 0.0F;            // the line's left edge from the bar's left edge, in points
    bool operator==(const TickerState&) const = default;
};

/// Moves the line one frame on and returns the offset to paint it at.
float update_ticker(TickerState& state, std::string_view text, float bar_width, float line_width, float frame_seconds);

/// The same for a text known by its digest (text/text_digest.hpp).
float update_ticker(TickerState& state, std::uint64_t digest, float bar_width, float line_width, float frame_seconds);

/// Where the logo goes on the bar, or nothing when it is not drawn.
std::optional<Rect> logo_rect(const Rect& bar, const TextureHandle& logo, const BrandingConfig& branding);

/// The logo's tint: white at min(opacity, 1), held to 0..1 (NaN: none).
Colour logo_tint(float opacity);

/// What the ticker keeps between frames: its position and its shaped line in measured pieces.
struct TickerView {
    TickerState state;
    std::uint64_t read_generation = 0;  // the content build whose text was read last (0: none)
    ShapedTextCache shaped;
    std::uint64_t measured_digest = 0;
    std::int32_t measured_size = 0;
    std::uint64_t measured_fonts = 0;  // the font generation the pieces were measured with
    LinePieces pieces;                 // of the shaped line
};

/// Paints the ticker line and the logo over the bar (its fill is already painted), advancing the
/// line; true when a line was painted (it moves on in every frame). `text_generation` numbers the
/// board content `text` comes from: while it stays the same (and is not 0, unknown) the text is
/// taken as unchanged and not read again.
bool draw_ticker(Painter& painter, const Rect& bar, const ThemePalette& palette, float scale, TickerView& view,
                 std::string_view text, std::uint64_t text_generation, float frame_seconds,
                 const std::optional<TextureHandle>& logo, const BrandingConfig& branding);

}  // namespace merovan
