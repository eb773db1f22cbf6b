#pragma once
// A real SDL window with an OpenGL 3.3 context and ImGui's SDL and OpenGL back ends, for drawing
// tests under SDL_VIDEODRIVER=offscreen. Frames are drawn into ImGui's background draw list and
// read back before they are shown.
//
// One window serves the whole test program and stays open until it ends: closing the GL context
// unloads Mesa's driver, after which LeakSanitizer can no longer name the driver's own leftovers
// (the suppressions in tests/support match them by library). Mesa draws with softpipe (chosen for
// every window test in tests/support/gui_test_environment.cpp).

#include "ui/font_atlas.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

struct ImDrawData;
struct ImDrawList;
struct SDL_Window;

namespace merovan::testing {

class GlTestWindow {
public:
    /// The program's window, opened at the first call (1100 x 760 pixels).
    static GlTestWindow& shared();
    int width() const { return width_; }
    int height() const { return height_; }

    GlTestWindow(int width, int height);
    ~GlTestWindow();
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    /// False when the window or its context could not be made (the reason is in error()).
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    int max_texture_size() const { return max_texture_size_; }
    FontAtlas& fonts() { return *fonts_; }

    /// One frame: cleared to `background`, then `draw` paints into the background draw list. Bakes
    /// and uploads the fonts first when they changed.
    void frame(const std::array<std::uint8_t, 3>& background, const std::function<void(ImDrawList&)>& draw);

    /// One frame laid out but not drawn: `draw` paints into the background draw list, and the
    /// frame's draw data comes back for the test to render. Bakes and uploads the fonts first when
    /// they changed.
    ImDrawData& lay_out(const std::function<void(ImDrawList&)>& draw);

    /// The pixels of framebuffer `framebuffer` (0: the window's back buffer), RGBA, top row first.
    std::vector<std::uint8_t> read_pixels(unsigned framebuffer) const;

    /// The RGBA pixel at (x, y) of the last frame, y counted from the top.
    std::array<std::uint8_t, 4> pixel(int x, int y) const;

    /// Writes the last frame as a PNG file, creating its folder.
    bool write_png(const std::filesystem::path& path) const;

private:
    int width_;
    int height_;
    bool ready_ = false;
    std::string error_;
    SDL_Window* window_ = nullptr;
    void* gl_context_ = nullptr;
    bool imgui_ready_ = false;
    int max_texture_size_ = 0;
    std::unique_ptr<FontAtlas> fonts_;
    std::vector<std::uint8_t> pixels_;  // top row first
};

}  // namespace merovan::testing
