// The live stream's cost on the UI thread per new frame, without the GPU: taking a 960 x 540 frame
// from the worker's channel and handing it to the texture uploader (the GL upload itself is
// measured in bench/ui). And, for comparison, the worker's own cost: cutting and decoding one
// JPEG frame of that size.

#include "streams/inline_player.hpp"
#include "streams/mjpeg_frames.hpp"

#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cstring>

namespace merovan {
namespace {

class NullUploader final : public TextureUploader {
public:
    TextureHandle upload(std::string_view, const TextureHandle&, const RgbaPixels& pixels) override {
        benchmark::DoNotOptimize(pixels.rgba.data());
        return {1, pixels.width, pixels.height};
    }
    void release(const TextureHandle&) override {}
};

ColorImage frame_960x540() {
    ColorImage frame;
    frame.width = 960;
    frame.height = 540;
    frame.rgba.assign(960U * 540U * 4U, 0x80);
    return frame;
}

/// A running player whose worker is the returned sending end.
BoundedSender<InlineStreamMsg> running_player(InlinePlayer& player) {
    player.running = true;
    auto [sender, receiver] = make_bounded_channel<InlineStreamMsg>(2);
    player.ui_receiver.emplace(std::move(receiver));
    return std::move(sender);
}

void BM_poll_one_new_frame(benchmark::State& state) {
    InlinePlayer player;
    NullUploader textures;
    auto sender = running_player(player);
    const auto now = StreamClock::now();
    // The worker allocates each frame; that cost is the worker's, so it is paid outside the timing.
    for (auto _ : state) {
        state.PauseTiming();
        sender.try_send(frame_960x540());
        state.ResumeTiming();
        poll_inline_stream(player, now, textures);
    }
}
BENCHMARK(BM_poll_one_new_frame);

void BM_poll_without_a_new_frame(benchmark::State& state) {
    InlinePlayer player;
    NullUploader textures;
    const auto sender = running_player(player);
    const auto now = StreamClock::now();
    for (auto _ : state) poll_inline_stream(player, now, textures);
}
BENCHMARK(BM_poll_without_a_new_frame);

/// A 960 x 540 picture with detail (gradients and a pattern), as ffmpeg would write it at -q:v 6.
std::string jpeg_960x540() {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(960U * 540U * 3U);
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 960; ++x)
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(x / 4), static_cast<std::uint8_t>(y / 3),
                                   static_cast<std::uint8_t>(((x / 16 + y / 16) % 2) * 200)});
    std::string out;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<std::size_t>(size));
        },
        &out, 960, 540, 3, rgb.data(), 80);
    return out;
}

void BM_worker_cut_and_decode_one_frame(benchmark::State& state) {
    const std::string jpeg = jpeg_960x540();
    const PictureSize frame = inline_frame_limit(InlineVideoParams{});  // the default 960 wide
    const PictureLimits limits{static_cast<int>(frame.height), frame.width * frame.height};
    MjpegFrameCutter cutter;
    for (auto _ : state) {
        cutter.feed(jpeg, [&](std::string image) {
            benchmark::DoNotOptimize(decode_color_image(image, limits));
            return true;
        });
    }
    state.counters["jpeg_bytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK(BM_worker_cut_and_decode_one_frame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace merovan
