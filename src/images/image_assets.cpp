/*
 * Lists the pictures directly inside one folder: walks its entries without descending into
 * subfolders, keeps the regular files with an offered extension and returns their paths sorted.
 */
#include "images/image_assets.hpp"

#include "common/utf8.hpp"
#include "images/picture_format.hpp"

#include <algorithm>
#include <system_error>

namespace merovan {
namespace {

bool is_picture_extension(const std::filesystem::path& name) {
    const std::string extension = name.extension().string();
    if (extension.empty() || !is_valid_utf8(extension)) return false;
    std::string lower;
    // Only A to Z are lowered, so the result does not depend on the locale: ".JPG" becomes "jpg".
    for (char c : extension.substr(1)) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return std::ranges::find(offered_picture_extensions, lower) != offered_picture_extensions.end();
}

}  // namespace

std::vector<std::string> list_image_assets(const std::filesystem::path& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return paths;
    for (auto it = entries; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        // Kept apart from the iterator's error, so one unreadable entry is skipped without ending
        // the walk.
        std::error_code entry_error;
        if (!it->is_regular_file(entry_error) || entry_error) continue;  // status follows links
        const std::filesystem::path& path = it->path();
        if (!is_picture_extension(path.filename())) continue;
        paths.push_back(encode_utf8(decode_utf8((folder / path.filename()).native())));
    }
    // Directory iteration has no defined order, so the list is sorted to keep it stable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace merovan
