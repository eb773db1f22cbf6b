/*
 * Holds the table `picture_formats` against the code that relies on it: signature recognition, the
 * decoder, the offered extensions and the asset listing. The first three tests walk the table row
 * by row, and the first two build a short file from every signature in use, so the expectations
 * come from the row itself instead of a second list. Rows with a decoded format are also tried
 * with a real picture encoded by the test support code. The last test writes files to a temporary
 * directory and compares the listing with the paths written.
 */
#include "images/picture_format.hpp"

#include "images/color_image.hpp"
#include "images/image_assets.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace merovan {
namespace {

using namespace std::string_literals;

// The first bytes of a file that begins the way `signature` says, a header's fields after it.
std::string file_beginning(const PictureSignature& signature) { return testing::signature_file(signature, 16); }

std::vector<std::string> used_signature_beginnings(const PictureFormatRow& row) {
    std::vector<std::string> out;
    // A row can hold unused signature entries; they are skipped so that no file is built from one.
    for (const PictureSignature& signature : row.signatures)
        if (!signature.unused()) out.push_back(file_beginning(signature));
    return out;
}

// A small picture the format's decoder reads.
std::string picture_of(PictureFormat format) {
    switch (format) {
        case PictureFormat::png: return testing::png_picture(3, 2);
        case PictureFormat::jpeg: return testing::jpeg_picture(3, 2);
        case PictureFormat::bmp: return testing::bmp_picture(3, 2);
    }
    // A decoded format without a case above ends here with an empty string, which cannot decode to
    // a picture 3 pixels wide, so the decoder test fails for that row.
    return {};
}

TEST(PictureFormatTable, each_signature_marks_its_own_row_and_nothing_when_cut_short) {
    for (const PictureFormatRow& row : picture_formats) {
        for (const PictureSignature& signature : row.signatures) {
            if (signature.unused()) continue;
            SCOPED_TRACE(std::string(row.name) + " " + testing::base64(file_beginning(signature)));
            EXPECT_EQ(recognised_picture(file_beginning(signature)), &row);
            EXPECT_EQ(picture_format(file_beginning(signature)), row.decoded);
            // With nothing after the signature, the last byte is the signature's own, so dropping
            // it must leave nothing that any row recognises.
            const std::string whole = testing::signature_file(signature, 0);
            EXPECT_EQ(recognised_picture(whole.substr(0, whole.size() - 1)), nullptr);
        }
    }
}

TEST(PictureFormatTable, the_decoders_take_exactly_the_decoded_rows) {
    // A decoded row's signature reaches that format's header reader, which finds the header cut
    // short; any other row's gets the one unsupported-format message, which names the decoded rows.
    const std::string unsupported = unsupported_picture_message();
    for (const PictureFormatRow& row : picture_formats) {
        for (const std::string& bytes : used_signature_beginnings(row)) {
            SCOPED_TRACE(std::string(row.name) + " " + testing::base64(bytes));
            const auto decoded = decode_color_image(bytes, 4096);
            // The checks below read error(), so the test stops here if a picture came back.
            ASSERT_FALSE(decoded.has_value());
            if (row.decoded)
                EXPECT_NE(decoded.error(), unsupported);
            else
                EXPECT_EQ(decoded.error(), unsupported);
            // The name is searched for as plain text, so the name of a row that is not decoded
            // must not occur anywhere in the message, not even inside another word.
            EXPECT_EQ(unsupported.find(row.name) != std::string::npos, row.decoded.has_value());
        }
        if (!row.decoded) continue;
        const std::string picture = picture_of(*row.decoded);
        EXPECT_EQ(recognised_picture(picture), &row);
        const auto decoded = decode_color_image(picture, 4096);
        ASSERT_TRUE(decoded.has_value()) << row.name << ": " << decoded.error();
        EXPECT_EQ(decoded->width, 3);
    }
}

TEST(PictureFormatTable, the_owner_is_offered_png_and_jpeg_under_their_three_extensions) {
    // The vectors compare element by element, so the order png, jpg, jpeg is checked as well as
    // the contents.
    EXPECT_EQ(std::vector<std::string_view>(offered_picture_extensions.begin(), offered_picture_extensions.end()),
              (std::vector<std::string_view>{"png", "jpg", "jpeg"}));
    for (const PictureFormatRow& row : picture_formats) {
        SCOPED_TRACE(row.name);
        // An empty `decoded` equals neither format, so rows without a decoder are expected not to
        // be offered; neither is BMP, although it is decoded.
        const bool png_or_jpeg = row.decoded == PictureFormat::png || row.decoded == PictureFormat::jpeg;
        EXPECT_EQ(row.offered(), png_or_jpeg);
    }
}

TEST(PictureFormatTable, the_asset_list_keeps_the_offered_extensions_in_any_case_and_no_other_picture) {
    testing::TempDir dir;
    std::vector<std::string> expected;
    for (const std::string_view extension : offered_picture_extensions) {
        std::string upper(extension);
        // This shift is right only for lower-case ASCII letters: 'p' (112) becomes 'P' (80), but a
        // digit would turn into a control character.
        for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
        // The two names differ in more than case, so on a file system that ignores case the second
        // file does not overwrite the first.
        for (const std::string& name : {"lower."s + std::string(extension), "upper."s + upper})
            expected.push_back(dir.write("assets/" + name, "x").string());
    }
    // Every file holds just "x", so the listing has to go by the extension and not by the
    // contents.
    dir.write("assets/decoded.bmp", "x");
    dir.write("assets/refused.webp", "x");
    // The listing is compared in order, so it must come back sorted as whole paths: lower.jpeg,
    // lower.jpg, lower.png, then the upper ones.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(list_image_assets(dir / "assets"), expected);
}

}  // namespace
}  // namespace merovan
