/*
 * Paints the board row by row: each drawer takes its rectangles from the frame's layout, clips to
 * a cell, paints the frame or title and has the contents draw the inside. Cells whose content can
 * be replaced go through draw_panel_slot, which acts on the slot decision carried in the shared
 * BoardDrawing. That object is passed by reference through all the drawers, so what one of them
 * records is visible to those after it. Backgrounds are painted before what lies on them, and each
 * clip lasts until the end of its C++ scope, so the braces around a cell matter.
 */
#include "panels/board_rows_drawing.hpp"

#include "common/white_space.hpp"
#include "panels/board_texts.hpp"
#include "panels/panel_frames.hpp"
#include "panels/panel_slots_drawing.hpp"
#include "panels/times_area_drawing.hpp"

namespace merovan {
namespace {

// The clip is the whole cell while the content gets the smaller content rectangle, so the
// separator at the cell's edge can still be painted under the same clip.
void draw_segment(BoardDrawing& d, const TopBarSegmentLayout& segment, TopRowPiece piece) {
    const ScopedClip clip(d.painter, segment.cell);
    d.contents.draw_top_row_piece(d.painter, d.frame, piece, segment.content);
    // The separator goes over the content, at the cell's edge whatever the content drew.
    if (segment.separator)
        d.painter.line(segment.separator->from, segment.separator->to, scaled(d.frame.palette.top_bar_text, 0.2F),
                       1.0F);
}

// Draws three separate cells: the titled top card, the emblem without a title, and the Hayom Yom
// (Hebrew) slot, which may show something else.
void draw_top_row_bar_look(BoardDrawing& d, const TopRowBarLook& top) {
    const BoardFrame& f = d.frame;
    {
        // The surrounding braces end this clip before the emblem is drawn. Without them it would
        // still be in force for the next cell.
        const ScopedClip clip(d.painter, top.top_card.cell);
        // The panel drawer hands the body's rectangle to the callback, which passes it to the
        // contents. The text is empty because the top card's body takes its lines from the frame's
        // data.
        draw_titled_panel(
            d.painter, top.top_card, BoardDesign::bar, f.palette, f.data.weekday_en, d.contents, f.scale,
            [&](const Rect& area) { d.contents.draw_panel_body(d.painter, f, PanelBody::top_card, area, {}); });
    }
    {
        const ScopedClip clip(d.painter, top.emblem);
        // The emblem has no inner margin here: one rectangle is both its clip and its drawing
        // area.
        d.contents.draw_top_row_piece(d.painter, f, TopRowPiece::emblem, top.emblem);
    }
    const ScopedClip clip(d.painter, top.hayom_yom_hebrew.cell);
    draw_panel_slot(d, BoardSlot::hayom_yom_hebrew, top.hayom_yom_hebrew);
}

void draw_top_row_accent_look(BoardDrawing& d, const TopRowAccentLook& top) {
    const ThemePalette& palette = d.frame.palette;
    // The bar's frame lies behind all three segments, so it has to be painted first or its fill
    // would cover them.
    draw_frame(
        d.painter, top.bar.frame,
        {palette.top_bar_fill, scaled(palette.accent_color, 0.65F), frames::top_bar.stroke, frames::top_bar.radius});
    draw_segment(d, top.date, TopRowPiece::date_segment);
    draw_segment(d, top.time, TopRowPiece::time_segment);
    // Whatever takes the Hayom Yom (Hebrew) slot is drawn inside the third segment's margins.
    if (d.slots[BoardSlot::hayom_yom_hebrew] == SlotShows::own_panel) {
        // The slot's own content is drawn as a plain segment of the bar, with the segment's
        // separator and without a titled panel.
        draw_segment(d, top.hayom_yom_hebrew, TopRowPiece::hayom_yom_hebrew_segment);
        return;
    }
    // Any other content is clipped to the same cell but laid out in the separate panel rectangles,
    // which the layout provides for this case.
    const ScopedClip clip(d.painter, top.hayom_yom_hebrew.cell);
    draw_panel_slot(d, BoardSlot::hayom_yom_hebrew, top.hayom_yom_hebrew_panel);
}

// The shared drawer of the optional row's two cards. The title is looked up in the board's
// language, while the text is passed through to the body hook unchanged.
void draw_text_card(BoardDrawing& d, const TitledPanelLayout& panel, BoardText title, PanelBody body,
                    std::string_view text) {
    const ScopedClip clip(d.painter, panel.cell);
    draw_titled_panel(d.painter, panel, d.layout.design, d.frame.palette, board_text(title, d.frame.language),
                      d.contents, d.frame.scale,
                      [&](const Rect& area) { d.contents.draw_panel_body(d.painter, d.frame, body, area, text); });
}

// Sets the clip that draw_panel_slot relies on its caller for, as the top row does for its own
// slot.
void draw_slot_cell(BoardDrawing& d, BoardSlot slot, const TitledPanelLayout& panel) {
    const ScopedClip clip(d.painter, panel.cell);
    draw_panel_slot(d, slot, panel);
}

}  // namespace

void draw_top_row(BoardDrawing& drawing) {
    // The layout's variant holds one of two looks. If a third were added, std::get in the other
    // branch would throw, so a new look needs a branch of its own here.
    if (const auto* bar = std::get_if<TopRowBarLook>(&drawing.layout.top))
        draw_top_row_bar_look(drawing, *bar);
    else
        draw_top_row_accent_look(drawing, std::get<TopRowAccentLook>(drawing.layout.top));
}

void draw_middle_row(BoardDrawing& drawing) {
    const MiddleRowLayout& middle = drawing.layout.middle;
    draw_slot_cell(drawing, BoardSlot::jewish_history, middle.jewish_history);
    {
        // The times area finds its own rectangles through the shared drawing; only its clip is set
        // here, and it ends before the next slot is drawn.
        const ScopedClip clip(drawing.painter, middle.times_cell);
        draw_times_area(drawing);
    }
    draw_slot_cell(drawing, BoardSlot::hayom_yom_english, middle.hayom_yom_english);
}

// The row and each of its two cards are optional separately, so either card can appear without the
// other.
void draw_optional_row(BoardDrawing& drawing) {
    if (!drawing.layout.optional) return;
    const OptionalRowLayout& optional = *drawing.layout.optional;
    const DisplayData& data = drawing.frame.data;
    if (optional.daily_thought) {
        // A blank Daily Thought is replaced by the message; any other text goes as it is, its
        // surrounding white space included.
        const std::string_view text = is_blank(data.daily_thought)
                                          ? board_text(BoardText::no_daily_thought, drawing.frame.language)
                                          : std::string_view(data.daily_thought);
        draw_text_card(drawing, *optional.daily_thought, BoardText::daily_thought, PanelBody::daily_thought, text);
    }
    // Unlike the Daily Thought, this text gets no message in its place when it is blank.
    if (optional.laws_and_customs)
        draw_text_card(drawing, *optional.laws_and_customs, BoardText::laws_and_customs, PanelBody::laws_and_customs,
                       data.laws_and_customs);
}

// Each of the three slots is decided and clipped by itself, so a replaced panel leaves its
// neighbours as they are.
void draw_learning_row(BoardDrawing& drawing) {
    const LearningRowLayout& learning = drawing.layout.learning;
    draw_slot_cell(drawing, BoardSlot::tehillim, learning.tehillim);
    draw_slot_cell(drawing, BoardSlot::daily_study, learning.daily_study);
    draw_slot_cell(drawing, BoardSlot::yahrzeits, learning.yahrzeits);
}

void draw_notice_bar(BoardDrawing& drawing) {
    const NoticeBarLayout& notice = drawing.layout.notice_bar;
    const ThemePalette& palette = drawing.frame.palette;
    // The stroke width comes from the fixed frame values, but the corner radius from the layout.
    // The text then goes into the content rectangle inside the frame.
    draw_frame(drawing.painter, notice.frame.frame,
               {palette.card_fill, palette.frame_stroke, frames::notice_bar_bar.stroke, notice.radius});
    drawing.contents.draw_notice_text(drawing.painter, drawing.frame, notice.frame.content);
}

void draw_ticker_bar(BoardDrawing& drawing) {
    const Rect& bar = drawing.layout.rows.ticker;
    // The fill comes first because the ticker's contents are painted over it, in the same
    // rectangle.
    drawing.painter.fill_rect(bar, drawing.frame.palette.ticker_fill, drawing.layout.ticker_radius);
    drawing.contents.draw_ticker(drawing.painter, drawing.frame, bar);
}

}  // namespace merovan
