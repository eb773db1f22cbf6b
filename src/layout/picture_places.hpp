#pragma once
// The largest rectangle each picture place of the board can take in a window, in points, so that a
// picture is decoded no larger than the board can draw it (images/picture_fit.hpp):
//
//   place        drawn into                                   largest rectangle
//   background   the board area, stretched over it            the board area (the window less 4
//                                                             points all round)
//   logo         the ticker bar, as high as the bar less 4    the ticker bar's width by its height
//                points at most, as wide as its aspect asks   less 4 points
//   payment QR   the QR area of the donation card, in the     the widest and the tallest body
//                body of the panel slot it replaces           content of the six slots, in both
//                                                             looks, with the optional row shown
//                                                             and hidden
//
// The payment rectangle is a safe bound: the QR area lies inside a slot's body content, whichever
// slot `replace` names, whatever the theme and the day's optional row.

#include "render/geometry.hpp"

namespace merovan {

/// The largest rectangle, in points, of each picture place.
struct PicturePlaceSizes {
    Vec2 background;
    Vec2 logo;
    Vec2 payment;

    bool operator==(const PicturePlaceSizes&) const = default;
};

/// The places' rectangles for a window of `window_size` points.
PicturePlaceSizes compute_picture_place_sizes(Vec2 window_size);

}  // namespace merovan
