#include "stream_test_support.hpp"

#include "support/stub_program.hpp"

#include <signal.h>
#include <stb_image_write.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace merovan::testing {

using namespace std::chrono_literals;

TextureHandle RecordingUploader::upload(std::string_view name, const TextureHandle& texture, const RgbaPixels& pixels) {
    uploads.push_back({std::string(name), texture, pixels.width, pixels.height,
                       std::vector<std::uint8_t>(pixels.rgba.begin(), pixels.rgba.begin() + 4)});
    if (texture.id != 0 && texture.width == pixels.width && texture.height == pixels.height) return texture;
    if (texture.id != 0) released.push_back(texture);
    return TextureHandle{next_id_++, pixels.width, pixels.height};
}

void RecordingUploader::release(const TextureHandle& texture) { released.push_back(texture); }

std::string solid_jpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {r, g, b});
    std::string out;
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
    write_stub_program(folder, "ffmpeg",
                       "if [ \"$1\" = -version ]; then exit 0; fi\n"
                       "for a in \"$@\"; do echo \"$a\"; done > '" +
                           args +
                           "'\n"
                           "echo $$ > '" +
                           pid + "'\n" + body);
}

bool poll_until(InlinePlayer& player, StreamClock::time_point now, TextureUploader& textures,
                const std::function<bool()>& done) {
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
        if (::kill(pid, 0) == -1 && errno == ESRCH) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

}  // namespace merovan::testing
