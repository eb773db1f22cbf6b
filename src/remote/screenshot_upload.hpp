#pragma once
// The capture_screenshot command's worker: the frame the window captured, encoded as PNG and
// uploaded to base + "/api/v2/device/screenshots?command_id=" + the id as the service sent it.
//
// encode_screenshot_png, the first failing check deciding:
//   width does not fit 32 bits                      "screenshot width is invalid"
//   height does not fit 32 bits                     "screenshot height is invalid"
//   width or height outside 1..8192                 "screenshot dimensions are outside the supported range"
//   fewer bytes than width x height x 4             "screenshot pixel data is invalid"
//   the PNG encoder fails                           "failed to encode screenshot: " + why
//   PNG above 8,388,608 bytes                       "encoded screenshot exceeds the 8 MB upload limit"
// Pixels are unpremultiplied first: alpha 0 and 255 keep their bytes; any other alpha a turns each
// colour c into c x (255 / a) + 0.5 in single precision, clamped to 0..255 and truncated.
//
// The upload (30 s, "Authorization: Bearer " + the stored token even when it is empty,
// "Content-Type: image/png") answers "Screenshot uploaded: " + the service's id of the picture, or
// "screenshot upload failed: " / "invalid screenshot upload response: " + why. Nothing is sent
// when encoding fails.

#include "common/one_shot.hpp"
#include "config/app_config.hpp"
#include "remote/remote_protocol.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <vector>

namespace merovan {

/// A frame as the window captured it: RGBA, colours premultiplied by alpha, rows from the top.
struct CapturedFrame {
    std::size_t width = 0;
    std::size_t height = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> rgba;  // shared read-only with the worker
};

/// Largest side of a screenshot, in pixels.
inline constexpr std::size_t max_screenshot_side = 8192;
/// Largest PNG the board uploads.
inline constexpr std::size_t max_screenshot_png_bytes = std::size_t{8} << 20;

/// The frame as a PNG file (RGBA, 8 bits a channel), or why it cannot be one. `max_png_bytes` is
/// the upload limit (tests lower it to find its edge).
std::expected<std::vector<std::uint8_t>, std::string> encode_screenshot_png(
    const CapturedFrame& frame, std::size_t max_png_bytes = max_screenshot_png_bytes);

/// Starts the upload of `frame` for command `command_id`, with the service and token of `config`
/// (a copy of the live configuration); returns at once.
OneShotReceiver<CommandWorkerMessage> spawn_screenshot_upload(AppConfig config, std::string command_id,
                                                              CapturedFrame frame, RemoteTransport transport = {});

/// The worker's body: encode, upload, one message.
void screenshot_upload_worker(std::string url, std::string board_token, CapturedFrame frame, RemoteTransport transport,
                              OneShotSender<CommandWorkerMessage> sender);

}  // namespace merovan
