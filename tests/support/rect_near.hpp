#pragma once
// Rectangles compared to within a thousandth of a point: the board's sizes are products of float
// fractions and positions are sums of them, so the last bits differ from a value written by hand.

#include "render/geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace merovan::testing {

inline constexpr Rect rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }

inline std::string describe(const Rect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" + std::to_string(r.max.x) + ", " +
           std::to_string(r.max.y) + ")";
}

inline ::testing::AssertionResult rect_near(const char* actual_text, const char* expected_text, const Rect& actual,
                                            const Rect& expected) {
    constexpr float tolerance = 1e-3F;
    const bool near = std::fabs(actual.min.x - expected.min.x) <= tolerance &&
                      std::fabs(actual.min.y - expected.min.y) <= tolerance &&
                      std::fabs(actual.max.x - expected.max.x) <= tolerance &&
                      std::fabs(actual.max.y - expected.max.y) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual_text << " is " << describe(actual) << ", expected " << expected_text
                                         << " = " << describe(expected);
}

}  // namespace merovan::testing

#define EXPECT_RECT_NEAR(actual, expected) EXPECT_PRED_FORMAT2(::merovan::testing::rect_near, actual, expected)
