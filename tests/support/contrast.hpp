#pragma once
// The contrast of text against what lies behind it, as the Web Content Accessibility Guidelines
// (WCAG 2) measure it: from the relative luminance of two opaque sRGB colours. Readable text needs
// at least 4.5:1.

#include <array>

namespace merovan::testing {

/// An opaque sRGB colour, each channel 0 to 255.
using Rgb8 = std::array<int, 3>;

/// The least contrast of text an owner must read.
inline constexpr double readable_contrast = 4.5;

/// WCAG 2 relative luminance: the linear-light channels weighted 0.2126, 0.7152, 0.0722 (0 to 1).
double relative_luminance(const Rgb8& colour);

/// (lighter + 0.05) / (darker + 0.05) of the two luminances: 1 (the same) to 21 (black on white).
double contrast_ratio(const Rgb8& a, const Rgb8& b);

}  // namespace merovan::testing
