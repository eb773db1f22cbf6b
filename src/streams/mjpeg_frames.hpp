#pragma once
// Cutting ffmpeg's image2pipe output (JPEG images written back to back) into single images.
//
// An image runs from a start-of-image marker (FF D8) through the first end-of-image marker (FF D9)
// found from the byte after its start on; bytes before a start marker are dropped. An image that
// has not ended within its first 8 MiB is dropped, and the search for the next start goes on from
// its last byte within that limit. Every rule is about positions in the stream, never about how
// the reads split it: the same bytes give the same images however they arrive. Searches resume
// where the last one stopped, so every byte is scanned a bounded number of times; the cutter holds
// at most 8 MiB and one read.

#include "common/bounded_channel.hpp"
#include "process/child_process.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace merovan {

/// Reads from ffmpeg's pipe at most this many bytes at a time.
inline constexpr std::size_t mjpeg_read_size = 16'384;
/// The longest image kept, markers included; a longer one is dropped.
inline constexpr std::size_t mjpeg_buffer_limit = 8 * 1024 * 1024;

class MjpegFrameCutter {
public:
    /// Called with each complete image in order; returns false to stop cutting.
    using ImageSink = std::function<bool(std::string image)>;

    /// `max_image_bytes` (at least 4) is the longest image kept; tests lower it to reach its edge.
    explicit MjpegFrameCutter(std::size_t max_image_bytes = mjpeg_buffer_limit);

    /// Appends `bytes` and hands every image completed by them to `sink`. False when the sink
    /// asked to stop.
    bool feed(std::string_view bytes, const ImageSink& sink);

    /// Bytes held while waiting for the rest of an image.
    std::size_t buffered() const { return buffer_.size(); }

private:
    std::size_t max_image_bytes_;
    std::string buffer_;           // from a start marker at 0, or bytes that hold none (at most one FF)
    std::size_t end_scanned_ = 1;  // with a start marker at 0: bytes already known to hold no FF D9
};

/// The frame reader's body: reads `pipe` until it ends and offers each image to `frames` without
/// waiting (a full channel drops the image). Ends at end of file, a read error, or when the
/// receiver is gone.
void pump_mjpeg_frames(UniqueFd pipe, BoundedSender<std::string> frames);

}  // namespace merovan
