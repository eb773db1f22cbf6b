// JPEG through libjpeg-turbo's decompression interface.
//
// libjpeg reports a fatal error through a handler that must not return: ours long-jumps back to the
// step that called into the library. Each step (read_header, decode_rows) sets its own jump point
// and holds nothing with a destructor, so the jump skips no C++ cleanup; the session that outlives
// the steps is plain data, destroyed by decode_jpeg afterwards.
//
// On top of the pixel budget:
// - at most 500 scans: a progressive picture of thousands of tiny scans would cost a pass over the
//   whole picture for each;
// - at most 256 MiB of libjpeg's working memory (a progressive picture keeps every coefficient;
//   a picture within the budget needs at most about 130 MiB);
// - warnings (damaged data the library steps over, a picture cut short, whose rest it fills) are
//   tolerated, as picture viewers do, and never printed.
// CMYK and YCCK pictures are read as CMYK and turned into RGB as Adobe's programs store them
// (inverted: red = C x K / 255).
// The EXIF orientation of the first APP1 segment that holds EXIF data is applied as the rows are
// decoded (images/picture_orientation.hpp): the picture comes out upright, in one buffer.
//
// A picture to be shown smaller than it is stored is decoded by libjpeg-turbo at a fraction of its
// size, M/8 for the smallest M from 1 to 8 that still covers the size it is shown at (the IDCT
// then makes fewer pixels, and the work and memory shrink with them), and that is shrunk to the
// size shown (images/picture_fit.hpp). A 4032 x 3024 photo shown at 1429 x 1072 is decoded at 3/8,
// 1512 x 1134.

#include "images/picture_decoders.hpp"
#include "images/picture_fit.hpp"
#include "images/picture_orientation.hpp"

#include <csetjmp>
// clang-format off
#include <cstdio>  // before jpeglib.h, which uses FILE without declaring it
#include <jpeglib.h>
// clang-format on

namespace merovan::detail {
namespace {

constexpr int scan_limit = 500;
constexpr long working_memory_limit = 256L * 1024 * 1024;

// Everything one decompression keeps, as plain data (see above).
struct JpegSession {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

JpegSession& session_of(j_common_ptr info) { return *static_cast<JpegSession*>(info->client_data); }

[[noreturn]] void fail(j_common_ptr info) {
    JpegSession& session = session_of(info);
    info->err->format_message(info, session.message);
    std::longjmp(session.jump, 1);
}

void stay_quiet(j_common_ptr /*info*/, int /*level*/) {}
void print_nothing(j_common_ptr /*info*/) {}

void count_scans(j_common_ptr info) {
    if (info->is_decompressor == 0) return;
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= scan_limit) return;
    JpegSession& session = session_of(info);
    std::snprintf(session.message, sizeof session.message, "more than %d scans", scan_limit);
    std::longjmp(session.jump, 1);
}

// Creates the decompressor and reads the headers up to the first scan. False when libjpeg failed.
bool read_header(JpegSession& session, std::string_view bytes) {
    if (setjmp(session.jump) != 0) return false;
    jpeg_create_decompress(&session.info);
    session.info.progress = &session.progress;
    session.info.mem->max_memory_to_use = working_memory_limit;
    jpeg_mem_src(&session.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_save_markers(&session.info, JPEG_APP0 + 1, 0xFFFF);  // APP1: EXIF (and XMP), at most one segment each
    jpeg_read_header(&session.info, TRUE);
    return true;
}

// The orientation of the first APP1 segment that holds EXIF data; 1 without one.
PictureOrientation stored_orientation(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1) continue;
        const std::string_view data(reinterpret_cast<const char*>(marker->data), marker->data_length);
        if (data.starts_with(std::string_view("Exif\0\0", 6))) return exif_orientation(data);
    }
    return 1;
}

// Decodes every row of a picture stored at `stored` (its size at the chosen scale) into `picture`'s
// pixels (4 bytes a pixel), turned by `orientation`: a turned picture's rows go through `row`
// (stored.width x 4 bytes, made by the caller, which holds nothing with a destructor here). False
// when libjpeg failed or would give rows of another size.
bool decode_rows(JpegSession& session, PictureSize stored, PictureOrientation orientation, ColorImage& picture,
                 std::uint8_t* row_buffer) {
    if (setjmp(session.jump) != 0) return false;
    jpeg_start_decompress(&session.info);
    if (session.info.output_width != static_cast<JDIMENSION>(stored.width) ||
        session.info.output_height != static_cast<JDIMENSION>(stored.height) || session.info.output_components != 4) {
        std::snprintf(session.message, sizeof session.message, "the decoded size differs from the header's");
        return false;
    }
    const std::size_t row_bytes = static_cast<std::size_t>(stored.width) * 4U;
    std::uint8_t* const pixels = picture.rgba.data();
    while (session.info.output_scanline < session.info.output_height) {
        const JDIMENSION y = session.info.output_scanline;
        JSAMPROW row = orientation == 1 ? pixels + static_cast<std::size_t>(y) * row_bytes : row_buffer;
        if (jpeg_read_scanlines(&session.info, &row, 1) != 1) return false;
        if (orientation != 1) copy_stored_row(picture.rgba, stored, orientation, y, {row_buffer, row_bytes});
    }
    jpeg_finish_decompress(&session.info);
    return true;
}

void cmyk_to_rgba(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned k = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * k + 127U) / 255U);
        pixels[i + 3] = 255;
    }
}

// Ends the decompression whichever way decode_jpeg returns.
class SessionEnd {
public:
    explicit SessionEnd(JpegSession& session) : session_(session) {}
    ~SessionEnd() { jpeg_destroy_decompress(&session_.info); }
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    JpegSession& session_;
};

std::string failure(const JpegSession& session, std::string_view step) {
    const std::string reason(session.message);
    return "JPEG " + std::string(step) + " failed: " + (reason.empty() ? "unknown error" : reason);
}

}  // namespace

int jpeg_scale_eighths(PictureSize stored, PictureSize target) {
    for (int eighths = 1; eighths < 8; ++eighths)
        if (fits_within(target, jpeg_scaled_size(stored, eighths))) return eighths;
    return 8;
}

PictureSize jpeg_scaled_size(PictureSize stored, int eighths) {
    // As libjpeg computes it: each side times M/8, rounded up.
    return {(stored.width * eighths + 7) / 8, (stored.height * eighths + 7) / 8};
}

std::expected<ColorImage, std::string> decode_jpeg(std::string_view bytes, const PictureLimits& limits,
                                                   PictureSize bound) {
    JpegSession session{};
    session.info.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = fail;
    session.errors.emit_message = stay_quiet;
    session.errors.output_message = print_nothing;
    session.info.client_data = &session;
    session.progress.progress_monitor = count_scans;
    const SessionEnd end(session);

    if (!read_header(session, bytes)) return std::unexpected(failure(session, "header"));
    const PictureSize stored{session.info.image_width, session.info.image_height};
    if (auto fits = check_picture_size(stored, limits); !fits) return std::unexpected(std::move(fits.error()));
    const PictureOrientation orientation = stored_orientation(session.info);
    const PictureSize shown = oriented_size(stored, orientation);
    if (auto fits = check_picture_size(shown, limits); !fits) return std::unexpected(std::move(fits.error()));

    const PictureSize target = fit_picture_size(shown, bound);
    // The target as stored: a quarter turn swaps its sides back.
    const int eighths = jpeg_scale_eighths(stored, oriented_size(target, orientation));
    const PictureSize scaled = jpeg_scaled_size(stored, eighths);
    session.info.scale_num = static_cast<unsigned>(eighths);
    session.info.scale_denom = 8;

    const bool cmyk = session.info.jpeg_color_space == JCS_CMYK || session.info.jpeg_color_space == JCS_YCCK;
    session.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    ColorImage picture = blank_picture(oriented_size(scaled, orientation));
    std::vector<std::uint8_t> row(orientation == 1 ? 0 : static_cast<std::size_t>(scaled.width) * 4U);
    if (!decode_rows(session, scaled, orientation, picture, row.data()))
        return std::unexpected(failure(session, "decoding"));
    if (cmyk) cmyk_to_rgba(picture.rgba);
    if (picture.width == target.width && picture.height == target.height) return picture;
    return shrink_picture(picture, target);
}

}  // namespace merovan::detail
