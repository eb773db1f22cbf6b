#include "donations/qr_import.hpp"

#include "images/base64.hpp"
#include "images/picture_format.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace merovan {
namespace {

constexpr int max_side = 4096;

// The outcome of importing the file at `path` through the worker, as the Owner Center gets it.
QrImportOutcome import_through_worker(std::optional<std::filesystem::path> path) {
    auto poll = start_qr_import(std::move(path), max_side).receive_blocking();
    if (poll.status != OneShotStatus::message) return std::unexpected(std::string("no outcome"));
    return std::move(*poll.message);
}

TEST(QrImport, files_of_each_kind_give_their_data_text_or_message) {
    const testing::TempDir dir;
    const std::string png = testing::png_picture(21, 21);
    const std::string jpeg = testing::jpeg_picture(16, 16);
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;  // the message, or the data text's start for an accepted file
    };
    const Case cases[] = {
        {"code.png", png, "data:image/png;base64,"},
        {"code.jpeg", jpeg, "data:image/jpeg;base64,"},
        {"named-wrongly.jpg", png, "data:image/png;base64,"},  // the type comes from the bytes
        {"photo.png", jpeg, "data:image/jpeg;base64,"},
        {"code.gif", testing::gif_picture(), "QR image must be a PNG or JPEG."},
        {"code.bmp", testing::bmp_picture(4, 4), "QR image must be a PNG or JPEG."},
        {"code.webp", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "QR image must be a PNG or JPEG."},
        {"notes.png", "this is not a picture\n", "QR image is not a valid PNG or JPEG."},
        {"empty.png", "", "QR image is not a valid PNG or JPEG."},
        {"cut.png", png.substr(0, png.size() / 2), "Unable to decode QR image: "},
        {"header-only.png", testing::png_header_only(21, 21), "Unable to decode QR image: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QrImportOutcome outcome = import_through_worker(dir.write(c.name, c.bytes));
        const std::string& text = outcome ? *outcome : outcome.error();
        if (c.expected.starts_with("data:")) {
            ASSERT_TRUE(outcome.has_value()) << outcome.error();
            ASSERT_TRUE(text.starts_with(c.expected)) << text;
            // The file's bytes unchanged, in canonical Base64.
            EXPECT_EQ(decode_base64(std::string_view(text).substr(c.expected.size())).value(), c.bytes);
        } else if (c.expected.ends_with(": ")) {
            ASSERT_FALSE(outcome.has_value());
            EXPECT_TRUE(text.starts_with(c.expected)) << text;
            EXPECT_GT(text.size(), c.expected.size()) << "the decoder's message follows";
        } else {
            EXPECT_EQ(outcome, QrImportOutcome(std::unexpected(c.expected)));
        }
    }
}

TEST(QrImport, every_picture_format_the_board_knows_but_png_and_jpeg_is_a_picture_of_the_wrong_kind) {
    // Each signature of the format table with a header's worth of zero bytes after it: the offered
    // formats go on to the decoder, which finds nothing to decode; every other one is of the wrong kind.
    for (const PictureFormatRow& row : picture_formats) {
        for (const PictureSignature& signature : row.signatures) {
            if (signature.unused()) continue;
            SCOPED_TRACE(row.name);
            const QrImportOutcome outcome = check_qr_image(testing::signature_file(signature, 16), max_side);
            ASSERT_FALSE(outcome.has_value());
            if (row.offered())
                EXPECT_TRUE(outcome.error().starts_with("Unable to decode QR image: ")) << outcome.error();
            else
                EXPECT_EQ(outcome.error(), "QR image must be a PNG or JPEG.");
        }
    }
}

TEST(QrImport, a_file_over_8_mib_is_refused_from_its_size_and_exactly_8_mib_is_checked) {
    const testing::TempDir dir;
    // Sparse files: the size is what counts, and a refused file is never read.
    const auto sized_file = [&](const char* name, std::uintmax_t size) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path).close();
        std::filesystem::resize_file(path, size);
        return path;
    };
    EXPECT_EQ(import_through_worker(sized_file("over.png", 8U * 1024U * 1024U + 1U)),
              QrImportOutcome(std::unexpected("QR image exceeds the 8 MB limit.")));
    // Exactly the limit passes the size check; zero bytes are no picture's signature.
    EXPECT_EQ(import_through_worker(sized_file("limit.png", 8U * 1024U * 1024U)),
              QrImportOutcome(std::unexpected("QR image is not a valid PNG or JPEG.")));
    // The same limit on bytes already in memory.
    EXPECT_EQ(check_qr_image(std::string(8U * 1024U * 1024U + 1U, '\0'), max_side),
              QrImportOutcome(std::unexpected("QR image exceeds the 8 MB limit.")));
}

TEST(QrImport, an_unreadable_path_names_the_path_and_the_system_error) {
    const testing::TempDir dir;
    const std::filesystem::path missing = dir / "deleted.png";
    EXPECT_EQ(import_through_worker(missing),
              QrImportOutcome(std::unexpected("Unable to read " + missing.string() + ": " + std::strerror(ENOENT))));
    std::filesystem::create_directory(dir / "folder.png");
    EXPECT_EQ(import_through_worker(dir / "folder.png"),
              QrImportOutcome(
                  std::unexpected("Unable to read " + (dir / "folder.png").string() + ": " + std::strerror(EISDIR))));
}

TEST(QrImport, a_cancelled_dialog_answers_at_once_without_a_worker) {
    auto receiver = start_qr_import(std::nullopt, max_side);
    auto poll = receiver.try_receive();  // already there: nothing ran in the background
    ASSERT_EQ(poll.status, OneShotStatus::message);
    EXPECT_EQ(*poll.message, QrImportOutcome(std::unexpected("QR image selection cancelled.")));
}

TEST(QrImport, a_picture_larger_than_the_gpu_takes_is_refused_by_the_decoder) {
    const auto outcome = check_qr_image(testing::png_picture(64, 8), 32);
    ASSERT_FALSE(outcome.has_value());
    EXPECT_TRUE(outcome.error().starts_with("Unable to decode QR image: ")) << outcome.error();
}

TEST(QrImport, a_picture_over_the_pixel_budget_is_refused_from_its_header_with_its_size) {
    // A valid PNG of 5000 x 5000 pixels in a few kilobytes: within the GPU's sides, over 4096 x 4096.
    EXPECT_EQ(check_qr_image(testing::black_png(5000, 5000), 16384),
              QrImportOutcome(std::unexpected(std::string(
                  "Unable to decode QR image: image of 5000 x 5000 pixels exceeds the limit of 16777216 pixels "
                  "(4096 x 4096)"))));
}

TEST(QrImport, the_waiting_message_names_the_account) {
    EXPECT_EQ(qr_import_waiting_message("Cash App"), "Waiting for Cash App QR image...");
}

}  // namespace
}  // namespace merovan
