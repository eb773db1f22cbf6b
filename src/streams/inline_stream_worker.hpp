#pragma once
// The worker of one inline playback attempt and what it sends to the UI thread.
//
// The worker probes ffmpeg ("ffmpeg -version"), resolves the address, then runs ffmpeg with its
// JPEG images on a pipe that a second thread (the frame reader) cuts into images. It decodes each
// image to RGBA and sends it on the UI channel, blocking while the channel is full. It ends, killing
// ffmpeg, when the stop channel says so or closes, when the UI channel's receiver is gone, or when
// ffmpeg ends; ending drops the UI sender, which the UI thread reads as the end of the attempt.
//
// ffmpeg is asked for frames of the configured width W with an even height that keeps the source's
// aspect ratio, so W x 9/16 for a landscape source and W x 16/9 for a phone held upright. The
// worker takes any frame ffmpeg makes that way of a source up to 4:9 (9:20 and 9:19.5 phones, 9:18,
// 9:16, 3:4, 4:5 and every landscape shape; inline_frame_limit). A larger image (a taller source, or
// a program on the PATH that ignores the arguments) is dropped from its header, before it is
// decoded, like an image that does not decode. The first one of an attempt logs one WARN line
// (target merovan::ui) and is reported to the UI thread once (InlineFramesTooLarge), so the card
// can say that frames arrive but are too large:
//
//   "inline video frame of W x H pixels is larger than ffmpeg sends for a width of W'
//    (at most W' x H'); such frames are dropped"

#include "common/bounded_channel.hpp"
#include "images/color_image.hpp"
#include "streams/stream_services.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace merovan {

/// The clamped playback settings of one attempt.
struct InlineVideoParams {
    std::size_t queue = 2;          // UI and frame channel capacity, 1..8
    std::uint64_t repaint_ms = 33;  // repaint interval while live, 16..500
    std::uint32_t fps = 12;         // 1..30
    std::uint32_t max_width = 960;  // pixels, 320..1920
    std::uint8_t jpeg_quality = 6;  // ffmpeg's scale, 2 (best)..31

    bool operator==(const InlineVideoParams&) const = default;
};

struct InlineStatus {
    std::string text;
};
struct InlineError {
    std::string text;
};
/// Frames arrive but are larger than inline_frame_limit, so none of them is shown; sent once an
/// attempt, with the first such frame.
struct InlineFramesTooLarge {
    PictureSize frame;  // the first dropped frame
    PictureSize limit;  // inline_frame_limit of the attempt

    bool operator==(const InlineFramesTooLarge&) const = default;
};
/// One message of the worker to the UI thread: a decoded frame, a status, an error, or the note
/// that frames arrive too large.
using InlineStreamMsg = std::variant<ColorImage, InlineStatus, InlineError, InlineFramesTooLarge>;

/// The largest frame ffmpeg sends for `params` from a source of any shape up to 4:9 (2.25 times as
/// tall as wide): the configured width W, and the even height ffmpeg's scale=W:-2 makes of a 4:9
/// source, 2 x round(W x 9/8) (960 x 2160 for the default width).
PictureSize inline_frame_limit(const InlineVideoParams& params);

/// The stop signal the UI thread sends to end an attempt.
struct InlineStop {};

inline constexpr std::string_view ffmpeg_missing_text =
    "ffmpeg not found. Install with: sudo apt-get install -y ffmpeg";

/// ffmpeg's arguments for the resolved address (after the program name).
std::vector<std::string> ffmpeg_arguments(const std::string& address, const InlineVideoParams& params);

/// The body of the attempt's worker thread.
void inline_stream_worker(BoundedSender<InlineStreamMsg> ui, BoundedReceiver<InlineStop> stop, std::string address,
                          InlineVideoParams params, bool streamvu, StreamServices services);

/// ffmpeg and its frame reader for a resolved address, until it ends or is stopped.
void run_ffmpeg_pipeline(BoundedSender<InlineStreamMsg>& ui, BoundedReceiver<InlineStop>& stop,
                         const std::string& address, const InlineVideoParams& params, const StreamServices& services);

}  // namespace merovan
