// A board whose every text is one word of megabytes (what a hostile day file, raw day page or
// reply can hold) draws its first frame with work bounded by what the panels show, and the frames
// after it measure nothing. The work is counted in bytes handed to the measurer and the painter,
// never timed.

#include "board_fixture.hpp"
#include "null_painter.hpp"
#include "panels/board_panels.hpp"
#include "panels/draw_board.hpp"
#include "text/panel_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace merovan {
namespace {

std::string repeated(std::string_view piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) text += piece;
    return text;
}

constexpr std::size_t mib = 1 << 20;

// Every text one word of `mib` x `scale` bytes (4 MiB, the cap of a day file, for most).
DisplayData day_of_words(std::size_t scale) {
    DisplayData data = testing::board_data();
    data.hayom_yom_en = std::string(scale, 'w');  // English: wrapped and justified by the board
    data.hayom_yom_he = repeated("\u05D0", 4 * scale);
    data.jewish_history = repeated("&#x5D0;", 4 * scale);  // a raw day page's references, left as text
    data.daily_thought = std::string(4 * scale, 'd');
    data.laws_and_customs = repeated("\u05D1", 4 * scale);
    data.show_daily_thought_panel = true;
    data.show_laws_and_customs_panel = true;
    data.tehillim = repeated("\u05D2", 4 * scale);
    data.daily_study = std::string(4 * scale, 's');
    data.mispalelim = {std::string(scale, 'n'), std::string(scale, 'm')};
    data.ticker_text = std::string(scale, 't');
    return data;
}

struct FrameWork {
    std::size_t first_measured = 0;   // bytes handed to the measurer by the first frame
    std::size_t steady_measured = 0;  // the same for each of the frames after it
    std::size_t steady_painted = 0;   // the most bytes painted by one of those
};

FrameWork frame_work(const DisplayData& data, ThemePreset theme) {
    const AppConfig config = testing::board_config(theme);
    testing::NullPainter painter;
    BoardPanels panels;
    panels.note_content_generation(1);
    BoardInputs inputs{{1920, 1080}};
    inputs.frame_seconds = 1.0F / 60;
    FrameWork work;
    draw_board(painter, data, config, inputs, panels);
    work.first_measured = painter.measured_bytes;
    for (int frame = 0; frame < 10; ++frame) {
        painter.measured_bytes = 0;
        painter.painted_bytes = 0;
        draw_board(painter, data, config, inputs, panels);
        work.steady_measured = std::max(work.steady_measured, painter.measured_bytes);
        work.steady_painted = std::max(work.steady_painted, painter.painted_bytes);
    }
    return work;
}

TEST(LongTexts, the_first_frame_of_a_board_of_megabyte_words_measures_what_its_panels_show) {
    const DisplayData long_words = day_of_words(mib);
    const DisplayData short_words = day_of_words(8);
    for (const ThemePreset theme : {ThemePreset::heritage, ThemePreset::steel_blue}) {
        SCOPED_TRACE(static_cast<int>(theme));
        const FrameWork work = frame_work(long_words, theme);
        // The ticker's line measured once, and each of the ten panels (the two names boxes among
        // them) a few times the 64 KiB it shows.
        EXPECT_LE(work.first_measured, long_words.ticker_text.size() + 10 * 16 * panel_text_limit);
        // The frames after it lay out nothing again: they measure what a board of short words
        // measures (its fixed titles), and paint what is in view.
        EXPECT_EQ(work.steady_measured, frame_work(short_words, theme).steady_measured);
        EXPECT_LE(work.steady_painted, 64U * 1024U);
    }
}

}  // namespace
}  // namespace merovan
