#pragma once
// Decoded pictures, shared between the board's picture places, and the one budget they all keep.
//
// The board has seven picture places (background, logo, a QR picture per payment method) and the
// owner may name one file in several. A picture file is decoded once and shared by every place
// that names it: the same file is the same path once resolved (links followed), with the same
// modification time and size. The bytes of a "data:" text or a download are shared alike: the
// same bytes are the same length and the same 64-bit digest. While one worker loads a file or
// bytes, another that wants the same waits for it instead of decoding it too. While any place
// still holds the picture, a file named again is neither read nor decoded again and bytes given
// again are not decoded again, so they cost no more of the budget: every configuration apply
// loads every picture again, and the pictures a board shows must still fit then.
//
// Every decoded picture (from a file, a download or a "data:" text) holds width x height pixels of
// one budget, `picture_budget_pixels`, from before its pixels are decoded (the size its header
// declares) until the last holder drops it. A place holds its picture for as long as it shows it
// (ui/board_textures.hpp), so the budget bounds the pictures on the board and those on their way.
// A picture that would take more than is left is refused before it is decoded, as one past the
// per-picture limits is (images/color_image.hpp):
//
//   "image of W x H pixels exceeds the budget of 67108864 pixels (4 x 4096 x 4096) for all
//    pictures: N pixels are left"
//
//   call           thread       blocks
//   share_file     any worker   while another worker loads the same file
//   share_bytes    any worker   decoding, or while another worker decodes the same bytes
//   decode         any worker   decoding
//   dropping the last holder of a picture returns its pixels, from any thread, at once
//
// A cache and the pictures it gave out may be dropped in any order.

#include "images/color_image.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {
namespace detail {
struct PictureCacheState;
}  // namespace detail

/// Decoded pixels, read-only, shared by every place that shows them.
using SharedPicture = std::shared_ptr<const ColorImage>;

/// What all decoded pictures may hold together: four of the largest picture, 256 MiB of RGBA.
inline constexpr std::int64_t picture_budget_pixels = 4 * picture_pixel_limit;

/// The identity of a picture file: its resolved path, modification time and size.
struct PictureFileKey {
    std::filesystem::path path;  // absolute, links resolved
    std::filesystem::file_time_type modified;
    std::uintmax_t bytes = 0;

    bool operator==(const PictureFileKey&) const = default;
};

/// The key of the file at `path`, or nothing when its status cannot be read or it has no size
/// (not a regular file).
std::optional<PictureFileKey> picture_file_key(const std::filesystem::path& path);

class PictureCache {
public:
    explicit PictureCache(std::int64_t budget_pixels = picture_budget_pixels);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// The picture of the file `key` names: the one a place still holds, else what `load` gives
    /// (then shared), else nothing. `load` reads and decodes the file (through decode) and logs its
    /// own failures; a failed load is not remembered, so the next request of the file loads again.
    std::optional<SharedPicture> share_file(const PictureFileKey& key,
                                            const std::function<std::optional<SharedPicture>()>& load);

    /// The picture of `bytes` decoded within `limits` that a place still holds, else decode's,
    /// then shared. For the bytes of a "data:" text or a download, which have no file to name them.
    std::expected<SharedPicture, std::string> share_bytes(std::string_view bytes, const PictureLimits& limits);

    /// The pixels of a PNG, JPEG or BMP picture within `limits` and what is left of the budget,
    /// or why not (the messages of images/color_image.hpp, and the budget's above).
    std::expected<SharedPicture, std::string> decode(std::string_view bytes, const PictureLimits& limits);

    /// Pixels held by decoded pictures and by decodes under way.
    std::int64_t pixels_in_use() const;

private:
    // Held weakly by every picture given out, which returns its pixels to it.
    std::shared_ptr<detail::PictureCacheState> state_;
};

}  // namespace merovan
