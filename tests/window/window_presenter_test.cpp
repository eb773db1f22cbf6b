/*
 * Checks which present mode is chosen from the video driver, the renderer string and the
 * availability of rectangle copies.
 */
#include "window/window_presenter.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

TEST(WindowPresenter, rectangles_are_copied_only_for_a_software_rasteriser_that_can_copy_them) {
    struct Case {
        const char* driver;
        const char* renderer;
        bool copy_available;
        PresentMode mode;
    };
    // The first two rows meet all three conditions. The later rows each break one: no copy
    // support, a hardware renderer, then a driver other than x11, twice; each must give swap.
    const Case cases[] = {
        {"x11", "llvmpipe (LLVM 15.0.6, 256 bits)", true, PresentMode::copy_rectangles},
        {"x11", "softpipe", true, PresentMode::copy_rectangles},
        {"x11", "llvmpipe (LLVM 15.0.6, 256 bits)", false, PresentMode::swap},
        {"x11", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true, PresentMode::swap},
        {"wayland", "llvmpipe (LLVM 15.0.6, 256 bits)", true, PresentMode::swap},
        {"offscreen", "llvmpipe (LLVM 15.0.6, 256 bits)", true, PresentMode::swap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + " " + c.renderer);
        EXPECT_EQ(choose_present_mode(c.driver, c.renderer, c.copy_available), c.mode);
    }
}

}  // namespace
}  // namespace merovan
