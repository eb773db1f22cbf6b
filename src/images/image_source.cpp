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

// The picture's bytes, or nothing once the failure was logged.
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
        case ImageSourceKind::file: {
            const std::filesystem::path path = file_to_read(request, source.text);
            auto bytes = read_file_bytes(path, image_file_limit);
            if (!bytes) {
                log::warn(log_target, "failed reading image " + display_path(path) + ": " + bytes.error().message);
                return std::nullopt;
            }
            return std::move(*bytes);
        }
    }
    return std::nullopt;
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

std::optional<ColorImage> load_image(const ImageRequest& request) {
    const auto source = classify_image_source(request.source);
    if (!source) return std::nullopt;
    const auto bytes = image_bytes(request, *source);
    if (!bytes) return std::nullopt;
    auto image = decode_color_image(*bytes, request.max_texture_size);
    if (!image) {
        log::warn(log_target, "failed decoding image " + request.slot + ": " + image.error());
        return std::nullopt;
    }
    return std::move(*image);
}

OneShotReceiver<std::optional<ColorImage>> start_image_load(ImageRequest request) {
    return start_one_shot_job<std::optional<ColorImage>>(
        [request = std::move(request)](OneShotSender<std::optional<ColorImage>> reply) mutable {
            std::move(reply).send(load_image(request));
        });
}

}  // namespace merovan
