/*
 * Paints the three lists of times into places the board's layout has already fixed, in the look
 * whose type the layout's variant holds. Both looks take the lists from times_lists and pair them
 * by index with their own array of panels or cards, so these arrays must keep one order: zmanim,
 * tefillos, classes. The rows go through the drawing's contents object, which is told which list
 * it draws along with the rectangle, palette and rows.
 */
#include "panels/times_area_drawing.hpp"

#include "panels/board_texts.hpp"
#include "panels/panel_frames.hpp"

#include <array>
#include <span>

namespace merovan {
namespace {

// A list of times as the area shows it: which list, its title and its rows.
struct ShownTimesList {
    TimesList list;
    BoardText title;
    // Views the rows inside DisplayData without copying them, so that data must outlive this.
    std::span<const TimeRow> rows;
};

std::array<ShownTimesList, times_list_count> times_lists(const DisplayData& data) {
    return {{{TimesList::zmanim, BoardText::zmanim, data.zmanim},
             {TimesList::tefillos, BoardText::tefillos, data.tefillos},
             {TimesList::classes, BoardText::classes, data.classes}}};
}

void draw_times_area_bar_look(BoardDrawing& d, const TimesAreaBarLook& area) {
    const BoardFrame& f = d.frame;
    const std::array<const TitledPanelLayout*, 3> panels{&area.zmanim, &area.tefillos, &area.classes};
    const auto lists = times_lists(f.data);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const ScopedClip clip(d.painter, panels[i]->cell);
        // The lambda receives the rectangle for the rows. It captures i and lists by reference, so
        // it has to be called before this iteration ends.
        draw_titled_panel(d.painter, *panels[i], BoardDesign::bar, f.palette, board_text(lists[i].title, f.language),
                          d.contents, f.scale, [&](const Rect& rows) {
                              d.contents.draw_time_rows(d.painter, f, lists[i].list, rows, f.palette, lists[i].rows);
                          });
    }
}

void draw_times_area_accent_look(BoardDrawing& d, const TimesAreaAccentLook& area) {
    const BoardFrame& f = d.frame;
    // The frame takes the board's colours; everything inside it draws ordinary text in top_bar_text.
    draw_frame(d.painter, area.frame.frame,
               {f.palette.top_bar_fill, scaled(f.palette.accent_color, 0.55F), frames::times_area.stroke,
                frames::times_area.radius});
    // A copy, so the frame's shared palette keeps its own body_text for the other panels.
    ThemePalette inside = f.palette;
    inside.body_text = inside.top_bar_text;
    {
        // The enclosing block ends this clip before the cards, which lie outside the header, are
        // drawn.
        const ScopedClip clip(d.painter, area.header);
        draw_schedule_header_card(d.painter, area.header,
                                  d.contents.shaped(board_text(BoardText::todays_schedule, f.language)), inside,
                                  f.scale);
    }
    const std::array<const TimesCardLayout*, 3> cards{&area.zmanim, &area.tefillos, &area.classes};
    const auto lists = times_lists(f.data);
    const FrameColours card_colours{from_premultiplied({0, 0, 0, 22}), scaled(inside.top_bar_text, 0.14F),
                                    frames::times_card.stroke, frames::times_card.radius};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const TimesCardLayout& card = *cards[i];
        const ScopedClip card_clip(d.painter, card.cell);
        draw_frame(d.painter, card.frame.frame, card_colours);
        {
            // This clip ends with its block, so the rows below are not cut to the title's
            // rectangle.
            const ScopedClip clip(d.painter, card.title);
            const std::string_view title = board_text(lists[i].title, f.language);
            draw_title_label(d.painter, card.title, title, d.contents.shaped(title), inside.accent_color,
                             15.0F * f.scale);
        }
        const ScopedClip clip(d.painter, card.rows);
        d.contents.draw_time_rows(d.painter, f, lists[i].list, card.rows, inside, lists[i].rows);
    }
}

}  // namespace

void draw_times_area(BoardDrawing& drawing) {
    // An alternative other than these two would make std::get throw std::bad_variant_access, so a
    // further look needs its own branch here.
    if (const auto* bar = std::get_if<TimesAreaBarLook>(&drawing.layout.middle.times))
        draw_times_area_bar_look(drawing, *bar);
    else
        draw_times_area_accent_look(drawing, std::get<TimesAreaAccentLook>(drawing.layout.middle.times));
}

}  // namespace merovan
