#include "streams/mjpeg_frames.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace merovan {
namespace {

/// Index of the first `first second` pair starting at or after `from`, or npos.
std::size_t find_marker(std::string_view bytes, std::size_t from, char second) {
    for (std::size_t i = from; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == '\xFF' && bytes[i + 1] == second) return i;
    }
    return std::string_view::npos;
}

/// Where the next search may resume once [0, size) holds no marker: the last byte may be the
/// first half of one.
std::size_t resume_at(std::size_t size, std::size_t floor) { return size > floor ? size - 1 : floor; }

/// Keeps of `buffer` (which holds no start marker) only a last byte that may begin one.
void drop_all_but_a_marker_half(std::string& buffer) {
    if (!buffer.empty() && buffer.back() == '\xFF') {
        buffer.erase(0, buffer.size() - 1);
    } else {
        buffer.clear();
    }
}

}  // namespace

MjpegFrameCutter::MjpegFrameCutter(std::size_t max_image_bytes)
    : max_image_bytes_(std::max<std::size_t>(max_image_bytes, 4)) {}

bool MjpegFrameCutter::feed(std::string_view bytes, const ImageSink& sink) {
    buffer_.append(bytes);
    for (;;) {
        if (!buffer_.starts_with("\xFF\xD8")) {
            const std::size_t start = find_marker(buffer_, 0, '\xD8');
            if (start == std::string::npos) {
                drop_all_but_a_marker_half(buffer_);
                return true;
            }
            buffer_.erase(0, start);
            end_scanned_ = 1;
        }
        // The end marker must lie within the first max_image_bytes_ bytes of the image.
        const std::string_view window = std::string_view(buffer_).substr(0, max_image_bytes_);
        const std::size_t end = find_marker(window, end_scanned_, '\xD9');
        if (end != std::string::npos) {
            std::string image = buffer_.substr(0, end + 2);
            buffer_.erase(0, end + 2);
            end_scanned_ = 1;
            if (!sink(std::move(image))) return false;
            continue;
        }
        if (buffer_.size() >= max_image_bytes_) {
            // Too long: dropped up to its last byte within the limit, which may begin a marker.
            buffer_.erase(0, max_image_bytes_ - 1);
            end_scanned_ = 1;
            continue;
        }
        end_scanned_ = resume_at(buffer_.size(), 1);
        return true;
    }
}

void pump_mjpeg_frames(UniqueFd pipe, BoundedSender<std::string> frames) {
    MjpegFrameCutter cutter;
    std::array<char, mjpeg_read_size> chunk{};
    const auto offer = [&frames](std::string image) {
        return frames.try_send(std::move(image)) != TrySendResult::closed;
    };
    for (;;) {
        const ssize_t got = ::read(pipe.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        if (!cutter.feed(std::string_view(chunk.data(), static_cast<std::size_t>(got)), offer)) return;
    }
}

}  // namespace merovan
