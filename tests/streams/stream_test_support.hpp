#pragma once
// Shared by the live-stream tests: a texture uploader that records its calls, JPEG images made on
// the spot, a stub ffmpeg, an HLS stream made by the real ffmpeg and served on 127.0.0.1, and
// polling a player until its worker has answered.

#include "render/texture_uploader.hpp"
#include "streams/inline_player.hpp"
#include "support/loopback_server.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace merovan::testing {

class RecordingUploader final : public TextureUploader {
public:
    struct Upload {
        std::string name;
        TextureHandle into;  // the texture it was asked to update (id 0: a new one)
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> first_pixel;
    };
    TextureHandle upload(std::string_view name, const TextureHandle& texture, const RgbaPixels& pixels) override;
    void release(const TextureHandle& texture) override;

    std::vector<Upload> uploads;
    std::vector<TextureHandle> released;

private:
    std::uint64_t next_id_ = 1;
};

/// A baseline JPEG of one colour.
std::string solid_jpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

/// A stub ffmpeg in `folder`: "-version" succeeds; any other run writes its arguments one per
/// line to `folder`/ffmpeg-args.txt, its pid to `folder`/ffmpeg.pid, then runs `body`.
void write_stub_ffmpeg(const std::filesystem::path& folder, const std::string& body);

/// Eight one-second HLS segments of `picture` (an ffmpeg lavfi source, e.g.
/// "testsrc=size=320x180:rate=10") in `folder`, made by the real ffmpeg; fails the test without it.
/// The player's ffmpeg drops what it reads while it probes the input (-fflags nobuffer, a few
/// seconds' worth), so a shorter stream would end before its first picture.
void make_hls_stream(const std::filesystem::path& folder, const std::string& picture);

/// Serves the playlist and segments of `folder` at /hls/<name>; segments come at a pace, as from
/// a live source, so the stream plays for a while. Call before server.start().
void serve_hls(LoopbackServer& server, const std::filesystem::path& folder);

/// Polls the player (at `now`) until `done` holds or 20 s of real time pass; false on time-out.
bool poll_until(InlinePlayer& player, StreamClock::time_point now, TextureUploader& textures,
                const std::function<bool()>& done);

/// True once no process has this pid any more (it ended and was reaped); waits up to 10 s.
bool process_gone(int pid);

}  // namespace merovan::testing
