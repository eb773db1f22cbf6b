/*
 * Turns a captured frame into a PNG and posts it to the service as a one-shot job. Starting the
 * job only builds the address and moves the inputs into it; the worker then encodes, uploads and
 * reads the reply in turn, and the first step that fails supplies the message. Encoding checks the
 * frame before touching its pixels, converts the colours on a copy and gathers the encoder's
 * output in memory through a callback.
 */
#include "remote/screenshot_upload.hpp"

#include "remote/remote_replies.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace merovan {

namespace {

// Straight (not premultiplied) RGBA: the PNG's own form.
std::vector<std::uint8_t> unpremultiply(const std::vector<std::uint8_t>& rgba, std::size_t bytes) {
    // The frame's buffer is shared and read-only, so the conversion works on a copy; bytes past
    // the picture itself are left out.
    std::vector<std::uint8_t> straight(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(bytes));
    for (std::size_t i = 0; i + 3 < bytes; i += 4) {
        const std::uint8_t alpha = straight[i + 3];
        // Alpha 0 would divide by zero, and alpha 255 would scale by 1 and change nothing.
        if (alpha == 0 || alpha == 255) continue;
        const float scale = 255.0F / static_cast<float>(alpha);
        for (std::size_t c = i; c < i + 3; ++c) {
            // At alpha 128 the scale is 1.9921875, so a colour of 64 gives 127.5, and adding 0.5
            // makes it 128. A colour above its alpha, such as 200 at alpha 100, comes to about 510
            // and needs the clamp, since casting an out-of-range float to an integer is undefined.
            const float value = std::clamp(static_cast<float>(straight[c]) * scale + 0.5F, 0.0F, 255.0F);
            straight[c] = static_cast<std::uint8_t>(value);
        }
    }
    return straight;
}

struct PngOutput {
    std::vector<std::uint8_t> bytes;
    bool out_of_memory = false;
};

// Called by the C encoder: nothing may be thrown through it.
extern "C" void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<PngOutput*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    try {
        out->bytes.insert(out->bytes.end(), bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        // The callback returns nothing, so this flag carries the failure past the encoder to the
        // check after the call.
        out->out_of_memory = true;
    }
}

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> encode_screenshot_png(const CapturedFrame& frame,
                                                                            std::size_t max_png_bytes) {
    constexpr std::size_t max_u32 = std::numeric_limits<std::uint32_t>::max();
    if (frame.width > max_u32) return std::unexpected(std::string("screenshot width is invalid"));
    if (frame.height > max_u32) return std::unexpected(std::string("screenshot height is invalid"));
    if (frame.width < 1 || frame.width > max_screenshot_side || frame.height < 1 || frame.height > max_screenshot_side)
        return std::unexpected(std::string("screenshot dimensions are outside the supported range"));
    // Both sides are at most 8192 here, so the product cannot overflow.
    const std::size_t bytes = frame.width * frame.height * 4;
    // The null test comes first because the size is read through the pointer; a larger buffer is
    // accepted.
    if (!frame.rgba || frame.rgba->size() < bytes)
        return std::unexpected(std::string("screenshot pixel data is invalid"));

    const std::vector<std::uint8_t> straight = unpremultiply(*frame.rgba, bytes);
    const int width = static_cast<int>(frame.width);
    const int height = static_cast<int>(frame.height);
    PngOutput png;
    // Rows are packed without padding, so the stride is width x 4, at most 32768.
    const int written = stbi_write_png_to_func(append_bytes, &png, width, height, 4, straight.data(), width * 4);
    if (written == 0 || png.out_of_memory)
        return std::unexpected(std::string("failed to encode screenshot: out of memory"));
    if (png.bytes.size() > max_png_bytes)
        return std::unexpected(std::string("encoded screenshot exceeds the 8 MB upload limit"));
    return std::move(png.bytes);
}

OneShotReceiver<CommandWorkerMessage> spawn_screenshot_upload(AppConfig config, std::string command_id,
                                                              CapturedFrame frame, RemoteTransport transport) {
    const std::string base = remote_base_address(config.remote_management.service_url);
    // The captures own all the worker needs, so nothing refers to this call's locals after it
    // returns; the lambda is mutable so that it can move them on.
    return start_one_shot_job<CommandWorkerMessage>(
        [url = screenshot_upload_url(base, command_id), token = std::move(config.remote_management.board_token),
         frame = std::move(frame),
         transport = std::move(transport)](OneShotSender<CommandWorkerMessage> sender) mutable {
            screenshot_upload_worker(std::move(url), std::move(token), std::move(frame), std::move(transport),
                                     std::move(sender));
        });
}

void screenshot_upload_worker(std::string url, std::string board_token, CapturedFrame frame, RemoteTransport transport,
                              OneShotSender<CommandWorkerMessage> sender) {
    auto png = encode_screenshot_png(frame);
    frame = {};  // the worker's share of the pixels is no longer needed
    if (!png) return std::move(sender).send(std::unexpected(std::move(png.error())));
    RemoteRequest http{true,
                       std::move(url),
                       std::string(png->begin(), png->end()),
                       "image/png",
                       {bearer_authorization(board_token)},
                       transport.upload_timeout,
                       max_remote_reply_bytes};
    // The request body is a separate copy of the PNG, so this one is freed before the upload
    // rather than held throughout it.
    png->clear();
    png->shrink_to_fit();
    auto reply = send_remote_request(http, transport, screenshot_upload_texts);
    if (!reply) return std::move(sender).send(std::unexpected(std::move(reply.error())));
    auto response = read_remote_reply<ScreenshotUploadResponse>(reply->body, screenshot_upload_texts);
    if (!response) return std::move(sender).send(std::unexpected(std::move(response.error())));
    std::move(sender).send("Screenshot uploaded: " + response->id);
}

}  // namespace merovan
