#include "ui/board_canvas.hpp"

#include "ui/frame_damage.hpp"

// OpenGL 3 calls straight from the system's GL library (Linux exports every core entry point).
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace merovan {

// One command list per draw list of the frame; reused from frame to frame, so a steady frame
// allocates nothing.
struct BoardCanvas::ClippedLists {
    // Boxed: the toolkit's vectors have no move, and copying an empty one passes null to memcpy.
    std::vector<std::unique_ptr<ImVector<ImDrawCmd>>> lists;
};

namespace {

// A command clip rectangle, in display points, for which the back end's scissor is exactly the
// framebuffer pixels `p`: the back end truncates, so each edge sits a fraction of a pixel inside
// the pixel it names, far enough that rounding in the scale cannot move it to the next one.
ImVec4 clip_for_pixels(const PixelRect& p, const ImDrawData& data) {
    const float sx = data.FramebufferScale.x;
    const float sy = data.FramebufferScale.y;
    const float ox = data.DisplayPos.x;
    const float oy = data.DisplayPos.y;
    return ImVec4((static_cast<float>(p.x0) + 0.25F) / sx + ox, (static_cast<float>(p.y0) - 0.5F) / sy + oy,
                  (static_cast<float>(p.x1) + 0.5F) / sx + ox, (static_cast<float>(p.y1) - 0.25F) / sy + oy);
}

}  // namespace

BoardCanvas::BoardCanvas(CanvasStore store) : store_(store), clipped_(std::make_unique<ClippedLists>()) {}

BoardCanvas::~BoardCanvas() { release(); }

void BoardCanvas::release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    framebuffer_ = 0;
    texture_ = 0;
    width_ = 0;
    height_ = 0;
}

bool BoardCanvas::resize(int width, int height) {
    if (store_ == CanvasStore::back_buffer) {
        const bool changed = width != width_ || height != height_;
        width_ = width;
        height_ = height;
        return changed;
    }
    if (width == width_ && height == height_ && framebuffer_ != 0) return false;
    release();
    if (width <= 0 || height <= 0) return true;
    GLint previous_texture = 0;
    GLint previous_framebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous_texture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_framebuffer);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_framebuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous_texture));
    if (!complete) {
        release();
        return true;
    }
    width_ = width;
    height_ = height;
    return true;
}

void BoardCanvas::paint(ImDrawData& data, const std::vector<PixelRect>& damage, Colour clear) {
    if (damage.empty() || width_ <= 0 || height_ <= 0) return;
    GLint previous_framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);

    // The clear colour under everything, in the damage only.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(clear.r / 255.0F, clear.g / 255.0F, clear.b / 255.0F, 1.0F);
    for (const PixelRect& r : damage) {
        glScissor(r.x0, height_ - r.y1, r.width(), r.height());
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    // Every command once per damaged rectangle it reaches, clipped to that rectangle. The
    // rectangles do not overlap, so each pixel still sees the commands once each, in their order.
    auto& lists = clipped_->lists;
    while (lists.size() < static_cast<std::size_t>(data.CmdListsCount))
        lists.push_back(std::make_unique<ImVector<ImDrawCmd>>());
    for (int n = 0; n < data.CmdListsCount; ++n) {
        ImDrawList& list = *data.CmdLists[n];
        ImVector<ImDrawCmd>& clipped = *lists[static_cast<std::size_t>(n)];
        clipped.resize(0);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback != nullptr) {
                clipped.push_back(cmd);
                continue;
            }
            const PixelRect scissor = scissor_pixels(cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w,
                                                     data.DisplayPos.x, data.DisplayPos.y, data.FramebufferScale.x,
                                                     data.FramebufferScale.y, width_, height_);
            for (const PixelRect& r : damage) {
                const PixelRect part = intersect(scissor, r);
                if (part.empty()) continue;
                ImDrawCmd copy = cmd;
                copy.ClipRect = clip_for_pixels(part, data);
                clipped.push_back(copy);
            }
        }
        list.CmdBuffer.swap(clipped);
    }
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    for (int n = 0; n < data.CmdListsCount; ++n)
        data.CmdLists[n]->CmdBuffer.swap(*lists[static_cast<std::size_t>(n)]);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_framebuffer));
}

void BoardCanvas::copy_to_window(const std::vector<PixelRect>& rects) const {
    if (store_ == CanvasStore::back_buffer || framebuffer_ == 0) return;
    GLint previous_read = 0;
    GLint previous_draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous_read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_draw);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    for (const PixelRect& r : rects) {
        const PixelRect p = intersect(r, PixelRect{0, 0, width_, height_});
        if (p.empty()) continue;
        // Framebuffer rows count from the bottom.
        glBlitFramebuffer(p.x0, height_ - p.y1, p.x1, height_ - p.y0, p.x0, height_ - p.y1, p.x1, height_ - p.y0,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous_read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous_draw));
}

}  // namespace merovan
