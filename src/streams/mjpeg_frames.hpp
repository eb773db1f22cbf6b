#pragma once
// Cutting ffmpeg's image2pipe output (JPEG images written back to back) into single images.
//
// The cutter keeps a growing buffer: bytes before a start-of-image marker (FF D8) are dropped; an
// image runs from its start marker through the first end-of-image marker (FF D9) found from index
// 1 on. A buffer that passes 8 MiB without the marker it waits for is discarded, so a stream that
// never closes an image cannot grow it further. Searches resume where the last one stopped, so
// every byte is scanned once however the input is split.

#include "common/bounded_channel.hpp"
#include "process/child_process.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace merovan {

/// Reads from ffmpeg's pipe at most this many bytes at a time.
inline constexpr std::size_t mjpeg_read_size = 16'384;
/// A buffer without the marker it waits for is discarded once it holds more than this.
inline constexpr std::size_t mjpeg_buffer_limit = 8 * 1024 * 1024;

class MjpegFrameCutter {
public:
    /// Called with each complete image in order; returns false to stop cutting.
    using ImageSink = std::function<bool(std::string image)>;

    /// Appends `bytes` and hands every image completed by them to `sink`. False when the sink
    /// asked to stop.
    bool feed(std::string_view bytes, const ImageSink& sink);

    /// Bytes held while waiting for the rest of an image.
    std::size_t buffered() const { return buffer_.size(); }

private:
    void discard_all();

    std::string buffer_;
    std::size_t start_scanned_ = 0;  // bytes already known to hold no FF D8
    std::size_t end_scanned_ = 1;    // with a start marker at 0: bytes already known to hold no FF D9
};

/// The frame reader's body: reads `pipe` until it ends and offers each image to `frames` without
/// waiting (a full channel drops the image). Ends at end of file, a read error, or when the
/// receiver is gone.
void pump_mjpeg_frames(UniqueFd pipe, BoundedSender<std::string> frames);

}  // namespace merovan
