#pragma once
// What the board's cells show inside the frames that draw_board paints. draw_board lays the board
// out, paints every frame, card and title itself, and calls one of these hooks wherever a cell's
// content goes, with the rectangle it may fill. Every cell hook does nothing by default, so a board
// without contents shows its rows, frames and titles; the two overlays paint their boxes
// (overlay_boxes.hpp) by default.
//
//   hook                     called for
//   shaped                   every title and message that holds Hebrew, before it is measured
//                            (by default the board's right-to-left shaping, kept per text)
//   draw_panel_body          the body card of the titled text panels (top card, Hayom Yom, Jewish
//                            History, Tehillim, Daily Study, Daily Thought, Laws and Customs)
//   draw_time_rows           the Zmanim, Tefillos and Classes lists (bar-look panels, accent-look cards)
//   draw_top_row_piece       the emblem (bar look); the date, time and Hayom Yom segments (accent look)
//   draw_names_box_text      the text inside each Yahrzeits names box that is not blank
//   draw_notice_text         inside the notice bar's frame
//   draw_ticker              over the ticker bar (already filled)
//   draw_donation_body       the donation card's body, in whichever slot it stands
//   draw_live_stream_body    the live-stream card's body, in whichever slot it stands
//   draw_countdown           the latest-Shema countdown box, above everything (default: painted)
//   draw_test_badge          the test badge, above everything (default: painted)
//
// A hook paints only through the painter it is given, inside the clip in force (its cell).
//
// Adding a kind of panel. A titled card whose body is a daily text, here called x, goes through
// these files in the order the data flows. Follow `laws_and_customs` (a card of the optional row
// behind its own switch) or `daily_study` (a slot of a fixed row, under the day-file key
// `shiurei_limud_he`) through them.
//
//   step             file                                  what x gets there
//   1 settings       config/app_config.hpp                 ContentConfig: the fallback text `x_he` and,
//                                                          for a switched card, `show_x_panel`, with
//                                                          their defaults
//                    config/config_schema.hpp              their keys; the comment at its top lists
//                                                          the other places a key is written
//                                                          (config.standard.toml among them)
//   2 day files      content/day_overrides.hpp, .cpp       DayOverrides::x_he and its override_fields
//                                                          row: the day file's key
//                    content/daily_texts.hpp, .cpp         DailyTexts::x, its row in the sources table,
//                                                          its line in select_daily_texts
//   3 board record   board/display_data.hpp                DisplayData::x (and show_x_panel)
//                    board/live_data_provider.cpp          copied from the day's texts and the
//                                                          configuration in step 10 of the build
//                    board/sample_data_provider.cpp        its sample text, if sample mode shows it
//   4 place          layout/board_layout.hpp, .cpp         the row table at the top, its rectangles in
//                                                          the row's record, the cut of the row
//                    layout/board_rows_layout.hpp, .cpp    a switched card: OptionalRowCards and
//                                                          compute_optional_row (whether the row
//                                                          shows); a row of its own: BoardRows and the
//                                                          table of shares
//   5 title          panels/board_texts.hpp, .cpp          a BoardText value, and its English and Hebrew
//                                                          pair at the same index of `texts` (a value
//                                                          without one has an empty title)
//   6 body           here                                  a PanelBody value; its name in the table above
//                    panels/board_panels.hpp, .cpp         its own state record (BodyText serves a plain
//                                                          text), its line in the table of bodies, its
//                                                          case in draw_panel_body (no default there,
//                                                          so -Wswitch points to it)
//                    render/font_ladder.cpp                a text size the board did not use before
//   7 drawing        panels/board_rows_drawing.cpp         its row's drawer hands draw_text_card its
//                                                          layout, BoardText, PanelBody and text
//                    panels/draw_board.cpp                 a switched card: its switch and text into
//                                                          compute_optional_row; a row of its own: the
//                                                          row in the list of rows
//   8 Owner Center   owner_center_view/advanced_page.cpp   the switch and the text under "Content
//                                                          (Panels)"
//   9 tests          tests/content/day_overrides_test.cpp, daily_texts_test.cpp: its key and its sources
//                    tests/board/live_data_provider_test.cpp: the switch and the text reach the record
//                    tests/layout/board_layout_test.cpp (and board_rows_layout_test.cpp for a switch)
//                    tests/panels/draw_board_test.cpp: its hook gets its rectangle
//                    tests/panels/board_panels_test.cpp: sample_day shows it, its body paints inside its
//                    cell in every theme and language
//                    tests/panels/long_texts_test.cpp: a text of megabytes costs what the card shows
//                    tests/panels/draw_board_gui_test.cpp: its pixels (look at the pictures)
//                    tests/ui/font_atlas_test.cpp: its title in built_in_texts and its text among the
//                    board's texts, so every glyph is baked
//                    bench/panels/board_frame_bench.cpp: full_day and day_of_long_words show it, and
//                    the steady frame still allocates nothing
//
// A body looks only at what the card can show (text/panel_text.hpp), keeps its layouts under a
// LayoutKey of what they are made from (layout_key.hpp), and says through BoardFrame::repaint_within
// when it moves next; a plain text that draw_body_text draws gets all three.
//
// A slot, which the donation card may take (Daily Study) and the live stream too (Jewish History), is
// a cell of a fixed row in step 4. In step 7 its row's drawer hands draw_slot_cell its BoardSlot in
// place of draw_text_card, and panels/panel_slots_drawing.cpp draws it as its own panel (its case in
// draw_own_panel, which hands the body hook no text: the body reads the record). Besides:
//
//   file                                           what x gets there
//   config/config_enums.hpp, config_schema.hpp     a PaymentReplacePanel value (and a WebEmbedReplacePanel
//                                                  value, for the live stream) with its stored name
//   layout/panel_slots_layout.hpp, .cpp            a BoardSlot in PaymentReplacePanel order,
//                                                  board_slot_count, the table of tests, donation_slot
//                                                  and live_stream_slot
//   donations/donations_page_model.hpp, .cpp       payment_replace_choices, payment_replace_label and
//                                                  shared_panel: the Donations page's choice
//   owner_center/advanced_page_model.hpp, .cpp     all_web_embed_replace_panels and
//                                                  web_embed_replace_label: the live stream's choice
//   tests/support/config_generator.hpp             the enumerations' counts in pick<>
//   tests/layout/panel_slots_layout_test.cpp, tests/donations/donations_page_model_test.cpp
//
// app, window, ui and remote need nothing: BoardApp paints the board through draw_board, and the
// configuration's JSON form follows the schema.

#include "board/display_data.hpp"
#include "board/time_row.hpp"
#include "common/language.hpp"
#include "config/app_config.hpp"
#include "render/geometry.hpp"
#include "render/next_repaint.hpp"
#include "render/painter.hpp"
#include "render/theme_palette.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// What every drawer of one frame reads; valid for the frame only.
struct BoardFrame {
    const DisplayData& data;
    const AppConfig& config;
    const ThemePalette& palette;
    DisplayLanguage language;
    float scale;                        // the layout scale of the window
    float frame_seconds;                // since the previous frame, never negative
    float scroll_speed_multiplier;      // `scroll_speed_multiplier` of `ui`, held to 0.1..3.0
    double gui_seconds;                 // the GUI clock
    std::optional<TextureHandle> logo;  // the "logo" picture, if any
    NextRepaint* next_repaint = nullptr;  // where a drawer that animates says when it changes next

    /// Says that what a drawer painted changes by itself after `seconds` (0: it moves every frame).
    void repaint_within(double seconds) const {
        if (next_repaint != nullptr) next_repaint->within(seconds);
    }
};

/// The titled text panels whose bodies come from the contents.
enum class PanelBody : std::uint8_t {
    top_card,          // bar look: the day's lines under the English weekday
    hayom_yom_hebrew,  // bar look only
    hayom_yom_english,
    jewish_history,
    tehillim,
    daily_study,
    daily_thought,     // `text` is the Daily Thought or its fallback message
    laws_and_customs,  // `text` is the day's Laws and Customs
};

/// The pieces of the top row that are not titled panels.
enum class TopRowPiece : std::uint8_t {
    emblem,                    // bar look: the middle cell, the whole cell
    date_segment,              // accent look: inside the segment's margins
    time_segment,              // accent look
    hayom_yom_hebrew_segment,  // accent look, when neither the donation card nor the live stream takes it
};

inline constexpr std::size_t top_row_piece_count = 4;
static_assert(static_cast<std::size_t>(TopRowPiece::hayom_yom_hebrew_segment) + 1 == top_row_piece_count);

/// The day's lists of times.
enum class TimesList : std::uint8_t { zmanim, tefillos, classes };

inline constexpr std::size_t times_list_count = 3;
static_assert(static_cast<std::size_t>(TimesList::classes) + 1 == times_list_count);

enum class NamesBoxSide : std::uint8_t { left, right };

class BoardContents {
public:
    virtual ~BoardContents() = default;

    /// The visual order of a text (text/bidi_text.hpp); the view stays valid until the next call.
    /// Default: shaped once per text and kept, so a steady frame shapes and allocates nothing.
    virtual std::string_view shaped(std::string_view text);

    /// A titled text panel's body in its body card's content area.
    virtual void draw_panel_body(Painter& /*painter*/, const BoardFrame& /*frame*/, PanelBody /*body*/,
                                 const Rect& /*area*/, std::string_view /*text*/) {}

    /// One of the day's lists of times (`rows`); `palette` is the board's, or in the accent look's
    /// times area the copy whose body_text is top_bar_text.
    virtual void draw_time_rows(Painter& /*painter*/, const BoardFrame& /*frame*/, TimesList /*list*/,
                                const Rect& /*area*/, const ThemePalette& /*palette*/,
                                std::span<const TimeRow> /*rows*/) {}

    /// A piece of the top row.
    virtual void draw_top_row_piece(Painter& /*painter*/, const BoardFrame& /*frame*/, TopRowPiece /*piece*/,
                                    const Rect& /*area*/) {}

    /// The text of one names box, inside the box's margins (`text` as stored, not blank).
    virtual void draw_names_box_text(Painter& /*painter*/, const BoardFrame& /*frame*/, NamesBoxSide /*side*/,
                                     const Rect& /*area*/, std::string_view /*text*/) {}

    /// The notice line inside the notice bar's margins.
    virtual void draw_notice_text(Painter& /*painter*/, const BoardFrame& /*frame*/, const Rect& /*area*/) {}

    /// The ticker's text and logo over its bar.
    virtual void draw_ticker(Painter& /*painter*/, const BoardFrame& /*frame*/, const Rect& /*bar*/) {}

    /// The donation card's body; `language` is English in the English Hayom Yom slot whatever the board's.
    virtual void draw_donation_body(Painter& /*painter*/, const BoardFrame& /*frame*/, const Rect& /*area*/,
                                    DisplayLanguage /*language*/) {}

    /// The live stream's body; `language` as for the donation card.
    virtual void draw_live_stream_body(Painter& /*painter*/, const BoardFrame& /*frame*/, const Rect& /*area*/,
                                       DisplayLanguage /*language*/) {}

    /// The latest-Shema countdown box with its text (shaped when Hebrew), anchored at the top centre
    /// of `window`.
    virtual void draw_countdown(Painter& painter, const BoardFrame& frame, const Rect& window, std::string_view text);

    /// The test badge with its text, anchored at the top left of `window`, in the frame's palette.
    virtual void draw_test_badge(Painter& painter, const BoardFrame& frame, const Rect& window, std::string_view text);

private:
    struct Shaped {
        std::uint64_t digest = 0;
        std::string text;
    };
    std::vector<Shaped> shaped_;  // the shaped texts of the last frames, by the digest of their logical form
};

}  // namespace merovan
