#include "streams/mjpeg_frames.hpp"

#include <unistd.h>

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

}  // namespace

void MjpegFrameCutter::discard_all() {
    buffer_.clear();
    start_scanned_ = 0;
    end_scanned_ = 1;
}

bool MjpegFrameCutter::feed(std::string_view bytes, const ImageSink& sink) {
    buffer_.append(bytes);
    while (buffer_.size() >= 2) {
        const std::size_t start = find_marker(buffer_, start_scanned_, '\xD8');
        if (start == std::string::npos) {
            if (buffer_.size() > mjpeg_buffer_limit)
                discard_all();
            else
                start_scanned_ = resume_at(buffer_.size(), 0);
            return true;
        }
        if (start > 0) {
            buffer_.erase(0, start);
            end_scanned_ = 1;
        }
        start_scanned_ = 0;
        if (buffer_.size() < 3) return true;
        const std::size_t end = find_marker(buffer_, end_scanned_, '\xD9');
        if (end == std::string::npos) {
            if (buffer_.size() > mjpeg_buffer_limit)
                discard_all();
            else
                end_scanned_ = resume_at(buffer_.size(), 1);
            return true;
        }
        std::string image = buffer_.substr(0, end + 2);
        buffer_.erase(0, end + 2);
        end_scanned_ = 1;
        if (!sink(std::move(image))) return false;
    }
    return true;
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
