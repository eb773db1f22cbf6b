/*
 * Checks which entries of a folder are listed as pictures, in what order, and what an unreadable
 * folder gives.
 */
#include "images/image_assets.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(ImageAssets, pictures_of_a_folder_in_byte_order) {
    testing::TempDir dir;
    // Letter case in the extension does not matter, but it does in the order: 'B' (0x42) sorts
    // before 'a' (0x61). The directory d.jpg and the dangling link are left out despite their
    // names.
    dir.write("assets/logos/B.png", "x");
    dir.write("assets/logos/a.PNG", "x");
    dir.write("assets/logos/c.gif", "x");
    dir.write("assets/logos/e.JpEg", "x");
    dir.write("assets/logos/noext", "x");
    std::filesystem::create_directories(dir / "assets/logos/d.jpg");
    std::filesystem::create_symlink(dir / "assets/logos/B.png", dir / "assets/logos/link.jpg");
    std::filesystem::create_symlink(dir / "gone.png", dir / "assets/logos/broken.png");

    const auto folder = dir / "assets/logos";
    EXPECT_EQ(list_image_assets(folder),
              (std::vector<std::string>{(folder / "B.png").string(), (folder / "a.PNG").string(),
                                        (folder / "e.JpEg").string(), (folder / "link.jpg").string()}));
}

TEST(ImageAssets, a_folder_that_cannot_be_read_gives_nothing) {
    testing::TempDir dir;
    EXPECT_TRUE(list_image_assets(dir / "missing").empty());
    // A plain file given as the folder also yields an empty list.
    EXPECT_TRUE(list_image_assets(dir.write("file.png", "x")).empty());
}

}  // namespace
}  // namespace merovan
