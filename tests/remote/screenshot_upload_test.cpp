/*
 * Checks the way of a captured frame from premultiplied RGBA pixels to a PNG, and from there to
 * the remote service. The encoder tests call encode_screenshot_png directly and compare errors or
 * the pixels that stb_image decodes again. The upload tests script a reply on a fake service, run
 * the upload worker, wait for its one message and then inspect the recorded requests. The frame
 * builders do not check their arguments, which lets the tests make frames whose size and pixels
 * disagree.
 */
#include "remote/screenshot_upload.hpp"

#include "support/fake_remote_service.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using testing::FakeRemoteService;
using testing::ScriptedReply;

// Replies are scripted and requests looked up by this path alone; the command id follows it as a
// query in the recorded target.
constexpr const char* upload_path = "/api/v2/device/screenshots";

// Takes over the pixel buffer and shares it as constant data, so copies of a frame point to the
// same bytes. The buffer's length is deliberately not compared with width and height.
CapturedFrame frame_of(std::size_t width, std::size_t height, std::vector<std::uint8_t> rgba) {
    return {width, height, std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba))};
}

CapturedFrame filled(std::size_t width, std::size_t height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(width * height * 4);
    // A width or height of zero gives an empty buffer, not a null one.
    for (std::size_t i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, a});
    return frame_of(width, height, std::move(rgba));
}

// A frame whose PNG cannot be smaller than its pixels.
CapturedFrame noise(std::size_t width, std::size_t height) {
    // The fixed seed makes the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint8_t> rgba(width * height * 4);
    for (auto& byte : rgba) byte = static_cast<std::uint8_t>(random());
    // Every fourth byte is alpha. At 255 the encoder leaves colours unchanged, which lets a
    // decoded PNG be compared with the frame byte for byte.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return frame_of(width, height, std::move(rgba));
}

// Stays at zero size with no pixels when decoding fails.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

Decoded decode_png(const std::string& bytes) {
    Decoded out;
    int channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                              &out.width, &out.height, &channels, 4);
    // ASSERT_NE cannot be used in a function that returns a value, so the check records the
    // failure and the next line leaves before the null pointer is read.
    EXPECT_NE(pixels, nullptr) << "not a PNG";
    if (pixels == nullptr) return out;
    // The cast comes first so that the product is computed in std::size_t and not in int. The
    // pixels are copied before the library's buffer is freed.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(out.width) * out.height * 4);
    stbi_image_free(pixels);
    return out;
}

TEST(EncodeScreenshotPng, frames_are_checked_in_order_before_they_are_encoded) {
    // This is 4294967296, which cut down to 32 bits would become 0. The test therefore needs a
    // 64-bit std::size_t.
    constexpr std::size_t too_wide = std::size_t{std::numeric_limits<std::uint32_t>::max()} + 1;
    struct Case {
        std::string name;
        CapturedFrame frame;
        std::string expected;  // "" when the frame is encoded
    };
    // Several frames break more than one rule, and the message shows which check comes first:
    // width, height, supported range, then pixel data. The 8193-wide frame has all its bytes, so
    // only its width can refuse it. A 2 x 2 frame needs 16 bytes, so 15 are refused and 17
    // accepted.
    const Case cases[] = {
        {"width beyond 32 bits", frame_of(too_wide, too_wide, {}), "screenshot width is invalid"},
        {"height beyond 32 bits", frame_of(1, too_wide, {}), "screenshot height is invalid"},
        {"no width", frame_of(0, 720, {}), "screenshot dimensions are outside the supported range"},
        {"8193 wide", frame_of(8193, 1, std::vector<std::uint8_t>(8193 * 4)),
         "screenshot dimensions are outside the supported range"},
        {"8192 wide", frame_of(8192, 1, std::vector<std::uint8_t>(8192 * 4)), ""},
        {"one byte short", frame_of(2, 2, std::vector<std::uint8_t>(15)), "screenshot pixel data is invalid"},
        {"no pixels at all", CapturedFrame{2, 2, nullptr}, "screenshot pixel data is invalid"},
        {"surplus bytes ignored", frame_of(2, 2, std::vector<std::uint8_t>(17)), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto png = encode_screenshot_png(c.frame);
        if (c.expected.empty()) {
            // The streamed error is evaluated only when the check fails, which is when an error
            // exists.
            EXPECT_TRUE(png.has_value()) << png.error();
        } else {
            ASSERT_FALSE(png.has_value());
            EXPECT_EQ(png.error(), c.expected);
        }
    }
}

TEST(EncodeScreenshotPng, colours_are_unpremultiplied_into_the_png) {
    struct Case {
        std::array<std::uint8_t, 4> premultiplied;
        std::array<std::uint8_t, 4> straight;
    };
    // A colour becomes colour x 255 / alpha + 0.5, cut to a whole number and held to 255. For 10
    // at alpha 128 that is 20.4, giving 20; for 1 at alpha 1 it is 255.5, giving 255. Alpha 0
    // would divide by zero, so those bytes pass through.
    const Case cases[] = {
        {{64, 0, 10, 128}, {128, 0, 20, 128}},  // 64 x 255 / 128 + 0.5 = 128.0
        {{9, 8, 7, 0}, {9, 8, 7, 0}},           // alpha 0 keeps its colour bytes
        {{200, 100, 1, 255}, {200, 100, 1, 255}},
        {{255, 1, 0, 1}, {255, 255, 0, 1}},  // clamped to 255
        {{3, 2, 1, 254}, {3, 2, 1, 254}},    // 3 x 255 / 254 + 0.5 = 3.51..., truncated
    };
    // The cases are packed into one row, a pixel each, so case i is found at byte i x 4 after
    // decoding.
    std::vector<std::uint8_t> rgba;
    for (const auto& c : cases) rgba.insert(rgba.end(), c.premultiplied.begin(), c.premultiplied.end());
    const auto png = encode_screenshot_png(frame_of(std::size(cases), 1, rgba));
    ASSERT_TRUE(png) << png.error();
    const Decoded decoded = decode_png(std::string(png->begin(), png->end()));
    // Must stop the test on a mismatch, because the loop below builds iterators from these
    // offsets.
    ASSERT_EQ(decoded.rgba.size(), std::size(cases) * 4);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::vector<std::uint8_t>(decoded.rgba.begin() + i * 4, decoded.rgba.begin() + i * 4 + 4),
                  std::vector<std::uint8_t>(cases[i].straight.begin(), cases[i].straight.end()));
    }
}

TEST(EncodeScreenshotPng, a_png_of_exactly_the_limit_passes_and_one_byte_more_is_refused) {
    const CapturedFrame frame = noise(64, 48);
    const auto png = encode_screenshot_png(frame);
    ASSERT_TRUE(png);
    // The second argument is the largest size allowed, itself included. Using the first result as
    // the limit relies on the same frame encoding to the same number of bytes each time.
    EXPECT_TRUE(encode_screenshot_png(frame, png->size()));
    const auto over = encode_screenshot_png(frame, png->size() - 1);
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error(), "encoded screenshot exceeds the 8 MB upload limit");
}

TEST(EncodeScreenshotPng, a_full_screen_of_noise_is_over_the_upload_limit) {
    const auto png = encode_screenshot_png(noise(1920, 1200));  // 9.2 MB of pixels that do not compress
    ASSERT_FALSE(png);
    EXPECT_EQ(png.error(), "encoded screenshot exceeds the 8 MB upload limit");
}

// [SECTION] The upload

class ScreenshotUploadTest : public ::testing::Test {
protected:
    // The address is taken from the started service. The slash added to it must vanish again, as
    // the targets expected below have a single slash before "api".
    void SetUp() override {
        service.start();
        config.remote_management.service_url = service.base_url() + "/";
        config.remote_management.board_token = "board-token";
        transport.upload_timeout = 2s;
    }

    // Waits for the worker's message, so a test can look at the recorded requests as soon as this
    // returns. The configuration is read at the call, so a test may change it beforehand.
    CommandWorkerMessage upload(const std::string& id, CapturedFrame frame) {
        return spawn_screenshot_upload(config, id, std::move(frame), transport).receive_blocking().message.value();
    }

    FakeRemoteService service;
    AppConfig config;
    RemoteTransport transport;
};

TEST_F(ScreenshotUploadTest, the_png_reaches_the_service_and_decodes_back_to_the_frame) {
    service.script(upload_path, {{200, R"({"id": "shot-1"})"}});
    // The copy passed to the upload shares its pixels with this one, which is still needed for the
    // comparison at the end.
    const CapturedFrame frame = noise(40, 30);
    const CommandWorkerMessage message = upload("cmd-1", frame);
    ASSERT_TRUE(message) << message.error();
    // The id in the text comes from the service's reply, not from the command.
    EXPECT_EQ(*message, "Screenshot uploaded: shot-1");

    const auto requests = service.requests(upload_path);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/v2/device/screenshots?command_id=cmd-1");
    EXPECT_EQ(requests[0].header("Content-Type"), "image/png");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer board-token");
    const Decoded decoded = decode_png(requests[0].body);
    EXPECT_EQ(decoded.width, 40);
    EXPECT_EQ(decoded.height, 30);
    EXPECT_EQ(decoded.rgba, *frame.rgba);
}

TEST_F(ScreenshotUploadTest, an_id_holding_an_ampersand_goes_into_the_query_unencoded) {
    service.script(upload_path, {{200, R"({"id": "s"})"}});
    // Clearing the token does not remove the header: it is still sent, without a token after the
    // scheme.
    config.remote_management.board_token.clear();
    ASSERT_TRUE(upload("a&b=c", filled(2, 2, 1, 2, 3, 255)));
    // at(0) throws if nothing was recorded, and the request is copied out of the temporary list.
    const auto request = service.requests(upload_path).at(0);
    EXPECT_EQ(request.target, "/api/v2/device/screenshots?command_id=a&b=c");
    EXPECT_EQ(request.header("Authorization"),
              "Bearer");  // sent with no token ("Bearer ", its blank trimmed by the test server)
}

TEST_F(ScreenshotUploadTest, failures_carry_their_prefixes_and_a_bad_frame_sends_nothing) {
    struct Case {
        std::string name;
        ScriptedReply reply;
        CapturedFrame frame;
        std::string expected_start;
    };
    // Frame errors carry no upload prefix, since they arise before a request is made. The last
    // case scripts a good reply to show that the frame alone causes the failure.
    const Case cases[] = {
        {"status 413", {413, "too big"}, filled(2, 2, 0, 0, 0, 255), "screenshot upload failed: HTTP status 413 for "},
        {"no id",
         {200, "{}"},
         filled(2, 2, 0, 0, 0, 255),
         "invalid screenshot upload response: Failed to read JSON: missing field `id` at line 1 column 2"},
        {"a frame of no height",
         {200, R"({"id": "s"})"},
         filled(1, 0, 0, 0, 0, 0),
         "screenshot dimensions are outside the supported range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.script(upload_path, {c.reply});
        const CommandWorkerMessage message = upload("x", c.frame);
        ASSERT_FALSE(message);
        EXPECT_TRUE(message.error().starts_with(c.expected_start)) << message.error();
    }
    // Three uploads ran but two requests arrived: the frame of no height was refused by the
    // encoder.
    EXPECT_EQ(service.requests(upload_path).size(), 2u);
}

}  // namespace
}  // namespace merovan
