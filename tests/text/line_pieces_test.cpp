// A long line measured once in pieces: the pieces cover the line on character boundaries, keep a
// Hebrew mark with the letter after it, add up to the line's width, and a frame paints only the
// pieces over the clip.

#include "text/line_pieces.hpp"

#include "common/utf8.hpp"
#include "null_painter.hpp"
#include "render/recording_painter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace merovan {
namespace {

const TextStyle style{FontFamily::proportional, 10.0F, opaque(255, 255, 255)};

bool ends_after_mark(std::string_view line, std::size_t end) {
    const auto before = decode_utf8_before(line, end);
    return before && before->code_point >= 0x0591 && before->code_point <= 0x05C7;
}

TEST(LinePieces, pieces_cover_the_line_on_character_boundaries_and_keep_marks_with_their_letters) {
    std::string marked;  // a mark just before byte 256, then letters with points throughout
    marked += std::string(252, 'a') + "\u05E9\u05BC";
    while (marked.size() < 4000) marked += "\u05B8\u05E9 ";
    const std::string marks_alone = std::string(10, 'a') + [] {
        std::string marks;
        for (int i = 0; i < 300; ++i) marks += "\u05B0";
        return marks;
    }() + "\u05D0" + std::string(600, 'b');
    const std::pair<const char*, std::string> cases[] = {
        {"Latin", std::string(5000, 'x')},
        {"Hebrew with points", marked},
        {"a run of marks longer than a piece", marks_alone},
        {"shorter than a piece", "Sunny"},
        {"empty", ""},
    };
    RecordingPainter measurer;
    for (const auto& [name, line] : cases) {
        SCOPED_TRACE(name);
        const LinePieces pieces = measure_line_pieces(measurer, line, style.family, style.size);
        ASSERT_EQ(pieces.lefts.size(), pieces.ends.size() + 1);
        EXPECT_EQ(pieces.ends.empty() ? 0U : pieces.ends.back(), line.size());
        std::size_t begin = 0;
        for (std::size_t i = 0; i < pieces.ends.size(); ++i) {
            const std::string_view piece = std::string_view(line).substr(begin, pieces.ends[i] - begin);
            EXPECT_TRUE(is_valid_utf8(piece)) << i;
            EXPECT_FALSE(piece.empty()) << i;
            EXPECT_TRUE(pieces.ends[i] == line.size() || !ends_after_mark(line, pieces.ends[i])) << i;
            EXPECT_FLOAT_EQ(pieces.lefts[i + 1] - pieces.lefts[i],
                            measurer.measure_text(piece, style.family, style.size).x);
            begin = pieces.ends[i];
        }
        EXPECT_NEAR(pieces.width(), measurer.measure_text(line, style.family, style.size).x, 0.01F);
    }
    // The first piece of the marked line ends before its mark, at 254 bytes.
    EXPECT_EQ(measure_line_pieces(measurer, marked, style.family, style.size).ends.front(), 254U);
}

TEST(LinePieces, a_frame_paints_only_the_pieces_over_the_clip_and_in_their_place) {
    const std::string line(1 << 20, 'x');  // 5 points a character: 5 242 880 points long
    testing::NullPainter counting;
    const LinePieces pieces = measure_line_pieces(counting, line, style.family, style.size);
    EXPECT_EQ(counting.measured_bytes, line.size());  // measured once, each byte once

    // The line scrolled far to the left: the clip (1280 wide) sees a window in its middle.
    RecordingPainter painter({{0.0F, 0.0F}, {1280.0F, 30.0F}});
    const float left = -2'000'000.0F;
    draw_line_pieces(painter, pieces, line, {left, 10.0F}, style);
    const auto texts = painter.texts();
    ASSERT_FALSE(texts.empty());
    std::size_t painted = 0;
    for (const TextOp& text : texts) {
        painted += text.text.size();
        EXPECT_LT(text.top_left.x, 1280.0F + style.size);
        EXPECT_GT(text.bounds.max.x, -style.size);
        // Each piece sits where its bytes sit in the whole line.
        EXPECT_FLOAT_EQ(std::fmod(text.top_left.x - left, 5.0F), 0.0F);
    }
    EXPECT_LE(painted, 1280U / 5U + 3U * 256U);
    for (std::size_t i = 1; i < texts.size(); ++i)
        EXPECT_FLOAT_EQ(texts[i].top_left.x, texts[i - 1].bounds.max.x);  // no gap, no overlap

    painter.clear();
    draw_line_pieces(painter, pieces, line, {2000.0F, 10.0F}, style);  // not yet in view
    EXPECT_TRUE(painter.texts().empty());
}

}  // namespace
}  // namespace merovan
