/*
 * Turns the decision already made for a slot into a painted titled panel. draw_panel_slot picks a
 * title and a body callable, and draw_titled_panel paints the cards and then runs the callable
 * under the body card's clip. A slot's own panel goes through draw_own_panel, which hands its body
 * to d.contents, except for the yahrzeits body, which is laid out and framed here. The callables
 * hold references to locals, which works because they run before the drawing call returns.
 */
#include "panels/panel_slots_drawing.hpp"

#include "layout/yahrzeits_columns.hpp"
#include "panels/board_texts.hpp"
#include "panels/panel_frames.hpp"
#include "stream_presets/stream_presets.hpp"

namespace merovan {
namespace {

// The board style's body text size: labels that do not follow the layout scale.
constexpr float body_text_size = 14.0F;

// The message keeps its 14 points at every layout scale and is cut with an ellipsis at the card's
// width, never wrapped.
void draw_switched_off_body(BoardDrawing& d, const Rect& area, DisplayLanguage language) {
    const std::string_view text = board_text(BoardText::disabled_in_settings, language);
    const TextStyle style{FontFamily::proportional, body_text_size, d.frame.palette.muted_text};
    draw_one_line(d.painter, area.min, d.contents.shaped(text), style, area.width());
}

void draw_yahrzeits_body(BoardDrawing& d, const Rect& area) {
    // The layout is computed from the same names list that supplies the painted texts below, so
    // both must keep using one source.
    const YahrzeitsBodyLayout body = layout_yahrzeits_body(area, yahrzeits_texts(d.frame.data.mispalelim));
    const ThemePalette& palette = d.frame.palette;
    if (body.empty_message) {
        const std::string_view text = d.contents.shaped(board_text(BoardText::no_yahrzeits, d.frame.language));
        const TextStyle style{FontFamily::proportional, 20.0F * d.frame.scale, palette.muted_text};
        const Vec2 size = d.painter.measure_text(text, style.family, style.size);
        // Subtracting half the measured size centres the message both ways: around (200, 100), a
        // text of 120 x 24 starts at (140, 88).
        d.painter.text(area.centre() - size * 0.5F, text, style);
        return;
    }
    const auto texts = yahrzeits_texts(d.frame.data.mispalelim);
    // Index 0 is the left box and index 1 the right one. This array, the side passed to
    // draw_names_box_text and the index into `texts` must keep the same order.
    const NamesBoxLayout* boxes[2] = {&body.left, &body.right};
    for (int side = 0; side < 2; ++side) {
        const NamesBoxLayout& box = *boxes[side];
        // The clip lasts for one turn of the loop, so the left box's cell does not cut the right
        // box.
        const ScopedClip clip(d.painter, box.cell);
        draw_frame(d.painter, box.frame.frame,
                   {palette.card_fill, palette.frame_stroke, frames::names_box.stroke, frames::names_box.radius});
        // The frame above is painted either way; a box without shown text stays as an empty frame.
        if (box.text_shown)
            d.contents.draw_names_box_text(d.painter, d.frame, side == 0 ? NamesBoxSide::left : NamesBoxSide::right,
                                           box.frame.content, texts[static_cast<std::size_t>(side)]);
    }
}

// The own panel of a slot: its title and what its body shows.
void draw_own_panel(BoardDrawing& d, BoardSlot slot, const TitledPanelLayout& panel) {
    const BoardFrame& f = d.frame;
    const auto titled = [&](std::string_view title, auto&& body) {
        draw_titled_panel(d.painter, panel, d.layout.design, f.palette, title, d.contents, f.scale, body);
    };
    const auto hook = [&](PanelBody body) {
        // `body` is copied because it is a parameter of `hook`, gone by the time the returned
        // callable runs, while `d` belongs to the caller and outlives it.
        return [&d, body](const Rect& area) { d.contents.draw_panel_body(d.painter, d.frame, body, area, {}); };
    };
    // Without a default case, compilers that warn about unhandled enumerators can point out a slot
    // added later; such a slot would paint nothing here.
    switch (slot) {
        case BoardSlot::jewish_history:
            titled(board_text(BoardText::jewish_history, f.language), hook(PanelBody::jewish_history));
            return;
        // The two Hayom Yom titles come with the frame's data rather than from board_text, so the
        // board's language does not choose them.
        case BoardSlot::hayom_yom_hebrew: titled(f.data.hayom_yom_title_he, hook(PanelBody::hayom_yom_hebrew)); return;
        case BoardSlot::hayom_yom_english:
            titled(f.data.hayom_yom_title_en, hook(PanelBody::hayom_yom_english));
            return;
        case BoardSlot::tehillim:
            titled(board_text(BoardText::tehillim, f.language), hook(PanelBody::tehillim));
            return;
        case BoardSlot::daily_study:
            titled(board_text(BoardText::daily_study, f.language), hook(PanelBody::daily_study));
            return;
        case BoardSlot::yahrzeits:
            titled(board_text(BoardText::yahrzeits, f.language),
                   [&](const Rect& area) { draw_yahrzeits_body(d, area); });
            return;
    }
}

}  // namespace

void draw_panel_slot(BoardDrawing& d, BoardSlot slot, const TitledPanelLayout& panel) {
    const BoardFrame& f = d.frame;
    // The English Hayom Yom slot titles its replacements in English whatever the board's language.
    const DisplayLanguage language = slot == BoardSlot::hayom_yom_english ? DisplayLanguage::english : f.language;
    switch (d.slots[slot]) {
        case SlotShows::donation_card:
            draw_titled_panel(d.painter, panel, d.layout.design, f.palette, board_text(BoardText::donations, language),
                              d.contents, f.scale,
                              [&](const Rect& area) { d.contents.draw_donation_body(d.painter, f, area, language); });
            return;
        case SlotShows::switched_off_card:
            // Title and message both use f.language here, not the slot's `language`, and the title
            // is the Jewish history one whichever slot is drawn.
            draw_titled_panel(d.painter, panel, d.layout.design, f.palette,
                              board_text(BoardText::jewish_history, f.language), d.contents, f.scale,
                              [&](const Rect& area) { draw_switched_off_body(d, area, f.language); });
            return;
        case SlotShows::live_stream: {
            const std::string_view title =
                live_stream_title(detect_stream_preset(f.config.experimental.web_embed_url), language);
            draw_titled_panel(
                d.painter, panel, d.layout.design, f.palette, title, d.contents, f.scale,
                [&](const Rect& area) { d.contents.draw_live_stream_body(d.painter, f, area, language); });
            // Records on the shared drawing state that the stream was painted. Nothing here clears
            // it, so its reset belongs to whoever prepares the BoardDrawing.
            d.live_stream_drawn = true;
            return;
        }
        case SlotShows::own_panel: draw_own_panel(d, slot, panel); return;
    }
}

}  // namespace merovan
