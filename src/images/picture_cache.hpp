#pragma once
// Decoded pictures, shared between the board's picture places, and the bounds all of them keep.
//
// Sharing. The board has seven picture places (background, logo, a QR picture per payment method),
// and each shows its picture no larger than its bound (images/picture_fit.hpp). A picture comes
// from a source: a file (its path once resolved, links followed, with the same modification time
// and size) or bytes (of a "data:" text or a download: the same bytes, compared in full whenever
// their digests agree, so two different pictures are never taken for one). A place that asks for a
// source at its bound gets, in this order:
//
//   1. the picture of that source a place holds that this bound would give too (made for the same
//      bound, bytes also within the same limits; or for a bound whose change does not change it;
//      or decoded whole, not shrunk, and within this bound); a shrunk picture made to be stretched
//      over its bound (the background's) serves only places that stretch too, and the other way
//      round, while a picture not shrunk serves both;
//   2. when another worker is loading the same source: all of this again once that load has ended
//      (the picture it made is kept until every worker that waited for it has looked);
//   3. one held that is larger than this bound allows: shrunk to it, with no read and no decode;
//   4. with a shared bound (the largest place's): the picture had for that bound by 1 to 5, then 3;
//   5. otherwise the source is read (a file) and decoded for this bound.
//
// So a file or bytes named in several places, or again by the next configuration apply, is read and
// decoded once while a place holds it, and a place that shows it smaller takes a shrunk copy.
//
// Budget. Every picture the cache makes holds width x height pixels of one budget, from before it
// is made (the largest size its header allows at the bound) until its last holder drops it. A
// place holds its picture for as long as it shows it (ui/board_textures.hpp), so the budget bounds
// the pictures on the board and those on their way. A picture that would take more than is left is
// refused before it is decoded, as one past the per-picture limits is (images/color_image.hpp):
//
//   "image of W x H pixels exceeds the budget of N pixels for all pictures: M pixels are left"
//
// The picture a place shows now does not count against its replacement: a place keeps its old
// picture until the new one is ready, and needs room for only one of them. The old one is left out
// while it is held by that place alone, from when its replacement would not fit otherwise; it counts
// again if the replacement is dropped before the old one.
//
// Working memory. Decoding holds memory on top of the picture it gives (picture_decode_cost): a PNG
// of 4096 x 4096 shown smaller is decoded whole, 64 MiB, before it is shrunk. Decodes take turns for
// it: together they hold at most `working_limit_pixels` at a time (one largest picture: 64 MiB), and
// one that needs more runs alone. A worker waits for its turn on its own thread.
//
// Every wait (for a turn, for another worker's load) ends when the load's stop token is stopped
// (nobody wants the picture any more): the load then fails as stopped, and decodes nothing.
//
//   call                      thread       blocks
//   share_file, share_bytes   any worker   reading, decoding; while another worker loads the same
//                                          source; for a turn
//   decode                    any worker   decoding; for a turn
//   dropping the last holder of a picture returns its pixels, from any thread, at once
//
// A cache and the pictures it gave out may be dropped in any order. Every picture decoded is
// logged as a DEBUG line (target merovan::images) naming its place, its size and the size decoded,
// and every one shrunk from a held picture likewise.

#include "images/color_image.hpp"
#include "images/picture_fit.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace merovan {
namespace detail {
struct PictureCacheState;
}  // namespace detail

/// Decoded pixels, read-only, shared by every place that shows them.
using SharedPicture = std::shared_ptr<const ColorImage>;

/// What all decoded pictures may hold together when nobody sets it: four of the largest picture,
/// 256 MiB of RGBA. The board sets its own from the places' bounds (ui/board_textures.hpp).
inline constexpr std::int64_t picture_budget_pixels = 4 * picture_pixel_limit;

/// Working memory decodes hold together at most: one largest picture, 64 MiB of RGBA.
inline constexpr std::int64_t working_limit_pixels = picture_pixel_limit;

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

/// What one place asks of a picture.
struct PictureWant {
    std::string_view place;  // "background", "logo", "payment_zelle", ...: names it in DEBUG lines
    PictureLimits limits;
    PictureSize bound = unlimited_picture_bound;  // pixels: the largest the place shows it at
    // The bound of the largest place any picture may be shown in: a picture not held for this
    // place is had for that bound first, so it is decoded once however many places of different
    // bounds name it, and this place takes a shrunk copy. None: decoded for this place's bound.
    std::optional<PictureSize> shared_bound;
    std::weak_ptr<const ColorImage> replaces;  // the picture the place shows now
    std::stop_token stop;                         // stopped: nobody wants the picture any more
    // The place stretches the picture over its whole bound (the background): it is made at
    // stretch_picture_size, not at its own shape, and shared only with places that stretch too.
    bool stretch = false;
};

/// Why a place got no picture.
struct PictureFailure {
    enum class Kind : std::uint8_t {
        read,     // the file could not be read: `message` is the system's error
        decode,   // the decoder's, the per-picture limits' or the budget's message
        stopped,  // nobody wanted it any more
    };
    Kind kind = Kind::decode;
    std::string message;
};

/// Picture bytes as the cache keeps them, to compare them with the bytes of later requests.
using PictureBytes = std::shared_ptr<const std::string>;

class PictureCache {
public:
    /// The digest under which bytes are looked up (a match is then compared in full). None:
    /// std::hash. Tests give one that collides.
    using Digest = std::function<std::uint64_t(std::string_view)>;

    explicit PictureCache(std::int64_t budget_pixels = picture_budget_pixels, Digest digest = {});
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// Sets the budget of all pictures. Pictures already held stay; new ones must fit what is left.
    void set_budget(std::int64_t budget_pixels);

    /// The picture of the file `key` names, for `want` (the order above); `read` gives the file's
    /// bytes, or the system's error.
    std::expected<SharedPicture, PictureFailure> share_file(
        const PictureFileKey& key, const PictureWant& want,
        const std::function<std::expected<std::string, std::string>()>& read);

    /// The picture of `bytes` (a "data:" text's or a download's), for `want` (the order above).
    std::expected<SharedPicture, PictureFailure> share_bytes(PictureBytes bytes, const PictureWant& want);

    /// The pixels of a PNG, JPEG or BMP picture for `want`, decoded anew (not shared), within the
    /// budget and the turns, or why not (the messages of images/color_image.hpp and the budget's).
    std::expected<SharedPicture, std::string> decode(std::string_view bytes, const PictureWant& want);

    /// The same, unbounded, within `limits`.
    std::expected<SharedPicture, std::string> decode(std::string_view bytes, const PictureLimits& limits);

    /// Pixels held by pictures the cache made, and by those being made, less those left out for
    /// their replacements.
    std::int64_t pixels_in_use() const;

private:
    // Held weakly by every picture given out, which returns its pixels to it.
    std::shared_ptr<detail::PictureCacheState> state_;
};

}  // namespace merovan
