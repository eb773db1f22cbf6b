// Pictures as GL textures in a real context (off-screen driver): an upload the GL refuses leaves
// the texture empty and says so in the log, with the texture's name, its size and the GL error.

#include "support/gl_test_window.hpp"
#include "support/log_capture.hpp"
#include "ui/texture.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

ColorImage white_picture(int width, int height) {
    ColorImage picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U, 255);
    return picture;
}

TEST(GlTexture, an_upload_the_gl_refuses_leaves_the_texture_empty_and_logs_why) {
    testing::GlTestWindow& window = testing::GlTestWindow::shared();
    ASSERT_TRUE(window.ready()) << window.error();
    const int side = window.max_texture_size() + 1;

    testing::LogCapture log;
    const GlTexture refused(white_picture(side, 1), TextureFilter::linear, "background");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.handle(), TextureHandle{});
    const auto events = log.events("merovan::app");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].level, log::Level::warn);
    EXPECT_EQ(events[0].message,
              "failed uploading texture background of " + std::to_string(side) + " x 1 pixels: GL_INVALID_VALUE");

    // The next upload is not blamed for the error before it.
    const GlTexture taken(white_picture(4, 4), TextureFilter::nearest, "logo");
    EXPECT_TRUE(taken);
    EXPECT_EQ(taken.handle().width, 4);
    EXPECT_EQ(log.events("merovan::app").size(), 1U);
}

}  // namespace
}  // namespace merovan
