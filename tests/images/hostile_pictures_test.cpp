// Pictures made to hurt the board: huge sizes declared in small files (by side and by area), sizes
// of zero or below, and the damaged inputs that broke the decoder the board used before. Each is
// refused from its header with a message that names its size and the limit, the same way from a
// file, from a web server and from a "data:" text.

#include "images/color_image.hpp"
#include "images/image_source.hpp"
#include "support/log_capture.hpp"
#include "support/loopback_server.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace merovan {
namespace {

using testing::BmpFields;
using testing::LogCapture;

constexpr int gpu_limit = 16384;  // the largest texture of the machine the board was attacked on

const std::string area_limit = "exceeds the limit of 16777216 pixels (4096 x 4096)";
const std::string side_limit = "exceeds the largest texture of 16384 pixels a side";

// A baseline JPEG whose first Huffman table declares 16 x 255 codes, far past the 256 a table holds.
std::string jpeg_with_overfull_huffman_table() {
    std::string jpeg = testing::jpeg_picture(16, 16);
    const std::size_t table = jpeg.find("\xFF\xC4");
    for (std::size_t i = 0; i < 16; ++i) jpeg[table + 5 + i] = '\xFF';
    return jpeg;
}

// A progressive JPEG with every Huffman table segment taken out, so its scans name tables that
// were never defined.
std::string progressive_jpeg_without_huffman_tables() {
    std::string jpeg = testing::progressive_jpeg_picture(16, 16);
    for (std::size_t at = jpeg.find("\xFF\xC4"); at != std::string::npos; at = jpeg.find("\xFF\xC4")) {
        const std::size_t length =
            static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]);
        jpeg.erase(at, 2 + length);
    }
    return jpeg;
}

struct HostilePicture {
    std::string name;
    std::string bytes;
    std::string message;  // of the decoder
};

std::vector<HostilePicture> hostile_pictures() {
    return {
        {"valid PNG of 16384 x 16384", testing::black_png(16384, 16384), "image of 16384 x 16384 pixels " + area_limit},
        {"valid PNG of 30000 x 30000", testing::black_png(30000, 30000), "image of 30000 x 30000 pixels " + side_limit},
        {"valid PNG of 4097 x 4096", testing::black_png(4097, 4096), "image of 4097 x 4096 pixels " + area_limit},
        {"valid PNG of 16385 x 1", testing::black_png(16385, 1), "image of 16385 x 1 pixels " + side_limit},
        {"PNG header of 0 x 10", testing::png_header_only(0, 10),
         "image header gives an invalid size of 0 x 10 pixels"},
        {"PNG header of 2^31 x 1", testing::png_header_only(0x80000000U, 1),
         "image of 2147483648 x 1 pixels " + side_limit},
        {"BMP headers of 16384 x 16384 (54 bytes)", testing::bmp_file({.width = 16384, .height = 16384}),
         "image of 16384 x 16384 pixels " + area_limit},
        {"top-down BMP of 16383 x -32767", testing::bmp_file({.width = 16383, .height = -32767}),
         "image of 16383 x 32767 pixels " + side_limit},
        {"top-down BMP of 8192 x -8192", testing::bmp_file({.width = 8192, .height = -8192}),
         "image of 8192 x 8192 pixels " + area_limit},
        {"top-down BMP of 1 x -2^31", testing::bmp_file({.width = 1, .height = INT32_MIN}),
         "image of 1 x 2147483648 pixels " + side_limit},
        {"BMP of height 0", testing::bmp_file({.width = 4, .height = 0, .pixels = std::string(16, '\0')}),
         "image header gives an invalid size of 4 x 0 pixels"},
        {"BMP of width -4", testing::bmp_file({.width = -4, .height = 4}),
         "image header gives an invalid size of -4 x 4 pixels"},
        {"BMP whose pixels are cut short",
         testing::bmp_file({.width = 4, .height = 4, .pixels = std::string(47, '\0')}), "BMP pixel data is cut short"},
        {"JPEG frame of 65535 x 65535", testing::jpeg_header_only(65535, 65535),
         "image of 65535 x 65535 pixels " + side_limit},
        {"JPEG frame of height 0", testing::jpeg_header_only(100, 0),
         "image header gives an invalid size of 100 x 0 pixels"},
        {"JPEG whose Huffman table is overfull", jpeg_with_overfull_huffman_table(),
         "JPEG header failed: Bogus Huffman table definition"},
        {"progressive JPEG whose scans name undefined Huffman tables", progressive_jpeg_without_huffman_tables(),
         "JPEG decoding failed: Huffman table 0x00 was not defined"},
    };
}

TEST(HostilePictures, each_is_refused_with_its_size_and_the_limit_before_decoding) {
    for (const HostilePicture& picture : hostile_pictures()) {
        SCOPED_TRACE(picture.name);
        const auto image = decode_color_image(picture.bytes, gpu_limit);
        ASSERT_FALSE(image.has_value());
        EXPECT_EQ(image.error(), picture.message);
    }
}

TEST(HostilePictures, the_budget_takes_4096_by_4096_and_a_smaller_gpu_limit_lowers_it) {
    const auto largest = decode_color_image(testing::black_png(4096, 4096), gpu_limit);
    ASSERT_TRUE(largest.has_value()) << largest.error();
    EXPECT_EQ(largest->rgba.size(), 4096U * 4096U * 4U);
    EXPECT_EQ(largest->rgba[4], 0);                                                           // black
    EXPECT_EQ(largest->rgba[7], 255);                                                         // opaque
    EXPECT_TRUE(decode_color_image(testing::black_png(16384, 1024), gpu_limit).has_value());  // a wide strip

    EXPECT_EQ(decode_color_image(testing::black_png(2049, 100), 2048).error(),
              "image of 2049 x 100 pixels exceeds the largest texture of 2048 pixels a side");
}

class HostileSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::string name = "/hostile-" + std::to_string(i);
            server.routes().Get(name, [bytes = pictures[i].bytes](const httplib::Request&, httplib::Response& res) {
                res.set_content(bytes, "image/png");
            });
            dir.write("hostile-" + std::to_string(i), pictures[i].bytes);
        }
        server.start();
    }

    // Loads `source` into the background slot and returns the one WARN line it logged.
    std::string load_warning(const std::string& source) {
        ImageRequest request;
        request.slot = "background";
        request.source = source;
        request.max_texture_size = gpu_limit;
        LogCapture log;
        EXPECT_FALSE(load_image(request).has_value());
        const auto events = log.events("merovan::app");
        if (events.size() != 1) return "(" + std::to_string(events.size()) + " log lines)";
        EXPECT_EQ(events[0].level, log::Level::warn);
        return events[0].message;
    }

    std::vector<HostilePicture> pictures = hostile_pictures();
    testing::LoopbackServer server;
    testing::TempDir dir;
};

TEST_F(HostileSourceTest, every_source_logs_the_same_refusal) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(pictures[i].name);
        const std::string expected = "failed decoding image background: " + pictures[i].message;
        EXPECT_EQ(load_warning((dir / ("hostile-" + std::to_string(i))).string()), expected);
        EXPECT_EQ(load_warning(server.url("/hostile-" + std::to_string(i))), expected);
        EXPECT_EQ(load_warning("data:image/png;base64," + testing::base64(pictures[i].bytes)), expected);
    }
}

}  // namespace
}  // namespace merovan
