#include "streams/inline_stream_worker.hpp"

#include "process/run_process.hpp"
#include "streams/mjpeg_frames.hpp"
#include "streams/stream_resolution.hpp"

#include <system_error>
#include <thread>

namespace merovan {
namespace {

using namespace std::chrono_literals;

/// How long the worker waits for an image before it looks at the stop channel and ffmpeg again.
constexpr std::chrono::milliseconds frame_wait{50};

bool stop_requested(BoundedReceiver<InlineStop>& stop) { return stop.try_receive().status != ChannelStatus::empty; }

}  // namespace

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

    bool live = false;
    for (;;) {
        if (stop_requested(stop)) break;
        auto image = frames.receive_for(frame_wait);
        if (image.message) {
            if (auto frame = decode_color_image(*image.message, inline_frame_max_side)) {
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
