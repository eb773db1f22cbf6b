#pragma once
// Every picture format the board knows, one row each. A file's format comes from its first bytes
// alone, never from its name: the first row with a matching signature is the file's format, and the
// decoded formats come first.
//
//   column       what it drives
//   decoded      the decoder and header reader of the format (the two switches on PictureFormat:
//                images/picture_header.cpp, images/color_image.cpp); none: the format is recognised
//                only so that a refusal can tell "a picture of the wrong kind" from "not a picture"
//                (the QR import's two messages, donations/qr_import.hpp)
//   name         the unsupported-format message, which lists the decoded formats
//   signatures   format detection
//   extensions   the formats offered to the owner: the asset pickers (images/image_assets.hpp) and
//                the file dialogs list these extensions; the QR import takes only these formats
//   media_type   the "data:" text the QR import stores for an offered format
//
// BMP is decoded wherever a source names one but not offered: the owner is asked for PNG or JPEG.
// A new decoded format is a row here and a value of PictureFormat; the compiler then points at the
// two switches that need its header reader and its decoder.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// The formats the board decodes.
enum class PictureFormat : std::uint8_t { png, jpeg, bmp };

/// One way the files of a format begin: `lead` at the very start and, for a container format (RIFF,
/// ISO media files), its type `tag` at `tag_offset`. An entry with neither is unused.
struct PictureSignature {
    std::string_view lead;
    std::size_t tag_offset = 0;  // bytes from the file's start
    std::string_view tag = {};

    constexpr bool unused() const { return lead.empty() && tag.empty(); }

    /// True when `bytes` begin this way.
    constexpr bool matches(std::string_view bytes) const {
        if (unused() || !bytes.starts_with(lead)) return false;
        return tag.empty() || (bytes.size() >= tag_offset + tag.size() && bytes.substr(tag_offset, tag.size()) == tag);
    }
};

/// One picture format (see the columns above). Unused array entries are empty.
struct PictureFormatRow {
    std::optional<PictureFormat> decoded;
    std::string_view name;                       // as messages name it: "PNG"
    std::array<PictureSignature, 5> signatures;  // any one of them marks the format
    std::array<std::string_view, 2> extensions;  // lower case, without the dot; none: not offered
    std::string_view media_type = {};            // "image/png"; given exactly for the offered formats

    constexpr bool offered() const { return !extensions[0].empty(); }

    constexpr bool matches(std::string_view bytes) const {
        return std::ranges::any_of(signatures, [bytes](const PictureSignature& s) { return s.matches(bytes); });
    }
};

/// The picture formats, the decoded ones first.
inline constexpr std::array picture_formats = [] {
    using namespace std::string_view_literals;  // the signatures hold NUL bytes
    using enum PictureFormat;
    constexpr std::nullopt_t refused = std::nullopt;
    return std::array{
        PictureFormatRow{png, "PNG", {{{"\x89PNG\r\n\x1A\n"sv}}}, {"png"}, "image/png"},
        PictureFormatRow{jpeg, "JPEG", {{{"\xFF\xD8\xFF"sv}}}, {"jpg", "jpeg"}, "image/jpeg"},
        PictureFormatRow{bmp, "BMP", {{{"BM"sv}}}, {}},
        // Recognised only: the usual formats of cameras, phones, browsers and editors.
        PictureFormatRow{refused, "GIF", {{{"GIF87a"sv}, {"GIF89a"sv}}}, {}},
        PictureFormatRow{refused, "TIFF", {{{"II*\0"sv}, {"MM\0*"sv}}}, {}},
        PictureFormatRow{refused, "ICO", {{{"\0\0\1\0"sv}, {"\0\0\2\0"sv}}}, {}},  // icons and cursors
        PictureFormatRow{refused, "PSD", {{{"8BPS"sv}}}, {}},                      // Photoshop
        PictureFormatRow{refused, "Radiance HDR", {{{"#?RADIANCE"sv}, {"#?RGBE"sv}}}, {}},
        PictureFormatRow{refused, "Softimage PIC", {{{"\x53\x80\xF6\x34"sv}}}, {}},
        PictureFormatRow{refused, "PNM", {{{"P5\n"sv}, {"P6\n"sv}, {"P5 "sv}, {"P6 "sv}}}, {}},
        PictureFormatRow{refused, "JPEG XL", {{{"\xFF\x0A"sv}, {"\0\0\0\x0CJXL \r\n\x87\n"sv}}}, {}},
        PictureFormatRow{refused, "QOI", {{{"qoif"sv}}}, {}},
        PictureFormatRow{refused, "WebP", {{{"RIFF"sv, 8, "WEBP"sv}}}, {}},
        PictureFormatRow{refused, "AVIF", {{{""sv, 4, "ftypavif"sv}, {""sv, 4, "ftypavis"sv}}}, {}},
        PictureFormatRow{
            refused, "HEIF", {{{""sv, 4, "ftypheic"sv}, {""sv, 4, "ftypheix"sv}, {""sv, 4, "ftypmif1"sv}}}, {}},
    };
}();

/// The row of the format whose signature `bytes` begin with; none for any other bytes.
constexpr const PictureFormatRow* recognised_picture(std::string_view bytes) {
    const auto row =
        std::ranges::find_if(picture_formats, [bytes](const PictureFormatRow& r) { return r.matches(bytes); });
    return row == picture_formats.end() ? nullptr : &*row;
}

/// The decoded format whose signature `bytes` begin with; nothing for any other bytes, a recognised
/// format that is not decoded included.
constexpr std::optional<PictureFormat> picture_format(std::string_view bytes) {
    const PictureFormatRow* row = recognised_picture(bytes);
    return row == nullptr ? std::nullopt : row->decoded;
}

namespace detail {
// The loops below take the table's entries by reference: g++ 12 refuses to copy an element of a
// constant table in a constant expression ("modification of ... is not a constant expression").
constexpr std::size_t offered_extension_count() {
    std::size_t count = 0;
    for (const PictureFormatRow& row : picture_formats)
        for (const std::string_view& extension : row.extensions)
            if (!extension.empty()) ++count;
    return count;
}
}  // namespace detail

/// The extensions of the offered formats in table order ("png", "jpg", "jpeg"): the one list the
/// asset pickers and the file dialogs use.
inline constexpr std::array offered_picture_extensions = [] {
    std::array<std::string_view, detail::offered_extension_count()> out{};
    std::size_t at = 0;
    for (const PictureFormatRow& row : picture_formats)
        for (const std::string_view& extension : row.extensions)
            if (!extension.empty()) out[at++] = extension;
    return out;
}();

/// "unsupported image format (PNG, JPEG or BMP expected)", naming the decoded formats: what every
/// reader of pictures says of bytes that are none of them.
std::string unsupported_picture_message();

}  // namespace merovan
