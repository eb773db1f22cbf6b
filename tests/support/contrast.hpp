#pragma once
// The contrast of text against what lies behind it, as the Web Content Accessibility Guidelines
// (WCAG 2) measure it: from the relative luminance of two opaque sRGB colours. Readable text needs
// at least 4.5:1, a mark that shows a control or its state (a check, a close cross, the focus
// mark) 3:1 against what lies next to it. On the screen a text is as readable as the cores of its
// letters: a small letter's stem, a pixel or two wide and anti-aliased, rarely reaches its ink.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace merovan::testing {

/// An opaque sRGB colour, each channel 0 to 255.
using Rgb8 = std::array<int, 3>;

/// The least contrast of text an owner must read.
inline constexpr double readable_contrast = 4.5;

/// The least contrast of a mark that shows a control or its state, against what lies next to it.
inline constexpr double mark_contrast = 3.0;

/// The least contrast the colours of a small text (about 13 points) need by their values, so that
/// the cores of its anti-aliased letters reach readable_contrast on the screen.
inline constexpr double small_text_value_contrast = 7.0;

/// WCAG 2 relative luminance: the linear-light channels weighted 0.2126, 0.7152, 0.0722 (0 to 1).
double relative_luminance(const Rgb8& colour);

/// (lighter + 0.05) / (darker + 0.05) of the two luminances: 1 (the same) to 21 (black on white).
double contrast_ratio(const Rgb8& a, const Rgb8& b);

/// Pixels of a picture: `channels` bytes each (red, green, blue first), rows packed, top row first.
struct PixelView {
    std::span<const std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    int channels = 3;
};

/// The colour at the cores of what was drawn in `ink` over `fill` inside the pixels [x0, x1) x
/// [y0, y1): along each pixel row, each run of pixels leaning from the fill towards the ink by at
/// least a fifth of the way is a stroke the row crosses (a letter's stem or bar, a line of a mark),
/// and its most ink-like pixel is that stroke's core. The colour that a quarter of the cores reach
/// or pass (the upper quartile: the few strokes that fall across two pixels do not decide it, and
/// a text whose usual stem is faint fails); none when nothing was drawn there.
std::optional<Rgb8> core_colour(const PixelView& picture, const Rgb8& ink, const Rgb8& fill, int x0, int y0, int x1,
                                int y1);

}  // namespace merovan::testing
