/*
 * Draws what goes inside the board's cells and keeps what is costly to build from one frame to the
 * next. The cells' rectangles come from the caller, and the texts mostly from the frame's data.
 * Fixed text goes through kept_layout: a key is built from what the layout depends on, the layout
 * function runs when no layout is kept for that digest, and the result is painted. Text that may
 * be longer than its cell goes to the scrolling helpers, whose scroll state lives in the members
 * and whose result is handed to the frame's repaint_within. A new input to a layout must therefore
 * also enter its key.
 */
#include "panels/board_panels.hpp"

#include "common/white_space.hpp"
#include "text/bidi_text.hpp"
#include "text/panel_text.hpp"

#include <algorithm>
#include <limits>

namespace merovan {
namespace {

// The scrolling helpers get the frame's elapsed seconds and the board's speed multiplier from
// here, so all the scrolling texts of one frame advance by the same step.
ScrollFrame scroll_frame(const BoardFrame& frame) { return {frame.frame_seconds, frame.scroll_speed_multiplier, 0.0F}; }

// The texts of the clock lines: what the top row's time pieces are made from besides the clock.
LayoutKey& add_clock_line_texts(LayoutKey& key, const DisplayData& data) {
    key.text(data.weekday_he).text(data.mevarchim_text).text(data.shabbat_ends_text);
    key.text(data.candle_lighting_text).text(data.pirkei_avot_text).text(data.rosh_chodesh_text);
    // With no countdown the key takes a value of all one bits, so a countdown that has reached 0
    // still differs from none at all. While a countdown runs, each new second changes the key and
    // the lines are laid out afresh.
    return key.value(data.sof_zman_alert_seconds ? static_cast<std::uint64_t>(*data.sof_zman_alert_seconds)
                                                 : ~std::uint64_t{0});
}

// The common start of the layout keys: fonts, rectangle, scale and theme. The theme belongs in it
// because the layout functions are given palette colours, so a layout kept across a theme change
// would still show the old ones. Callers add their texts before taking the digest.
LayoutKey piece_key(const TextMeasurer& fonts, const BoardFrame& frame, const Rect& area) {
    LayoutKey key(fonts);
    key.rect(area).number(frame.scale).value(static_cast<std::uint64_t>(frame.config.ui.theme));
    return key;
}

}  // namespace

// Any language other than English gets the Hebrew message.
std::string_view no_jewish_history_text(DisplayLanguage language) {
    return language == DisplayLanguage::english ? "No Jewish History available for this date."
                                                : "לא נמצאה היסטוריה לתאריך זה";
}

// The limit counts bytes, not letters. A Hebrew letter takes two bytes in UTF-8, so ten letters
// and two blanks make 22 bytes and are still drawn large, while twelve letters make 24 and scroll.
// The caller trims first, as a line feed at the end would otherwise rule out the large form.
bool tehillim_drawn_large(std::string_view trimmed) {
    return !trimmed.empty() && trimmed.size() <= 22 && trimmed.find_first_of("\r\n") == std::string_view::npos;
}

// Chooses between the board's own justified setting and the plain scrolling area. Only a text with
// an ASCII letter and no Hebrew letter is justified; mixed text, or digits alone, scrolls with the
// alignment the caller asked for.
void BoardPanels::draw_body_text(Painter& painter, const BoardFrame& frame, const Rect& area, std::string_view text,
                                 HorizontalAlign hebrew_align, BodyText& state) {
    // Only what the panel shows is looked at, so a frame costs no more for a text of megabytes.
    const PanelText shown = trimmed_panel_text(text);
    if (shown.empty()) return;
    // For a cut text the head serves only to choose the language; the full text is passed on, so
    // that scrolling can reach what lies beyond the head.
    const std::string_view trimmed = shown.cut ? text : shown.head;
    const TextStyle style{FontFamily::proportional, 18.0F * frame.scale, frame.palette.body_text};
    if (!contains_hebrew_letter(shown.head) && contains_ascii_letter(shown.head)) {
        draw_justified_text(painter, frame, area, trimmed, state);
        return;
    }
    frame.repaint_within(
        auto_scroll_area(painter, area, trimmed, style, hebrew_align, state.scroll, scroll_frame(frame)));
}

// Expects trimmed text. The wrapped text is cached in the panel's own state, so two panels must
// not share one BodyText or they would overwrite each other's lines.
void BoardPanels::draw_justified_text(Painter& painter, const BoardFrame& frame, const Rect& area,
                                      std::string_view trimmed, BodyText& state) {
    // English set by the board itself: broken into lines at the width and justified. Its line feeds
    // then end rows, not paragraphs, so every row runs left to right as the English around it does,
    // also one that starts with a Hebrew word; the Hebrew words are shaped within their row.
    const TextStyle style{FontFamily::proportional, 18.0F * frame.scale, frame.palette.body_text};
    // The wrapping comes first because the next call reads its result. Both use the same width and
    // font size; if they differed, the rows broken here would no longer fit the area they are
    // drawn in.
    wrap_text_cached(state.wrapped, painter, area.width(), trimmed, style.size);
    frame.repaint_within(auto_scroll_area(painter, area, state.wrapped.wrapped_text, style, HorizontalAlign::left,
                                          state.scroll, scroll_frame(frame), ParagraphDirection::left_to_right));
}

void BoardPanels::draw_top_card(Painter& painter, const BoardFrame& frame, const Rect& area) {
    LayoutKey key = piece_key(painter, frame, area);
    // Each text the card's layout reads has to be added here. One left out could change without
    // changing the digest, and the card would go on showing the old text.
    key.text(frame.data.holiday_text).text(frame.data.parsha).text(frame.data.hebrew_date).text(frame.data.civil_date);
    const auto& layout = kept_layout(top_card_, key.digest(), [&] {
        return layout_top_card_body(painter, area, frame.data, frame.palette, frame.scale);
    });
    draw_top_row_piece_layout(painter, layout, frame.palette.accent_color);
}

// A short text is laid out once and kept, a longer one is handed to the scroller, and a blank one
// draws nothing. Both forms start from the same trimmed view.
void BoardPanels::draw_tehillim(Painter& painter, const BoardFrame& frame, const Rect& area) {
    const std::string_view trimmed = trim(frame.data.tehillim);
    if (trimmed.empty()) return;
    if (!tehillim_drawn_large(trimmed)) {
        frame.repaint_within(auto_scroll_area(painter, area, trimmed,
                                              {FontFamily::proportional, 20.0F * frame.scale, frame.palette.body_text},
                                              HorizontalAlign::right, tehillim_.scroll, scroll_frame(frame)));
        return;
    }
    LayoutKey key = piece_key(painter, frame, area);
    key.text(trimmed);
    const PlacedBlock& large = kept_layout(tehillim_.large, key.digest(), [&] {
        const TextStyle style{FontFamily::proportional, 46.0F * frame.scale, frame.palette.body_text};
        // The unlimited width keeps the text on one line, so the block's size is that of the text
        // itself and can be used to centre it.
        TextBlock block =
            layout_text_block(painter, trimmed, style, std::numeric_limits<float>::infinity(), HorizontalAlign::left);
        // Half the block's size is taken off the area's centre: a block of 100 by 40 in an area of
        // 400 by 200 at the origin starts at (150, 80). The size is read here, before the block is
        // moved into the result.
        const Vec2 top_left = area.centre() - block.size * 0.5F;
        return PlacedBlock{top_left, std::move(block)};
    });
    draw_text_block(painter, large.block, large.top_left);
}

// Tries three sources in turn: the day's HTML text, the fallback text, then the fixed message. The
// last two go through draw_body_text, so an English one is justified while a Hebrew one is
// right-aligned in either board language.
void BoardPanels::draw_jewish_history(Painter& painter, const BoardFrame& frame, const Rect& area) {
    const float size = 18.0F * frame.scale;
    if (!is_blank(frame.data.jewish_history)) {
        frame.repaint_within(draw_html_text(painter, area, frame.data.jewish_history, frame.palette, size,
                                            jewish_history_.html, jewish_history_.body.scroll.scroll,
                                            scroll_frame(frame)));
        return;
    }
    const std::string_view fallback = trim(frame.data.jewish_history_fallback);
    const std::string_view text = fallback.empty() ? no_jewish_history_text(frame.language) : fallback;
    draw_body_text(painter, frame, area, text, HorizontalAlign::right, jewish_history_.body);
}

void BoardPanels::draw_study(Painter& painter, const BoardFrame& frame, const Rect& area) {
    const PanelText shown = panel_text(frame.data.daily_study);
    // A blank head proves the whole text blank only when nothing was cut off after it, so a cut
    // text is still laid out.
    if (is_blank(shown.head) && !shown.cut) return;
    daily_study_.scroll = AutoScrollState{};  // this card never scrolls
    LayoutKey key = piece_key(painter, frame, area);
    // The digest stands for the text as shown, including how it was cut, and so matches what the
    // layout function receives below.
    key.value(shown_text_digest(shown));
    const auto& texts = kept_layout(daily_study_.rows, key.digest(), [&] {
        return layout_study_rows(painter, area, shown_text(shown), study_base_size(frame.scale),
                                 frame.palette.body_text);
    });
    draw_study_rows(painter, texts);
}

// Sends each kind of body to its drawer and its own state. The text parameter is used only by
// Daily Thought and the laws card; the other bodies read their texts from the frame's data, so
// callers may pass an empty view for them.
void BoardPanels::draw_panel_body(Painter& painter, const BoardFrame& frame, PanelBody body, const Rect& area,
                                  std::string_view text) {
    // Applies to the two optional cards only, and there only to text that draw_body_text does not
    // justify.
    const HorizontalAlign hebrew_by_language =
        frame.language == DisplayLanguage::english ? HorizontalAlign::left : HorizontalAlign::right;
    switch (body) {
        case PanelBody::top_card: draw_top_card(painter, frame, area); return;
        case PanelBody::hayom_yom_hebrew:
            frame.repaint_within(auto_scroll_area(painter, area, frame.data.hayom_yom_he,
                                                  {FontFamily::proportional, 19.0F * frame.scale,
                                                   frame.palette.body_text},
                                                  HorizontalAlign::right, hayom_yom_he_, scroll_frame(frame)));
            return;
        case PanelBody::hayom_yom_english:
            if (!is_blank(frame.data.hayom_yom_en))
                draw_justified_text(painter, frame, area, trim(frame.data.hayom_yom_en), hayom_yom_en_);
            return;
        case PanelBody::jewish_history: draw_jewish_history(painter, frame, area); return;
        case PanelBody::tehillim: draw_tehillim(painter, frame, area); return;
        case PanelBody::daily_study: draw_study(painter, frame, area); return;
        case PanelBody::daily_thought:
            draw_body_text(painter, frame, area, text, hebrew_by_language, daily_thought_);
            return;
        case PanelBody::laws_and_customs:
            draw_body_text(painter, frame, area, text, hebrew_by_language, laws_and_customs_);
            return;
    }
}

void BoardPanels::draw_time_rows(Painter& painter, const BoardFrame& frame, TimesList list, const Rect& area,
                                 const ThemePalette& palette, std::span<const TimeRow> rows) {
    // An empty list leaves the kept layout untouched, so the same rows coming back later can still
    // use it.
    if (rows.empty()) return;
    LayoutKey key(painter);
    key.rect(area).number(frame.scale).value(rows.size());
    // The row count and both texts of each row are keyed. The palette is not, because it is passed
    // when the rows are painted rather than when they are laid out, so a change of colours needs
    // no new layout.
    for (const TimeRow& row : rows) key.text(row.time_text).text(row.label);
    const TimeRowsLayout& layout = kept_layout(time_lists_[static_cast<std::size_t>(list)], key.digest(),
                                               [&] { return layout_time_rows(painter, area, rows, frame.scale); });
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // hides the free function of the same name.
    merovan::draw_time_rows(painter, layout, rows, palette);
}

// Draws one piece of the top row from the state record at the piece's enum value. Pieces with a
// clock keep two layouts under separate keys, so that the ticking clock does not cause the other
// lines to be laid out again.
void BoardPanels::draw_top_row_piece(Painter& painter, const BoardFrame& frame, TopRowPiece piece, const Rect& area) {
    const DisplayData& data = frame.data;
    const ThemePalette& palette = frame.palette;
    TopRowPieceState& state = top_row_[static_cast<std::size_t>(piece)];
    LayoutKey key = piece_key(painter, frame, area);
    switch (piece) {
        case TopRowPiece::emblem: {
            draw_emblem_shapes(painter, area, palette, frame.scale);
            // This digest is taken before the line texts are added, so it covers only fonts,
            // place, scale and theme. The clock's key is built from it and the clock text: a
            // changed holiday line leaves the clock's layout alone, and a new second leaves the
            // lines alone.
            const std::uint64_t place = key.digest();
            add_clock_line_texts(key, data);
            const auto& lines = kept_layout(state.layout, key.digest(), [&] {
                return layout_emblem_lines(painter, area, data, palette, frame.scale);
            });
            // The callback fills the block already kept instead of returning a new one, and works
            // in the scratch memory that both clock pieces share.
            const auto& clock = kept_layout_in_place(
                state.clock, LayoutKey(painter).value(place).text(data.clock_text).digest(), [&](PlacedBlock& placed) {
                    layout_emblem_clock(painter, area, data, palette, frame.scale, placed, clock_scratch_);
                });
            draw_text_block(painter, clock.block, clock.top_left);
            draw_top_row_piece_layout(painter, lines, palette.accent_color);
            return;
        }
        case TopRowPiece::date_segment: {
            key.text(data.weekday_en).text(data.holiday_text).text(data.parsha).text(data.hebrew_date);
            key.text(data.civil_date);
            const auto& layout = kept_layout(state.layout, key.digest(), [&] {
                return layout_day_segment(painter, area, data, palette, frame.scale);
            });
            draw_top_row_piece_layout(painter, layout, palette.accent_color);
            return;
        }
        case TopRowPiece::time_segment: {
            // As with the emblem, the digest must be taken before the line texts join the key, or
            // each change of those texts would lay out the clock again too.
            const std::uint64_t place = key.digest();
            add_clock_line_texts(key, data);
            const auto& lines = kept_layout(state.layout, key.digest(), [&] {
                return layout_time_segment_lines(painter, area, data, palette, frame.scale);
            });
            const auto& clock = kept_layout_in_place(
                state.clock, LayoutKey(painter).value(place).text(data.clock_text).digest(), [&](PlacedBlock& placed) {
                    layout_time_segment_clock(painter, area, data, palette, frame.scale, placed, clock_scratch_);
                });
            draw_top_row_piece_layout(painter, lines, palette.accent_color);
            draw_text_block(painter, clock.block, clock.top_left);
            return;
        }
        // Only the caption is kept as a layout; the body below it is drawn by the scroller on each
        // frame.
        case TopRowPiece::hayom_yom_hebrew_segment: {
            key.text(data.hayom_yom_title_he);
            const auto& layout = kept_layout(state.layout, key.digest(), [&] {
                TopRowPieceLayout made;
                layout_caption(painter, area, area.min.y, data.hayom_yom_title_he, palette, frame.scale, true, made);
                return made;
            });
            draw_top_row_piece_layout(painter, layout, palette.accent_color);
            const float top = area.min.y + caption_height(frame.scale) + 17.0F * frame.scale;
            // The body starts below the caption plus a gap of 17 units times the scale, 34 at
            // scale 2. In a segment too low for that, the top stops at the bottom edge, which
            // gives an empty rectangle rather than one turned upside down.
            const Rect body{{area.min.x, std::min(top, area.max.y)}, area.max};
            frame.repaint_within(auto_scroll_area(painter, body, data.hayom_yom_he,
                                                  {FontFamily::proportional, 18.0F * frame.scale, palette.top_bar_text},
                                                  HorizontalAlign::right, hayom_yom_he_, scroll_frame(frame)));
            return;
        }
    }
}

void BoardPanels::draw_names_box_text(Painter& painter, const BoardFrame& frame, NamesBoxSide side, const Rect& area,
                                      std::string_view text) {
    // Each side of the box has its own scroll state, so a long list on one side moves
    // independently of the other.
    frame.repaint_within(auto_scroll_area(painter, area, text,
                                          {FontFamily::proportional, 18.0F * frame.scale, frame.palette.body_text},
                                          HorizontalAlign::centre, names_[static_cast<std::size_t>(side)],
                                          scroll_frame(frame)));
}

void BoardPanels::draw_notice_text(Painter& painter, const BoardFrame& frame, const Rect& area) {
    LayoutKey key = piece_key(painter, frame, area);
    // The key takes the text untrimmed although the layout trims it. A change in the outer white
    // space costs one extra layout but cannot leave a wrong one in place.
    key.text(frame.data.bottom_status);
    const PlacedBlock& notice = kept_layout(notice_, key.digest(), [&] {
        // A line wider than the bar is shrunk to fit it (and cut only when it would fall below a tenth).
        TextBlock block = layout_shrunk_text(painter, trim(frame.data.bottom_status),
                                             {FontFamily::proportional, 24.0F * frame.scale, frame.palette.body_text},
                                             area.width(), HorizontalAlign::centre);
        // The block was laid out to the bar's full width, so it starts at the left edge and needs
        // centring only in height: 24 high in a bar of 60 leaves 18 above. Braced initialisers are
        // evaluated left to right, so the height is read before the block is moved away.
        return PlacedBlock{{area.min.x, area.centre().y - block.size.y * 0.5F}, std::move(block)};
    });
    draw_text_block(painter, notice.block, notice.top_left);
}

// Passes on the content generation, which tells the ticker whether its text may have changed. An
// immediate repaint is asked for only when the free function returns true; otherwise this call
// requests none.
void BoardPanels::draw_ticker(Painter& painter, const BoardFrame& frame, const Rect& bar) {
    // A line on the ticker moves every frame.
    if (merovan::draw_ticker(painter, bar, frame.palette, frame.scale, ticker_, frame.data.ticker_text,
                             content_generation_, frame.frame_seconds, frame.logo, frame.config.branding))
        frame.repaint_within(0.0);
}

}  // namespace merovan
