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

// The path a file source is read from (the search order in the header).
std::filesystem::path file_to_read(const ImageRequest& request, const std::string& text) {
    const std::vector<std::filesystem::path> candidates = resource_candidates(request.folders, text);
    for (const auto& candidate : candidates) {
        std::error_code error;
        const auto status = std::filesystem::status(candidate, error);
        if (!error && status.type() != std::filesystem::file_type::not_found) return candidate;
    }
    return std::filesystem::path(text);
}

// The bytes of an embedded or downloaded picture, or nothing once the failure was logged.
std::optional<std::string> image_bytes(const ImageRequest& request, const ImageSource& source) {
    switch (source.kind) {
        case ImageSourceKind::embedded: {
            const auto comma = source.text.find(',');
            std::expected<std::string, std::string> bytes = std::unexpected(std::string("invalid embedded image"));
            if (comma != std::string::npos) bytes = decode_base64(std::string_view(source.text).substr(comma + 1));
            if (!bytes) {
                log::warn(log_target, "failed decoding embedded image " + request.slot + ": " + bytes.error());
                return std::nullopt;
            }
            return std::move(*bytes);
        }
        case ImageSourceKind::web: {
            HttpClient client(request.http);
            auto reply = client.get(source.text);
            if (!reply) {
                log::warn(log_target, "failed downloading image " + source.text + ": " + reply.error().message());
                return std::nullopt;
            }
            if (reply->body.size() > image_download_limit) {
                log::warn(log_target, "failed downloading image " + source.text + ": image exceeds the 8 MB limit");
                return std::nullopt;
            }
            return std::move(reply->body);
        }
        case ImageSourceKind::file: break;  // load_file
    }
    return std::nullopt;
}

// The picture of `bytes`, or nothing once the failure was logged. A file's bytes are decoded anew
// (the file is what is shared); those of a "data:" text or a download are shared by themselves.
std::optional<SharedPicture> decode(const ImageRequest& request, PictureCache& pictures, std::string_view bytes,
                                    ImageSourceKind kind) {
    const PictureLimits limits{request.max_texture_size, picture_pixel_limit};
    auto picture = kind == ImageSourceKind::file ? pictures.decode(bytes, limits) : pictures.share_bytes(bytes, limits);
    if (!picture) {
        log::warn(log_target, "failed decoding image " + request.slot + ": " + picture.error());
        return std::nullopt;
    }
    return std::move(*picture);
}

// The picture of a file source, shared with every other place that shows the same file.
std::optional<SharedPicture> load_file(const ImageRequest& request, PictureCache& pictures, const ImageSource& source) {
    const std::filesystem::path path = file_to_read(request, source.text);
    const auto read_and_decode = [&]() -> std::optional<SharedPicture> {
        auto bytes = read_file_bytes(path, image_file_limit);
        if (!bytes) {
            log::warn(log_target, "failed reading image " + display_path(path) + ": " + bytes.error().message);
            return std::nullopt;
        }
        return decode(request, pictures, *bytes, ImageSourceKind::file);
    };
    // A path whose status cannot be read has no identity to share: reading it says why it fails.
    const auto key = picture_file_key(path);
    return key ? pictures.share_file(*key, read_and_decode) : read_and_decode();
}

}  // namespace

std::optional<ImageSource> classify_image_source(const std::optional<std::string>& configured) {
    if (!configured) return std::nullopt;
    const std::string_view text = trim(*configured);
    if (text.empty()) return std::nullopt;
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
    std::optional<PictureCache> own_pictures;
    PictureCache& pictures = request.pictures ? *request.pictures : own_pictures.emplace();
    if (source->kind == ImageSourceKind::file) return load_file(request, pictures, *source);
    const auto bytes = image_bytes(request, *source);
    if (!bytes) return std::nullopt;
    return decode(request, pictures, *bytes, source->kind);
}

OneShotReceiver<std::optional<SharedPicture>> start_image_load(ImageRequest request) {
    return start_one_shot_job<std::optional<SharedPicture>>(
        [request = std::move(request)](OneShotSender<std::optional<SharedPicture>> reply) mutable {
            std::move(reply).send(load_image(request));
        });
}

}  // namespace merovan
