#include "images/picture_format.hpp"

#include <vector>

namespace merovan {
namespace {

// What the columns promise of each other (picture_format.hpp).
constexpr bool rows_agree() {
    for (const PictureFormatRow& row : picture_formats) {
        if (row.name.empty() || row.signatures[0].unused()) return false;
        // An offered format is decoded and has its media type; no other format has one.
        if (row.offered() != !row.media_type.empty()) return false;
        if (row.offered() && !row.decoded) return false;
        for (const std::string_view& extension : row.extensions)
            if (std::ranges::any_of(extension, [](char c) { return c == '.' || (c >= 'A' && c <= 'Z'); })) return false;
    }
    return true;
}
static_assert(rows_agree());

// Each decoded format has one row, and the decoded rows come first: detection takes the first row
// that matches, and a decoded format must win over a refused one whose signature its files share.
constexpr bool decoded_rows_first_and_once() {
    bool refused_seen = false;
    for (std::size_t i = 0; i < picture_formats.size(); ++i) {
        const auto& decoded = picture_formats[i].decoded;
        if (!decoded) {
            refused_seen = true;
            continue;
        }
        if (refused_seen) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (picture_formats[j].decoded == decoded) return false;
    }
    return true;
}
static_assert(decoded_rows_first_and_once());

}  // namespace

std::string unsupported_picture_message() {
    std::vector<std::string_view> names;
    for (const PictureFormatRow& row : picture_formats)
        if (row.decoded) names.push_back(row.name);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return "unsupported image format (" + list + " expected)";
}

}  // namespace merovan
