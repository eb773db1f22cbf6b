#include "streams/mjpeg_frames.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace merovan {
namespace {

/// A fake JPEG image: start marker, `size` filler bytes (never 0xFF), end marker.
std::string image(char fill, std::size_t size) { return "\xFF\xD8" + std::string(size, fill) + "\xFF\xD9"; }

/// Feeds `bytes` in pieces of `piece` bytes and collects the images.
std::vector<std::string> cut(const std::string& bytes, std::size_t piece, MjpegFrameCutter& cutter) {
    std::vector<std::string> images;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        cutter.feed(std::string_view(bytes).substr(at, piece), [&](std::string one) {
            images.push_back(std::move(one));
            return true;
        });
    }
    return images;
}

TEST(MjpegFrameCutter, images_come_out_whole_however_the_bytes_are_split) {
    const std::string first = image('a', 5000);
    const std::string second = image('b', 3);
    const std::string stream = "junk before\xFF" + first + second + "\xFF\xD8partial";
    struct Case {
        std::string name;
        std::size_t piece;
    };
    const Case cases[] = {
        {"both in one read", mjpeg_read_size},
        {"byte by byte, markers split across reads", 1},
        {"odd pieces", 7},
        {"the first image across two reads", 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MjpegFrameCutter cutter;
        EXPECT_EQ(cut(stream, c.piece, cutter), (std::vector<std::string>{first, second}));
        EXPECT_EQ(cutter.buffered(), std::string("\xFF\xD8partial").size());  // waits for its end
    }
}

TEST(MjpegFrameCutter, the_end_marker_is_looked_for_after_the_start_marker) {
    // FF D8 D9 does not end at index 1 (that byte is D8), so the image runs on to the next FF D9.
    MjpegFrameCutter cutter;
    EXPECT_EQ(cut(std::string("\xFF\xD8\xD9x\xFF\xD9", 6), 6, cutter),
              (std::vector<std::string>{std::string("\xFF\xD8\xD9x\xFF\xD9", 6)}));
    EXPECT_EQ(cut(std::string("\xFF\xD8\xFF\xD9", 4), 4, cutter),
              (std::vector<std::string>{std::string("\xFF\xD8\xFF\xD9", 4)}));
}

TEST(MjpegFrameCutter, an_image_that_never_ends_is_dropped_past_8_mib_and_cutting_goes_on) {
    MjpegFrameCutter cutter;
    const std::string open_image = "\xFF\xD8" + std::string(mjpeg_buffer_limit, 'x');
    EXPECT_TRUE(cut(open_image, mjpeg_read_size, cutter).empty());
    // The read that took the buffer past the limit emptied it.
    EXPECT_LT(cutter.buffered(), mjpeg_read_size);
    const std::string next = image('n', 10);
    EXPECT_EQ(cut(next, mjpeg_read_size, cutter), (std::vector<std::string>{next}));
}

TEST(MjpegFrameCutter, bytes_without_any_start_marker_are_dropped_past_8_mib) {
    MjpegFrameCutter cutter;
    EXPECT_TRUE(cut(std::string(mjpeg_buffer_limit + 1, 'z'), mjpeg_read_size, cutter).empty());
    EXPECT_LT(cutter.buffered(), mjpeg_read_size);
}

// The limit is about the image, not about the reads that bring it: the same stream gives the same
// images whatever the pieces (before, a read that crossed the limit decided).
TEST(MjpegFrameCutter, the_longest_image_is_kept_and_a_longer_one_dropped_however_the_bytes_arrive) {
    constexpr std::size_t limit = 64;
    const std::string longest = image('a', limit - 4);
    const std::string too_long = image('b', limit - 3);
    // An image that starts inside a dropped one and ends past the limit goes with it; one that
    // starts at the dropped one's last byte within the limit is found.
    const std::string hiding = "\xFF\xD8" + std::string(28, 'c') + image('h', 36);
    const std::string at_the_edge = image('k', 3);
    const std::string edge = "\xFF\xD8" + std::string(limit - 3, 'e') + at_the_edge;
    const std::string after = image('z', 5);
    const std::string stream = longest + too_long + hiding + edge + after + std::string(limit - 3, 'd') + "\xFF";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, limit - 1, limit, limit + 1, stream.size()}) {
        SCOPED_TRACE(piece);
        MjpegFrameCutter cutter(limit);
        EXPECT_EQ(cut(stream, piece, cutter), (std::vector<std::string>{longest, at_the_edge, after}));
        EXPECT_EQ(cutter.buffered(), 1u);  // the last FF may begin a marker
    }
}

TEST(MjpegFrameCutter, a_sink_that_refuses_stops_the_cutting) {
    MjpegFrameCutter cutter;
    int calls = 0;
    EXPECT_FALSE(cutter.feed(image('a', 1) + image('b', 1), [&](std::string) { return ++calls > 5; }));
    EXPECT_EQ(calls, 1);
}

TEST(PumpMjpegFrames, a_full_channel_drops_images_and_the_end_of_the_pipe_closes_it) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    UniqueFd read_end(ends[0]);
    UniqueFd write_end(ends[1]);
    auto [sender, receiver] = make_bounded_channel<std::string>(2);
    std::thread reader(pump_mjpeg_frames, std::move(read_end), std::move(sender));
    std::string bytes;
    for (char c : std::string("abcde")) bytes += image(c, 100);
    ASSERT_EQ(::write(write_end.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    write_end.reset();
    reader.join();
    // Nobody received while five images arrived: the first two were kept, the rest dropped.
    EXPECT_EQ(receiver.try_receive().message, image('a', 100));
    EXPECT_EQ(receiver.try_receive().message, image('b', 100));
    EXPECT_EQ(receiver.try_receive().status, ChannelStatus::closed);
}

}  // namespace
}  // namespace merovan
