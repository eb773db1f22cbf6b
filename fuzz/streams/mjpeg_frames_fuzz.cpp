// The cutter of ffmpeg's JPEG stream. The first byte sets the longest image kept (small, so the
// limit is reached), the next four seed the sizes of the pieces, the rest is the stream. Checks: the
// stream cut whole, byte by byte and in pieces of random sizes gives the same images; each image
// runs from FF D8 to the first FF D9 after it, is no longer than the limit, and the images appear in
// the stream in order without overlapping; the cutter never holds more than the limit and one piece.

#include "fuzz_check.hpp"
#include "streams/mjpeg_frames.hpp"

#include <cstring>
#include <string>
#include <vector>

namespace merovan {
namespace {

struct Cut {
    std::vector<std::string> images;
    std::size_t most_buffered = 0;
};

// Feeds the stream in pieces whose sizes `next_piece` chooses.
template <class NextPiece>
Cut cut(std::string_view stream, std::size_t limit, NextPiece next_piece) {
    MjpegFrameCutter cutter(limit);
    Cut out;
    std::size_t at = 0;
    while (at < stream.size()) {
        const std::size_t piece = std::min(next_piece(), stream.size() - at);
        FUZZ_CHECK(cutter.feed(stream.substr(at, piece), [&](std::string image) {
            out.images.push_back(std::move(image));
            return true;
        }));
        FUZZ_CHECK(cutter.buffered() <= limit + piece);
        out.most_buffered = std::max(out.most_buffered, cutter.buffered());
        at += piece;
    }
    return out;
}

}  // namespace
}  // namespace merovan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    if (size < 5) return 0;
    const std::size_t limit = 4 + std::size_t{data[0]} * 8;  // 4 .. 2044 bytes
    std::uint32_t state = 0;
    std::memcpy(&state, data + 1, sizeof state);
    state |= 1;
    const std::string_view stream = fuzz::input_text(data + 5, size - 5);

    const Cut whole = cut(stream, limit, [&] { return stream.size(); });
    const Cut bytes = cut(stream, limit, [] { return std::size_t{1}; });
    const Cut pieces = cut(stream, limit, [&] {
        state ^= state << 13;  // xorshift32
        state ^= state >> 17;
        state ^= state << 5;
        return 1 + std::size_t{state} % (2 * limit);
    });
    FUZZ_CHECK(bytes.images == whole.images);
    FUZZ_CHECK(pieces.images == whole.images);
    FUZZ_CHECK(bytes.most_buffered <= limit);

    std::size_t from = 0;
    for (const std::string& image : whole.images) {
        FUZZ_CHECK(image.size() >= 4 && image.size() <= limit);
        FUZZ_CHECK(image.starts_with("\xFF\xD8") && image.ends_with("\xFF\xD9"));
        FUZZ_CHECK(image.find("\xFF\xD9", 1) == image.size() - 2);
        const std::size_t at = stream.find(image, from);
        FUZZ_CHECK(at != std::string_view::npos);
        from = at + image.size();
    }
    return 0;
}
