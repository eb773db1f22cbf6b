#pragma once
// What every cell of the board shows: the contents behind the hooks of BoardContents, with the
// state each kind of panel keeps between frames in a record of its own (its self-scrolling area,
// wrapped or HTML text and kept layouts), the top row's pieces and the time lists indexed by their
// enums.
//
// Every layout is kept with a digest of what it was made from (layout_key.hpp), so a frame whose
// texts, rectangles and theme did not change paints the kept layouts: nothing is shaped, wrapped,
// fitted or allocated again. The clock is laid out once a second on its own, in memory kept from
// the second before; the clock lines under it only when their texts change.
//
//   body                   shows
//   top card               headline, Hebrew date, civil date (top_row_contents.hpp)
//   Hayom Yom (Hebrew)     hayom_yom_he, 19 s (18 s in the accent look's top-row segment),
//                          self-scrolling, right-aligned
//   Hayom Yom (English)    hayom_yom_en, 18 s, wrapped and justified whatever letters it holds (a
//                          Hebrew word shaped within its row), self-scrolling, left-aligned
//   Jewish History         the day's HTML text; else the fallback text or the board language's message
//   Tehillim               up to 22 bytes on one line: 46 s in the middle; else 20 s, self-scrolling, right
//   Daily Study            the study table (study_rows.hpp)
//   Daily Thought, Laws    Hebrew: self-scrolling, right-aligned on a Hebrew board, left on an English one;
//                          with an ASCII letter and no Hebrew: wrapped, justified, left-aligned

#include "panels/board_contents.hpp"
#include "panels/layout_key.hpp"
#include "panels/study_rows.hpp"
#include "panels/ticker.hpp"
#include "panels/time_rows.hpp"
#include "panels/top_row_contents.hpp"
#include "text/auto_scroll.hpp"
#include "text/html_text.hpp"
#include "text/wrapped_text.hpp"

#include <array>
#include <vector>

namespace merovan {

/// The Jewish History body's message when the day has no text.
std::string_view no_jewish_history_text(DisplayLanguage language);

/// True when a Tehillim text is drawn large on one line: not empty, no line break, at most 22 bytes.
bool tehillim_drawn_large(std::string_view trimmed);

class BoardPanels : public BoardContents {
public:
    void draw_panel_body(Painter& painter, const BoardFrame& frame, PanelBody body, const Rect& area,
                         std::string_view text) override;
    void draw_time_rows(Painter& painter, const BoardFrame& frame, TimesList list, const Rect& area,
                        const ThemePalette& palette, std::span<const TimeRow> rows) override;
    void draw_top_row_piece(Painter& painter, const BoardFrame& frame, TopRowPiece piece, const Rect& area) override;
    void draw_names_box_text(Painter& painter, const BoardFrame& frame, NamesBoxSide side, const Rect& area,
                             std::string_view text) override;
    void draw_notice_text(Painter& painter, const BoardFrame& frame, const Rect& area) override;
    void draw_ticker(Painter& painter, const BoardFrame& frame, const Rect& bar) override;

    /// The ticker's state (for tests and the status page).
    const TickerState& ticker() const { return ticker_.state; }

    /// Which build of the board content the next frames draw (numbered from 1 by whoever builds
    /// it). While it stays the same the texts are the same, so the ticker does not read its text
    /// again; 0, the start, means unknown: the ticker reads its text every frame.
    void note_content_generation(std::uint64_t generation) { content_generation_ = generation; }

private:
    // A body text that is wrapped and justified by the board itself when it is English.
    struct BodyText {
        ScrollingText scroll;
        WrappedTextCache wrapped;
    };
    // A piece of the top row: its texts, and its clock (laid out every second) where it has one.
    struct TopRowPieceState {
        KeptLayout<TopRowPieceLayout> layout;
        KeptLayout<PlacedBlock> clock;
    };
    struct JewishHistoryState {
        BodyText body;  // the fallback text; its scroll is the HTML text's too
        HtmlTextCache html;
    };
    struct TehillimState {
        ScrollingText scroll;
        KeptLayout<PlacedBlock> large;
    };
    struct DailyStudyState {
        AutoScrollState scroll;
        KeptLayout<std::vector<PlacedStudyText>> rows;
    };

    void draw_body_text(Painter& painter, const BoardFrame& frame, const Rect& area, std::string_view text,
                        HorizontalAlign hebrew_align, BodyText& state);
    void draw_justified_text(Painter& painter, const BoardFrame& frame, const Rect& area, std::string_view trimmed,
                             BodyText& state);
    void draw_top_card(Painter& painter, const BoardFrame& frame, const Rect& area);
    void draw_tehillim(Painter& painter, const BoardFrame& frame, const Rect& area);
    void draw_jewish_history(Painter& painter, const BoardFrame& frame, const Rect& area);
    void draw_study(Painter& painter, const BoardFrame& frame, const Rect& area);

    // One record per kind of panel.
    KeptLayout<TopRowPieceLayout> top_card_;
    ScrollingText hayom_yom_he_;  // the bar look's body and the accent look's segment
    BodyText hayom_yom_en_;
    JewishHistoryState jewish_history_;
    TehillimState tehillim_;
    DailyStudyState daily_study_;
    BodyText daily_thought_;
    BodyText laws_and_customs_;
    std::array<KeptLayout<TimeRowsLayout>, times_list_count> time_lists_;    // by TimesList
    std::array<TopRowPieceState, top_row_piece_count> top_row_;              // by TopRowPiece
    std::array<ScrollingText, 2> names_;                                     // by NamesBoxSide
    KeptLayout<PlacedBlock> notice_;
    TickerView ticker_;
    std::uint64_t content_generation_ = 0;
    TextLayoutScratch clock_scratch_;  // the clocks are laid out in it every second
};

}  // namespace merovan
