#pragma once
// The layout scale: every board size written as "n s" is n times this value. It comes from the
// window's content area, never from a drawer's own cell, so every drawer of a frame uses the same
// value and the board keeps its proportions at any window size.

namespace merovan {

/// s = min(width / 1280, height / 720) clamped to 0.5..1.45; height / 720 alone when width / 1280
/// is not a number, and 0.5 when neither is.
float compute_layout_scale(float width, float height);

/// A margin written as a multiple of s, in whole points: factor x s rounded half away from zero.
float scaled_margin(float factor, float scale);

}  // namespace merovan
