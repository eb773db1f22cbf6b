/*
 * Opens an SDL window with an OpenGL context, runs ImGui frames in it and keeps the pixels of the
 * last drawn frame. frame() lays out, renders, reads the back buffer into `pixels_` and only then
 * swaps; pixel() and write_png() work from that copy, so they need a frame() before them.
 * lay_out() alone leaves the copy as it was. Drawing needs ready() to be true, since `fonts_` is
 * set only once everything else has started.
 */
#include "support/gl_test_window.hpp"

#include "support/frame_pixels.hpp"
#include "support/png_file.hpp"

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1  // OpenGL 3 calls straight from the system's GL library
#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <cstdlib>

namespace merovan::testing {
GlTestWindow& GlTestWindow::shared() {
    // Never closed (see the header): the pointer keeps it reachable to the end.
    static GlTestWindow* window = new GlTestWindow(1100, 760);
    return *window;
}

GlTestWindow::GlTestWindow(int width, int height) : width_(width), height_(height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    // SDL applies these attributes while it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (window_ == nullptr) {
        error_ = SDL_GetError();
        return;
    }
    gl_context_ = SDL_GL_CreateContext(window_);
    if (gl_context_ == nullptr) {
        error_ = SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, gl_context_);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    imgui_ready_ = ImGui_ImplSDL2_InitForOpenGL(window_, gl_context_) && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!imgui_ready_) {
        error_ = "ImGui back ends did not start";
        return;
    }
    fonts_ = std::make_unique<FontAtlas>(*ImGui::GetIO().Fonts);
    ready_ = true;
}

// Takes down in reverse order what the constructor made, and checks each step because the
// constructor may have stopped early. The fonts go first: they were built over ImGui's atlas,
// which goes with the context.
GlTestWindow::~GlTestWindow() {
    fonts_.reset();
    if (imgui_ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    if (ImGui::GetCurrentContext() != nullptr) ImGui::DestroyContext();
    if (gl_context_ != nullptr) SDL_GL_DeleteContext(gl_context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

ImDrawData& GlTestWindow::lay_out(const std::function<void(ImDrawList&)>& draw) {
    // The atlas has to be finished before NewFrame, because ImGui locks it from there until the
    // frame ends.
    if (fonts_->rebuild_if_needed(max_texture_size_)) fonts_->upload_texture();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    draw(*ImGui::GetBackgroundDrawList());
    ImGui::Render();
    return *ImGui::GetDrawData();
}

std::vector<std::uint8_t> GlTestWindow::read_pixels(unsigned framebuffer) const {
    return read_frame_pixels(framebuffer, width_, height_).bytes;
}

void GlTestWindow::frame(const std::array<std::uint8_t, 3>& background, const std::function<void(ImDrawList&)>& draw) {
    lay_out(draw);
    glViewport(0, 0, width_, height_);
    glClearColor(background[0] / 255.0F, background[1] / 255.0F, background[2] / 255.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glFinish();

    // Read before the swap: afterwards the content of the back buffer is undefined.
    pixels_ = read_bound_pixels(width_, height_).bytes;
    SDL_GL_SwapWindow(window_);
}

std::array<std::uint8_t, 4> GlTestWindow::pixel(int x, int y) const {
    // Four bytes a pixel: at width 1100, the pixel (2, 1) starts at byte (1 * 1100 + 2) * 4 =
    // 4408.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4U;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

bool GlTestWindow::write_png(const std::filesystem::path& path) const {
    // Qualified because the plain name would find this member function instead of the free one.
    return merovan::testing::write_png(path, width_, height_, 4, pixels_);
}

}  // namespace merovan::testing
