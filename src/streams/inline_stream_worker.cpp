#include "streams/inline_stream_worker.hpp"

#include "common/log.hpp"
#include "images/picture_fit.hpp"
#include "images/picture_header.hpp"
#include "process/run_process.hpp"
#include "streams/mjpeg_frames.hpp"
#include "streams/stream_resolution.hpp"

#include <algorithm>
#include <expected>
#include <optional>
#include <system_error>
#include <thread>

namespace merovan {
namespace {

using namespace std::chrono_literals;

/// How long the worker waits for an image before it looks at the stop channel and ffmpeg again.
constexpr std::chrono::milliseconds frame_wait{50};

bool stop_requested(BoundedReceiver<InlineStop>& stop) { return stop.try_receive().status != ChannelStatus::empty; }

/// Why an image from ffmpeg is not shown: it does not decode (none), or it is larger than the
/// attempt's limit (its size).
using DroppedFrame = std::optional<PictureSize>;

// The pixels of one image from ffmpeg, checked against `limit` from its header before it is decoded.
std::expected<ColorImage, DroppedFrame> decode_frame(std::string_view jpeg, PictureSize limit) {
    const auto declared = read_picture_size(jpeg);
    if (!declared) return std::unexpected(DroppedFrame{});
    if (!fits_within(*declared, limit)) return std::unexpected(*declared);
    auto frame = decode_color_image(
        jpeg, PictureLimits{static_cast<int>(std::max(limit.width, limit.height)), limit.width * limit.height});
    if (!frame) return std::unexpected(DroppedFrame{});
    // An EXIF orientation may have turned it.
    if (const PictureSize shown{frame->width, frame->height}; !fits_within(shown, limit)) return std::unexpected(shown);
    return std::move(*frame);
}

}  // namespace

PictureSize inline_frame_limit(const InlineVideoParams& params) {
    // ffmpeg's -2 takes the height in units of 2 pixels, rounded to the nearest (halves away from
    // zero): W x 9/4 / 2 = W x 9/8 of them. Every source up to 4:9 gives this height or less.
    const std::int64_t width = params.max_width;
    return PictureSize{width, (width * 9 + 4) / 8 * 2};
}

std::vector<std::string> ffmpeg_arguments(const std::string& address, const InlineVideoParams& params) {
    return {"-hide_banner",
            "-loglevel",
            "error",
            "-nostdin",
            "-fflags",
            "nobuffer",
            "-flags",
            "low_delay",
            "-reconnect",
            "1",
            "-reconnect_streamed",
            "1",
            "-reconnect_delay_max",
            "2",
            "-i",
            address,
            "-an",
            "-vf",
            "fps=" + std::to_string(params.fps) + ",scale=" + std::to_string(params.max_width) + ":-2",
            "-f",
            "image2pipe",
            "-vcodec",
            "mjpeg",
            "-q:v",
            std::to_string(params.jpeg_quality),
            "pipe:1"};
}

void inline_stream_worker(BoundedSender<InlineStreamMsg> ui, BoundedReceiver<InlineStop> stop, std::string address,
                          InlineVideoParams params, bool streamvu, StreamServices services) {
    // The probe runs here rather than on the UI thread: starting a program can take a while.
    const std::vector<std::string> version{"-version"};
    if (!program_answers("ffmpeg", version, services.search_path, services.probe_deadline)) {
        ui.send(InlineError{std::string(ffmpeg_missing_text)});
        return;
    }
    const auto resolved = resolve_inline_stream(address, streamvu, services);
    if (!resolved) {
        ui.send(InlineError{resolved.error()});
        return;
    }
    if (stop_requested(stop)) return;
    run_ffmpeg_pipeline(ui, stop, *resolved, params, services);
}

void run_ffmpeg_pipeline(BoundedSender<InlineStreamMsg>& ui, BoundedReceiver<InlineStop>& stop,
                         const std::string& address, const InlineVideoParams& params, const StreamServices& services) {
    SpawnOptions options;
    options.search_path = services.search_path;
    options.pipe_stdout = true;
    const auto args = ffmpeg_arguments(address, params);
    auto ffmpeg = ChildProcess::spawn("ffmpeg", args, options);
    if (!ffmpeg) {
        ui.send(InlineError{"ffmpeg spawn failed: " + ffmpeg.error()});
        return;
    }
    if (!ffmpeg->standard_output()) {
        ui.send(InlineError{"ffmpeg stdout pipe was unavailable"});
        return;  // the ChildProcess kills and reaps ffmpeg as it goes
    }

    auto [frame_sender, frames] = make_bounded_channel<std::string>(params.queue);
    std::thread reader;
    try {
        reader = std::thread(pump_mjpeg_frames, std::move(ffmpeg->standard_output()), std::move(frame_sender));
    } catch (const std::system_error& error) {
        ui.send(InlineError{std::string("frame reader failed to start: ") + error.what()});
        return;
    }

    const PictureSize frame_limit = inline_frame_limit(params);
    bool too_large_seen = false;  // the first too large frame of the attempt is logged and reported
    bool live = false;
    for (;;) {
        if (stop_requested(stop)) break;
        auto image = frames.receive_for(frame_wait);
        if (image.message) {
            auto frame = decode_frame(*image.message, frame_limit);
            if (frame) {
                if (!live && !ui.send(InlineStatus{"Inline stream: live"})) break;
                live = true;
                if (!ui.send(std::move(*frame))) break;
            } else if (frame.error() && !too_large_seen) {
                too_large_seen = true;
                const PictureSize size = *frame.error();
                log::warn("merovan::ui", "inline video frame of " + picture_size_text(size) +
                                             " pixels is larger than ffmpeg sends for a width of " +
                                             std::to_string(params.max_width) + " (at most " +
                                             picture_size_text(frame_limit) + "); such frames are dropped");
                if (!ui.send(InlineFramesTooLarge{size, frame_limit})) break;
            }
        }
        const auto ended = ffmpeg->try_wait();
        if (!ended) {
            ui.send(InlineError{"ffmpeg wait failed: " + ended.error()});
            break;
        }
        if (*ended) {
            if (!(*ended)->success()) ui.send(InlineError{"ffmpeg exited with status " + exit_status_text(**ended)});
            break;
        }
    }
    ffmpeg->kill();
    (void)ffmpeg->wait();
    // ffmpeg is gone, so its pipe is at its end and the reader stops; dropping our end of the frame
    // channel first lets a reader that is offering an image stop as well.
    { auto gone = std::move(frames); }
    reader.join();
}

}  // namespace merovan
