// The live stream's whole cost on the UI thread per new 960 x 540 frame: taking it from the worker's
// channel and copying it into the stream's GL texture in place. Runs in an off-screen SDL window
// (SDL_VIDEODRIVER=offscreen, set here unless the caller chose a driver); with Mesa's software
// renderer the copy is a plain memory copy, with a GPU driver it goes to the driver's staging memory.

#include "streams/inline_player.hpp"
#include "ui/gl_texture_uploader.hpp"

#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace merovan {
namespace {

/// An off-screen window with a current OpenGL 3.3 core context, for as long as it lives.
class GlContext {
public:
    GlContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("bench", 0, 0, 640, 360, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_ != nullptr) context_ = SDL_GL_CreateContext(window_);
    }
    ~GlContext() {
        if (context_ != nullptr) SDL_GL_DeleteContext(context_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    bool ready() const { return context_ != nullptr; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

ColorImage frame_960x540(std::uint8_t shade) {
    return ColorImage{960, 540, std::vector<std::uint8_t>(960U * 540U * 4U, shade)};
}

void BM_ui_thread_per_new_frame_960x540(benchmark::State& state) {
    GlContext gl;
    if (!gl.ready()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    GlTextureUploader textures;
    InlinePlayer player;
    player.running = true;
    auto [sender, receiver] = make_bounded_channel<InlineStreamMsg>(2);
    player.ui_receiver.emplace(std::move(receiver));
    const auto now = StreamClock::now();
    sender.try_send(frame_960x540(1));
    poll_inline_stream(player, now, textures);  // the first frame makes the texture
    std::uint8_t shade = 2;
    for (auto _ : state) {
        state.PauseTiming();  // the worker's allocation of the frame is not the UI thread's cost
        sender.try_send(frame_960x540(shade++));
        state.ResumeTiming();
        poll_inline_stream(player, now, textures);
    }
    glFinish();
    textures.release(player.frame_texture);
}
BENCHMARK(BM_ui_thread_per_new_frame_960x540)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace merovan
