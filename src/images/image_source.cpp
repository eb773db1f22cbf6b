/*
 * Loads one configured picture: classifies the text, gets its bytes and has the PictureCache share
 * or decode the result. File sources go through load_file, which hands the cache a key and a
 * reader; embedded and web sources get their bytes first in image_bytes and then go to
 * share_bytes. A failure is logged and becomes an empty optional, so a caller cannot tell it from
 * a blank source. start_image_load runs the same path on a worker, tied to the stop token of its
 * reply.
 */
#include "images/image_source.hpp"

#include "common/file_io.hpp"
#include "common/log.hpp"
#include "common/white_space.hpp"
#include "images/base64.hpp"

#include <expected>
#include <system_error>
#include <utility>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::app";

void log_stopped(const ImageRequest& request) {
    log::debug(log_target, "image load for " + request.slot + " stopped: nobody wants it any more");
}

// The path a file source is read from (the search order in the header).
std::filesystem::path file_to_read(const ImageRequest& request, const std::string& text) {
    const std::vector<std::filesystem::path> candidates = resource_candidates(request.folders, text);
    for (const auto& candidate : candidates) {
        std::error_code error;
        const auto status = std::filesystem::status(candidate, error);
        // A folder with the wanted name also counts as found and ends the search; whether the path
        // can be read is decided later, by read_file_bytes.
        if (!error && status.type() != std::filesystem::file_type::not_found) return candidate;
    }
    return std::filesystem::path(text);
}

// The bytes of an embedded or downloaded picture, or nothing once the failure was logged.
std::optional<std::string> image_bytes(const ImageRequest& request, const ImageSource& source) {
    switch (source.kind) {
        case ImageSourceKind::embedded: {
            const auto comma = source.text.find(',');
            // This error stands when the text has no comma; otherwise the Base64 result replaces
            // it.
            std::expected<std::string, std::string> bytes = std::unexpected(std::string("invalid embedded image"));
            if (comma != std::string::npos) bytes = decode_base64(std::string_view(source.text).substr(comma + 1));
            if (!bytes) {
                log::warn(log_target, "failed decoding embedded image " + request.slot + ": " + bytes.error());
                return std::nullopt;
            }
            return std::move(*bytes);
        }
        case ImageSourceKind::web: {
            HttpOptions http = request.http;
            http.stop = request.stop;
            HttpClient client(std::move(http));
            auto reply = client.get(source.text);
            if (!reply) {
                // After a stop request a failed download is an expected end, logged at debug level
                // rather than as a warning.
                if (request.stop.stop_requested())
                    log_stopped(request);
                else
                    log::warn(log_target, "failed downloading image " + source.text + ": " + reply.error().message());
                return std::nullopt;
            }
            // image_http_options caps the body one byte above this limit, which is how a body of
            // exactly 8388608 bytes passes and one of 8388609 is refused.
            if (reply->body.size() > image_download_limit) {
                log::warn(log_target, "failed downloading image " + source.text + ": image exceeds the 8 MB limit");
                return std::nullopt;
            }
            return std::move(reply->body);
        }
        // load_image sends file sources to load_file, so this case only keeps the switch complete.
        case ImageSourceKind::file: break;  // load_file
    }
    return std::nullopt;
}

// What the request asks of the cache.
PictureWant want_of(const ImageRequest& request) {
    PictureWant want;
    want.place = request.slot;
    // The side limit comes with the request, from the GPU, while the pixel budget is the same for
    // every request.
    want.limits = PictureLimits{request.max_texture_size, picture_pixel_limit};
    want.bound = request.place.bound;
    want.shared_bound = request.place.shared_bound;
    want.stretch = request.place.stretch;
    want.replaces = request.place.replaces;
    want.stop = request.stop;
    return want;
}

// The picture, or nothing once its failure was logged.
std::optional<SharedPicture> logged(const ImageRequest& request, const std::filesystem::path& path,
                                    std::expected<SharedPicture, PictureFailure> picture) {
    if (picture) return std::move(*picture);
    const PictureFailure& failure = picture.error();
    switch (failure.kind) {
        case PictureFailure::Kind::read:
            log::warn(log_target, "failed reading image " + display_path(path) + ": " + failure.message);
            break;
        case PictureFailure::Kind::decode:
            log::warn(log_target, "failed decoding image " + request.slot + ": " + failure.message);
            break;
        case PictureFailure::Kind::stopped: log_stopped(request); break;
    }
    return std::nullopt;
}

// The picture of a file source, shared with every other place that shows the same file.
std::optional<SharedPicture> load_file(const ImageRequest& request, PictureCache& pictures, const ImageSource& source) {
    const std::filesystem::path path = file_to_read(request, source.text);
    // Passed to share_file as a function, so the cache can decide whether the file has to be read.
    // The error is cut down to its message, the form PictureFailure carries.
    const auto read = [&]() -> std::expected<std::string, std::string> {
        auto bytes = read_file_bytes(path, image_file_limit);
        if (!bytes) return std::unexpected(std::move(bytes.error().message));
        return std::move(*bytes);
    };
    const PictureWant want = want_of(request);
    if (const auto key = picture_file_key(path)) return logged(request, path, pictures.share_file(*key, want, read));
    // A path whose status cannot be read has no identity to share: reading it says why it fails.
    return logged(request, path, [&]() -> std::expected<SharedPicture, PictureFailure> {
        auto bytes = read();
        if (!bytes) return std::unexpected(PictureFailure{PictureFailure::Kind::read, std::move(bytes.error())});
        auto picture = pictures.decode(*bytes, want);
        if (!picture) return std::unexpected(PictureFailure{PictureFailure::Kind::decode, std::move(picture.error())});
        return std::move(*picture);
    }());
}

}  // namespace

std::optional<ImageSource> classify_image_source(const std::optional<std::string>& configured) {
    if (!configured) return std::nullopt;
    const std::string_view text = trim(*configured);
    if (text.empty()) return std::nullopt;
    // File is the fallback: "DATA:image/png" matches no prefix, since letter case counts, and is
    // looked for as a file.
    ImageSourceKind kind = ImageSourceKind::file;
    if (text.starts_with("data:image/"))
        kind = ImageSourceKind::embedded;
    else if (text.starts_with("https://") || text.starts_with("http://"))
        kind = ImageSourceKind::web;
    return ImageSource{kind, std::string(text)};
}

HttpOptions image_http_options() {
    HttpOptions options;
    options.max_body_bytes = image_download_limit + 1;
    return options;
}

std::optional<SharedPicture> load_image(const ImageRequest& request) {
    const auto source = classify_image_source(request.source);
    if (!source) return std::nullopt;
    // Filled only when the request brings no cache; it is declared here so that the reference
    // below stays valid until the function returns.
    std::optional<PictureCache> own_pictures;
    PictureCache& pictures = request.pictures ? *request.pictures : own_pictures.emplace();
    if (source->kind == ImageSourceKind::file) return load_file(request, pictures, *source);
    auto bytes = image_bytes(request, *source);
    if (!bytes) return std::nullopt;
    // logged uses the path only for a read failure, and these bytes are already in memory, so an
    // empty path will do.
    return logged(request, {}, pictures.share_bytes(std::make_shared<const std::string>(std::move(*bytes)),
                                                    want_of(request)));
}

OneShotReceiver<std::optional<SharedPicture>> start_image_load(ImageRequest request) {
    return start_one_shot_job<std::optional<SharedPicture>>(
        [request = std::move(request)](OneShotSender<std::optional<SharedPicture>> reply) mutable {
            // Replaces whatever stop token the caller set. It must be in place before load_image
            // runs, which copies it into the HTTP options and into what it asks of the cache.
            request.stop = reply.stop_token();
            std::move(reply).send(load_image(request));
        });
}

}  // namespace merovan
