#pragma once
// Image sources: one configured text that holds a picture, names a web address or names a file.
// The text is trimmed and classified by its exact (case-sensitive) prefix:
//
//   "data:image/..."        embedded: everything after the first "," is strict Base64
//   "https://", "http://"   web address: one GET, no headers of the board's own, redirects followed,
//                           at most 8 MiB of body (the client reads one byte more to tell)
//   anything else           file: absolute as it is; relative looked for as itself, beside the
//                           configuration file, under MEROVAN_RESOURCE_DIR, MEROVAN_CONFIG_DIR, in
//                           the working folder and beside the program (the first that exists wins,
//                           else the path itself); only regular files of at most 32 MiB are read
//
// The bytes are then decoded (images/color_image.hpp). Every failure is logged once as a WARN line
// (target merovan::app) and gives no picture:
//
//   embedded without ","   "failed decoding embedded image <slot>: invalid embedded image"
//   bad Base64             "failed decoding embedded image <slot>: <Base64 error>"
//   download failed        "failed downloading image <source>: <HTTP error>"
//   body above 8 MiB       "failed downloading image <source>: image exceeds the 8 MB limit"
//   file not read          "failed reading image <path>: <system error>"
//   not a picture          "failed decoding image <slot>: <decoder error>"
//   too large a picture    "failed decoding image <slot>: image of W x H pixels exceeds ..." (from its
//                          header, before decoding: images/color_image.hpp)
//   past the total budget  "failed decoding image <slot>: image of W x H pixels exceeds the budget ..."
//                          (images/picture_cache.hpp)
//
// Pictures are decoded through the request's PictureCache, no larger than the request's place
// shows them (its bound): a file, or the bytes of a "data:" text or a download, that some place
// already shows or another worker is loading is shared rather than decoded again, and every
// picture keeps within the cache's total budget, where the picture the place shows now does not
// count against its replacement.
//
// Loading blocks (network, files of other folders, decoding), so the board runs it on a worker
// (start_image_load) and takes the pixels from the one-shot reply between frames. A load whose
// reply nobody waits for any more (its receiver was dropped, or its stop token stopped otherwise)
// stops: a download within about a second, a decode before it starts. It gives no picture and logs
// only a DEBUG line: "image load for <slot> stopped: nobody wants it any more".

#include "common/one_shot.hpp"
#include "common/resource_path.hpp"
#include "images/color_image.hpp"
#include "images/picture_cache.hpp"
#include "net/http_client.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace merovan {

enum class ImageSourceKind : std::uint8_t { embedded, web, file };

/// A configured source, trimmed, and what kind of source it is.
struct ImageSource {
    ImageSourceKind kind = ImageSourceKind::file;
    std::string text;  // trimmed

    bool operator==(const ImageSource&) const = default;
};

/// The source a configured text names; nothing for an absent or blank text.
std::optional<ImageSource> classify_image_source(const std::optional<std::string>& configured);

inline constexpr std::size_t image_download_limit = 8 * 1024 * 1024;  // bytes of body
inline constexpr std::size_t image_file_limit = 32 * 1024 * 1024;     // bytes of a picture file

/// HTTP settings of picture downloads: the client's defaults with the body capped one byte above
/// the download limit.
HttpOptions image_http_options();

/// The place a picture is loaded for.
struct PicturePlace {
    PictureSize bound = unlimited_picture_bound;  // pixels: the largest the place shows a picture at
    std::optional<PictureSize> shared_bound;      // the largest place's bound (picture_cache.hpp)
    std::weak_ptr<const ColorImage> replaces;     // the picture the place shows now
    bool stretch = false;                         // the place stretches the picture over its bound
};

/// Everything one picture load needs, owned, so it can run on a worker.
struct ImageRequest {
    std::string slot;                   // "background", "logo", "payment_zelle", ...: names it in log lines
    std::optional<std::string> source;  // as configured
    ResourceSearchFolders folders;      // where relative file paths are looked for
    HttpOptions http = image_http_options();
    int max_texture_size = 4096;  // longest side in pixels the GPU takes
    // The board's shared pictures and their budget; none: a cache of this load's own.
    std::shared_ptr<PictureCache> pictures;
    PicturePlace place;
    std::stop_token stop;  // stopped: the load ends early with no picture (start_image_load sets it)
};

/// The picture of a request, or nothing (absent or blank source, or a failure, logged as above).
std::optional<SharedPicture> load_image(const ImageRequest& request);

/// Runs load_image on a detached worker; the reply is the picture or nothing. Dropping the receiver
/// stops the load.
OneShotReceiver<std::optional<SharedPicture>> start_image_load(ImageRequest request);

}  // namespace merovan
