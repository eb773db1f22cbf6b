#include "images/color_image.hpp"

#include <stb_image.h>

#include <climits>
#include <memory>

namespace merovan {
namespace {

bool starts_with_bytes(std::string_view bytes, std::string_view signature) {
    return bytes.substr(0, signature.size()) == signature;
}

bool is_supported_format(std::string_view bytes) {
    using namespace std::string_view_literals;
    return starts_with_bytes(bytes, "\x89PNG\r\n\x1A\n"sv) || starts_with_bytes(bytes, "\xFF\xD8\xFF"sv) ||
           starts_with_bytes(bytes, "BM"sv);
}

std::string decoder_error() {
    // stb_image leaves an empty reason for some pictures cut short (a PNG header and nothing more).
    const char* reason = stbi_failure_reason();
    return reason == nullptr || *reason == '\0' ? std::string("the image could not be decoded") : std::string(reason);
}

}  // namespace

std::expected<ColorImage, std::string> decode_color_image(std::string_view bytes, int max_side) {
    if (!is_supported_format(bytes))
        return std::unexpected(std::string("unsupported image format (PNG, JPEG or BMP expected)"));
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::unexpected(std::string("image data too large"));
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) return std::unexpected(decoder_error());
    if (width > max_side || height > max_side)
        return std::unexpected("image of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels exceeds the largest texture of " + std::to_string(max_side) + " pixels a side");

    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) return std::unexpected(decoder_error());
    ColorImage image;
    image.width = width;
    image.height = height;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
    image.rgba.assign(pixels.get(), pixels.get() + count);
    return image;
}

}  // namespace merovan
