// Wrapping of any text: the rows of a text block, the justified panel text, the one-row and
// shrunk forms, right-to-left shaping and the ticker's measured pieces.
// Checks: the work is linear in the text (the bytes handed to the measurer stay within a fixed
// multiple of the bytes shown, whatever the words); every run lies inside the glyphs and the rows
// go down the block in order; from UTF-8 input every text out is UTF-8 and shaping keeps the line
// feeds and the number of characters; the pieces of a line cover it.
//
// The first byte chooses the width (4 to 1024 points, or none) and the alignment.

#include "common/utf8.hpp"
#include "fuzz_check.hpp"
#include "null_painter.hpp"
#include "text/bidi_text.hpp"
#include "text/line_pieces.hpp"
#include "text/panel_text.hpp"
#include "text/text_block.hpp"
#include "text/wrapped_text.hpp"

#include <algorithm>
#include <limits>

namespace {

// Bytes a step may hand the measurer for each byte of its text, and a few for the fixed texts
// (the blank, the ellipsis) it measures.
constexpr std::size_t bytes_per_byte = 16;
constexpr std::size_t fixed_bytes = 64;

std::size_t bound(std::size_t shown) { return bytes_per_byte * shown + fixed_bytes; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view text = fuzz::input_text(data + 1, size - 1);
    const float width = (choice & 0x7F) == 0x7F ? std::numeric_limits<float>::infinity()
                                                : 4.0F + static_cast<float>(choice & 0x7F) * 8.0F;
    const HorizontalAlign align = choice & 0x80 ? HorizontalAlign::start : HorizontalAlign::left;
    const TextStyle style{FontFamily::proportional, 16.0F, opaque(255, 255, 255)};
    const std::size_t shown = std::min(text.size(), panel_text_limit + panel_text_ellipsis.size());
    const bool utf8 = is_valid_utf8(text);
    testing::NullPainter painter;

    const TextBlock block = layout_text_block(painter, text, style, width, align);
    FUZZ_CHECK(painter.measured_bytes <= 2 * bound(shown));  // twice without a width: aligned to the widest row
    float y = 0.0F;
    for (const TextRow& row : block.rows) {
        FUZZ_CHECK(row.y == y);
        y += row.height;
        FUZZ_CHECK(static_cast<std::size_t>(row.first_run) + row.run_count <= block.runs.size());
    }
    for (const TextRun& run : block.runs)
        FUZZ_CHECK(static_cast<std::size_t>(run.begin) + run.length <= block.glyphs.size());
    if (utf8) FUZZ_CHECK(is_valid_utf8(block.glyphs));

    painter.measured_bytes = 0;
    const std::string wrapped = wrap_panel_text(painter, width, text, 16.0F);
    FUZZ_CHECK(painter.measured_bytes <= bound(shown));
    if (utf8) FUZZ_CHECK(is_valid_utf8(wrapped));

    painter.measured_bytes = 0;
    (void)layout_shrunk_text(painter, text, style, width, align);
    FUZZ_CHECK(painter.measured_bytes <= bound(text.size()));

    painter.measured_bytes = 0;
    const LinePieces pieces = measure_line_pieces(painter, text, style.family, style.size);
    FUZZ_CHECK(painter.measured_bytes <= text.size());
    FUZZ_CHECK(pieces.lefts.size() == pieces.ends.size() + 1);
    FUZZ_CHECK(std::is_sorted(pieces.ends.begin(), pieces.ends.end()));
    FUZZ_CHECK((pieces.ends.empty() ? 0 : pieces.ends.back()) == text.substr(0, text.find('\n')).size());

    if (utf8) {
        const std::string shaped = shape_bidi_text(text);
        FUZZ_CHECK(is_valid_utf8(shaped));
        FUZZ_CHECK(count_code_points(shaped) == count_code_points(text));
        FUZZ_CHECK(std::count(shaped.begin(), shaped.end(), '\n') == std::count(text.begin(), text.end(), '\n'));
    }
    return 0;
}
