/*
 * Checks the path from a configured source text to a picture: the text is classified by its
 * prefix, then loaded from embedded data, over HTTP or from disk. The load tests share a fixture
 * that fills a temporary folder and a loopback server, and they build their requests with its
 * helper. A failed load returns no picture and logs a single warning, so these tests start
 * capturing the log before they load. The last test runs the same load through a worker that
 * replies over a one-shot channel.
 */
#include "images/image_source.hpp"

#include "support/log_capture.hpp"
#include "support/loopback_server.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace merovan {
namespace {

using testing::LogCapture;

TEST(ImageSource, sources_are_classified_by_their_exact_prefix_after_trimming) {
    const std::tuple<std::optional<std::string>, std::optional<ImageSource>> cases[] = {
        {std::nullopt, std::nullopt},
        {" \t\n", std::nullopt},
        {" data:image/png;base64,AAAA ", ImageSource{ImageSourceKind::embedded, "data:image/png;base64,AAAA"}},
        {"DATA:image/png;base64,AAAA", ImageSource{ImageSourceKind::file, "DATA:image/png;base64,AAAA"}},
        {"data:text/plain,AAAA", ImageSource{ImageSourceKind::file, "data:text/plain,AAAA"}},
        {"https://example.org/a.png", ImageSource{ImageSourceKind::web, "https://example.org/a.png"}},
        {"http://example.org/a.png", ImageSource{ImageSourceKind::web, "http://example.org/a.png"}},
        {"HTTP://example.org/a.png", ImageSource{ImageSourceKind::file, "HTTP://example.org/a.png"}},
        {"ftp://example.org/a.png", ImageSource{ImageSourceKind::file, "ftp://example.org/a.png"}},
        {"assets/logos/logo.png", ImageSource{ImageSourceKind::file, "assets/logos/logo.png"}},
    };
    for (const auto& [configured, expected] : cases) {
        SCOPED_TRACE(configured.value_or("<none>"));
        EXPECT_EQ(classify_image_source(configured), expected);
    }
}

class ImageLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string png = testing::png_picture(3, 2);
        // The same 3 x 2 picture padded to the download limit, so the size of the reply is all
        // that separates the limit cases.
        std::string exact = png;
        exact.resize(image_download_limit, '\0');  // trailing bytes after the picture's end are ignored
        // The handlers capture the bytes by value because they run after SetUp has returned and
        // its locals are gone.
        server.routes().Get("/picture.png", [png](const httplib::Request&, httplib::Response& res) {
            res.set_content(png, "image/png");
        });
        server.routes().Get("/exact.png", [exact](const httplib::Request&, httplib::Response& res) {
            res.set_content(exact, "image/png");
        });
        // Limit plus one, 8388609 bytes: the transfer still accepts this reply, and the picture
        // limit then refuses it.
        server.routes().Get("/one-more.png", [exact](const httplib::Request&, httplib::Response& res) {
            res.set_content(exact + "x", "image/png");
        });
        // Limit plus two, 8388610 bytes: the transfer itself gives up, so the warning is a
        // different one.
        server.routes().Get("/two-more.png", [exact](const httplib::Request&, httplib::Response& res) {
            res.set_content(exact + "xy", "image/png");
        });
        server.routes().Get("/moved.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(server.url("/picture.png"));
        });
        server.routes().Get("/missing.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.start();

        // The widths 5 and 7 tell which of the two folders a relative name was found in.
        dir.write("config/logo.png", testing::png_picture(5, 5));
        dir.write("program/logo.png", testing::png_picture(7, 7));
        dir.write("config/anim.gif", testing::gif_picture());
        const std::string png_bytes = testing::png_picture(64, 64);
        // Half of the file keeps the start of the PNG but loses the rest of its data, so it fails
        // in the decoder and not at format detection.
        dir.write("config/cut.png", png_bytes.substr(0, png_bytes.size() / 2));
        // 100000 pixels wide against the 16384 allowed by the request; the header alone is enough
        // for the refusal.
        dir.write("config/huge.png", testing::png_header_only(100000, 10));
        // This folder and the FIFO below have picture names, so only their file type can rule them
        // out. Opening a FIFO that has no writer would normally block the load.
        std::filesystem::create_directories(dir / "config/folder.png");
        ::mkfifo((dir / "config/fifo.png").c_str(), 0600);
    }

    ImageRequest request(std::string source) const {
        ImageRequest r;
        // Decoding warnings name this slot, while download and read warnings name the source
        // instead.
        r.slot = "logo";
        r.source = std::move(source);
        r.folders.config_dir = dir / "config";
        r.folders.executable_dir = dir / "program";
        r.max_texture_size = 16384;
        return r;
    }

    testing::LoopbackServer server;
    testing::TempDir dir;
};

// The width also identifies the picture: 3 is the served or embedded one, 5 the one in the
// configuration folder.
struct LoadCase {
    std::string source;
    int width;            // 0: no picture
    std::string warning;  // "": nothing logged
};

TEST_F(ImageLoadTest, every_kind_of_source_loads_or_logs_one_warning) {
    const std::string png = testing::png_picture(3, 2);
    const std::string config = (dir / "config").string();
    // A blank source is no failure and logs nothing. Only the ends of a source are trimmed: the
    // space inside "a GV" is reported as symbol 32 at offset 1. Embedded data without a comma is
    // refused as a whole, before any Base64 symbol is looked at. A relative name that is not found
    // appears in the warning as configured, not as a full path.
    const LoadCase cases[] = {
        {"   ", 0, ""},
        {"data:image/png;base64," + testing::base64(png), 3, ""},
        {"data:image/png," + testing::base64(png), 3, ""},  // the ";base64" marker is not required
        {"data:image/png;base64,aGVsbG8=", 0,
         "failed decoding image logo: unsupported image format (PNG, JPEG or BMP expected)"},
        {"data:image/png;base64", 0, "failed decoding embedded image logo: invalid embedded image"},
        {"data:image/png;base64,a GV", 0, "failed decoding embedded image logo: invalid Base64 symbol 32 at offset 1"},
        {server.url("/picture.png"), 3, ""},
        {server.url("/moved.png"), 3, ""},
        {server.url("/exact.png"), 3, ""},
        {server.url("/one-more.png"), 0,
         "failed downloading image " + server.url("/one-more.png") + ": image exceeds the 8 MB limit"},
        {server.url("/two-more.png"), 0,
         "failed downloading image " + server.url("/two-more.png") + ": request to " + server.url("/two-more.png") +
             " failed: the reply is larger than 8388609 bytes"},
        {server.url("/missing.png"), 0,
         "failed downloading image " + server.url("/missing.png") + ": HTTP status 404 for " +
             server.url("/missing.png")},
        {"logo.png", 5, ""},  // beside the configuration file, before the program's folder
        {config + "/folder.png", 0, "failed reading image " + config + "/folder.png: Is a directory"},
        {config + "/fifo.png", 0, "failed reading image " + config + "/fifo.png: not a regular file"},
        {"anim.gif", 0, "failed decoding image logo: unsupported image format (PNG, JPEG or BMP expected)"},
        {"nowhere.png", 0, "failed reading image nowhere.png: No such file or directory"},
        {"DATA:image/png;base64,AAAA", 0, "failed reading image DATA:image/png;base64,AAAA: No such file or directory"},
        {"huge.png", 0,
         "failed decoding image logo: image of 100000 x 10 pixels exceeds the largest texture of 16384 pixels a side"},
    };
    for (const auto& c : cases) {
        // Embedded sources carry a whole picture as text, so the trace is cut short.
        SCOPED_TRACE(c.source.substr(0, 80));
        // A new capture for each case, so that the count below covers this load alone.
        LogCapture log;
        const auto image = load_image(request(c.source));
        EXPECT_EQ(image ? (*image)->width : 0, c.width);
        const auto events = log.events("merovan::app");
        if (c.warning.empty()) {
            // The streamed message is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(events.empty()) << events.front().message;
        } else {
            // Must be ASSERT: events[0] below needs an element. A failure here also ends the
            // remaining cases.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].level, log::Level::warn);
            EXPECT_EQ(events[0].message, c.warning);
        }
    }
}

TEST_F(ImageLoadTest, a_truncated_png_logs_the_decoder_text) {
    LogCapture log;
    EXPECT_FALSE(load_image(request("cut.png")).has_value());
    const auto events = log.events("merovan::app");
    ASSERT_EQ(events.size(), 1u);
    // Only the prefix is compared, since the rest is the decoder's own wording.
    EXPECT_TRUE(events[0].message.starts_with("failed decoding image logo: ")) << events[0].message;
}

TEST_F(ImageLoadTest, a_file_above_32_mib_is_not_read) {
    const auto path = dir / "config/big.png";
    {
        std::ofstream out(path, std::ios::binary);
        // Seeking to offset 33554432 and writing one byte makes the size 33554433. The inner scope
        // closes the stream, so the byte is on disk before the load.
        out.seekp(static_cast<std::streamoff>(image_file_limit));
        out.put('x');  // a sparse file one byte over the limit
    }
    LogCapture log;
    EXPECT_FALSE(load_image(request(path.string())).has_value());
    const auto events = log.events("merovan::app");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].message, "failed reading image " + path.string() + ": file " + path.string() +
                                     " is 33554433 bytes, over the limit of 33554432 bytes");
}

TEST_F(ImageLoadTest, the_worker_answers_once_with_the_picture) {
    auto reply = start_image_load(request(server.url("/picture.png")));
    auto poll = reply.receive_blocking();
    ASSERT_EQ(poll.status, OneShotStatus::message);
    // Two optionals are nested here: the outer one says that a reply came, the inner one that the
    // load produced a picture.
    ASSERT_TRUE(poll.message->has_value());
    EXPECT_EQ((**poll.message)->width, 3);
    // Closed, not merely empty: no second reply can follow the first.
    EXPECT_EQ(reply.try_receive().status, OneShotStatus::closed);
}

}  // namespace
}  // namespace merovan
