#include "streams/inline_stream_worker.hpp"

#include "common/log.hpp"
#include "images/picture_header.hpp"
#include "process/run_process.hpp"
#include "streams/mjpeg_frames.hpp"
#include "streams/stream_resolution.hpp"

#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>

namespace merovan {
namespace {

using namespace std::chrono_literals;

/// How long the worker waits for an image before it looks at the stop channel and ffmpeg again.
constexpr std::chrono::milliseconds frame_wait{50};

bool stop_requested(BoundedReceiver<InlineStop>& stop) { return stop.try_receive().status != ChannelStatus::empty; }

bool fits(PictureSize frame, PictureSize limit) { return frame.width <= limit.width && frame.height <= limit.height; }

// The pixels of one image from ffmpeg, or nothing: an image that does not decode, or one larger
// than `limit` (the first of those in an attempt is logged; `warned` remembers it).
std::optional<ColorImage> decode_frame(std::string_view jpeg, PictureSize limit, bool& warned) {
    const auto declared = read_picture_size(jpeg);
    if (!declared) return std::nullopt;
    const auto refuse = [&](PictureSize size) -> std::optional<ColorImage> {
        if (!warned)
            log::warn("merovan::ui", "inline video frame of " + picture_size_text(size) +
                                         " pixels is larger than the " + picture_size_text(limit) +
                                         " asked of ffmpeg; such frames are dropped");
        warned = true;
        return std::nullopt;
    };
    if (!fits(*declared, limit)) return refuse(*declared);
    auto frame = decode_color_image(
        jpeg, PictureLimits{static_cast<int>(std::max(limit.width, limit.height)), limit.width * limit.height});
    if (!frame) return std::nullopt;
    // An EXIF orientation may have turned it.
    if (const PictureSize shown{frame->width, frame->height}; !fits(shown, limit)) return refuse(shown);
    return std::move(*frame);
}

}  // namespace

PictureSize inline_frame_limit(const InlineVideoParams& params) {
    return PictureSize{params.max_width, std::int64_t{params.max_width} * 9 / 8};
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
    bool warned_frame_size = false;
    bool live = false;
    for (;;) {
        if (stop_requested(stop)) break;
        auto image = frames.receive_for(frame_wait);
        if (image.message) {
            if (auto frame = decode_frame(*image.message, frame_limit, warned_frame_size)) {
                if (!live && !ui.send(InlineStatus{"Inline stream: live"})) break;
                live = true;
                if (!ui.send(std::move(*frame))) break;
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
