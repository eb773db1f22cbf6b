/*
 * Checks that the file dialog for a QR image offers the same picture extensions, in the same
 * order, as the shared list of offered formats.
 */
#include "owner_center/qr_import_record.hpp"

#include "images/picture_format.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(QrImportRecord, the_dialog_is_named_qr_image_and_offers_the_formats_the_import_takes) {
    const FileFilter filter = qr_image_file_filter();
    EXPECT_EQ(filter.name, "QR image");
    EXPECT_EQ(filter.extensions,
              std::vector<std::string>(offered_picture_extensions.begin(), offered_picture_extensions.end()));
}

}  // namespace
}  // namespace merovan
