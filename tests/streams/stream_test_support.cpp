/*
 * Supplies the pieces a live-stream test is built from: an uploader that records instead of
 * drawing, pictures and HLS segments made on the spot, and waits with a real-time limit. The HLS
 * helpers share one folder: the real ffmpeg writes a playlist and segments there, and the server
 * route reads them back by name on each request. The stub ffmpeg leaves its arguments and pid as
 * files, so a test can check how it was started and later whether that process has gone. The waits
 * measure the steady clock, not the time handed to the player.
 */
#include "stream_test_support.hpp"

#include "process/run_process.hpp"
#include "support/stub_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image_write.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace merovan::testing {

using namespace std::chrono_literals;

// Records the call first, then picks the handle. A texture of the same size is updated in place
// and keeps its id. A different size puts the old handle in `released` and returns a fresh id, so
// replacing a 2x2 texture with a 4x4 one shows up as one upload and one release.
TextureHandle RecordingUploader::upload(std::string_view name, const TextureHandle& texture, const RgbaPixels& pixels) {
    // Copies the first four bytes, so the picture must hold at least one pixel.
    uploads.push_back({std::string(name), texture, pixels.width, pixels.height,
                       std::vector<std::uint8_t>(pixels.rgba.begin(), pixels.rgba.begin() + 4)});
    if (texture.id != 0 && texture.width == pixels.width && texture.height == pixels.height) return texture;
    if (texture.id != 0) released.push_back(texture);
    return TextureHandle{next_id_++, pixels.width, pixels.height};
}

void RecordingUploader::release(const TextureHandle& texture) { released.push_back(texture); }

std::string solid_jpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> row;
    // Builds one row and repeats it below, as every row of a solid picture is the same.
    for (int x = 0; x < width; ++x) row.insert(row.end(), {r, g, b});
    std::vector<std::uint8_t> rgb;
    rgb.reserve(row.size() * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rgb.insert(rgb.end(), row.begin(), row.end());
    std::string out;
    // The writer may hand over the JPEG in several chunks, so the callback appends to `out` rather
    // than assigning it. Quality 95 is still lossy: a decoded pixel can differ slightly from the
    // colour asked for.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<std::size_t>(size));
        },
        &out, width, height, 3, rgb.data(), 95);
    return out;
}

void write_stub_ffmpeg(const std::filesystem::path& folder, const std::string& body) {
    const std::string args = (folder / "ffmpeg-args.txt").string();
    const std::string pid = (folder / "ffmpeg.pid").string();
    // The version check exits before anything is written, so asking for the version never
    // overwrites the record of a real run. The arguments are written before the pid file is
    // created, so once that file exists they are complete. `$$` is the shell's own pid, which
    // stays right if `body` replaces the shell with exec. The paths stand in single quotes, so
    // `folder` must not contain one.
    write_stub_program(folder, "ffmpeg",
                       "if [ \"$1\" = -version ]; then exit 0; fi\n"
                       "for a in \"$@\"; do echo \"$a\"; done > '" +
                           args +
                           "'\n"
                           "echo $$ > '" +
                           pid + "'\n" + body);
}

void make_hls_stream(const std::filesystem::path& folder, const std::string& picture) {
    // HLS segments are cut at key frames, and `-g 10` puts one at least every 10 frames. At 10
    // pictures a second that allows a cut each second, hence 8 segments from 8 seconds. A list
    // size of 0 keeps them all in the playlist.
    const std::vector<std::string> args{"-hide_banner",
                                        "-loglevel",
                                        "error",
                                        "-nostdin",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        picture,
                                        "-t",
                                        "8",
                                        "-c:v",
                                        "mpeg2video",
                                        "-g",
                                        "10",
                                        "-f",
                                        "hls",
                                        "-hls_time",
                                        "1",
                                        "-hls_list_size",
                                        "0",
                                        "-hls_playlist_type",
                                        "vod",
                                        "-hls_segment_filename",
                                        (folder / "segment%d.ts").string(),
                                        (folder / "stream.m3u8").string()};
    RunOptions options;
    options.deadline = 60s;
    const auto made = run_process("ffmpeg", args, options);
    // A fatal assertion only returns from this function; the calling test carries on unless it
    // checks for the failure itself.
    ASSERT_TRUE(made) << "ffmpeg is needed for this test (scripts/install-deps): " << made.error();
    ASSERT_TRUE(made->status.success()) << made->standard_error;
}

void serve_hls(LoopbackServer& server, const std::filesystem::path& folder) {
    // The pattern admits lower-case letters and digits, one dot and the two extensions, so a name
    // cannot contain a slash and reach outside `folder`. The folder is captured by value because
    // the handler runs after this call has returned.
    server.routes().Get(
        R"(/hls/([a-z0-9]+\.(m3u8|ts)))", [folder](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1].str();
            if (name.ends_with(".ts")) std::this_thread::sleep_for(100ms);
            response.set_content(read_file(folder / name),
                                 name.ends_with(".ts") ? "video/mp2t" : "application/vnd.apple.mpegurl");
        });
}

bool poll_until(InlinePlayer& player, StreamClock::time_point now, TextureUploader& textures,
                const std::function<bool()>& done) {
    // The limit runs on the real clock while `now` stays the same for each poll, so the player
    // sees no time pass however long its worker takes.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < until) {
        poll_inline_stream(player, now, textures);
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

bool process_gone(int pid) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until) {
        // Signal 0 delivers nothing and only tests whether the pid exists. A child that has ended
        // but was not yet waited for still counts as existing, so ESRCH also shows that it was
        // reaped.
        if (::kill(pid, 0) == -1 && errno == ESRCH) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

}  // namespace merovan::testing
