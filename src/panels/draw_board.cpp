/*
 * Paints one frame of the board from back to front. The theme's palette and the computed layout go
 * into a frame description that the row drawers and the contents' hooks share through one drawing
 * object. That object and the repaint timer also gather results while painting, so the report is
 * built last. The order of the calls is the stacking order.
 */
#include "panels/draw_board.hpp"

#include "layout/board_layout.hpp"
#include "panels/board_overlays.hpp"
#include "panels/board_rows_drawing.hpp"
#include "render/theme_palette.hpp"

#include <cmath>

namespace merovan {

// The order of the two calls matters: fmax returns its other argument when one is NaN, so NaN
// becomes 0.1 before fmin sees it. A multiplier of 5 gives 3.
float bounded_scroll_speed(float multiplier) { return std::fmin(std::fmax(0.1F, multiplier), 3.0F); }

BoardReport draw_board(Painter& painter, const DisplayData& data, const AppConfig& config, const BoardInputs& inputs,
                       BoardContents& contents) {
    const ThemePalette palette = theme_palette(config.ui.theme);
    const BoardLayout layout = compute_board_layout(
        {inputs.window_size,
         board_design(palette.look_flag),
         compute_optional_row(data.show_daily_thought_panel, data.show_laws_and_customs_panel, data.laws_and_customs),
         {data.tefillos.size(), data.classes.size()}});
    // Declared before the frame, which holds a pointer to it, so it outlives every use during the
    // drawing.
    NextRepaint next_repaint;
    const BoardFrame frame{data,
                           config,
                           palette,
                           config.ui.language,
                           layout.scale,
                           std::fmax(inputs.frame_seconds, 0.0F),
                           bounded_scroll_speed(config.ui.scroll_speed_multiplier),
                           inputs.gui_seconds,
                           inputs.logo,
                           &next_repaint};

    painter.fill_background(layout.window, palette.board_fill);
    // A handle whose id is 0 counts as no picture.
    if (inputs.background && inputs.background->id != 0)
        painter.image(*inputs.background, layout.board_area,
                      unmultiplied(255, 255, 255, background_alpha(config.branding.background_opacity)));
    // The flash needs both the setting and a running alert, while the countdown further down needs
    // only the alert.
    if (config.alerts.sof_zman_ksh_enabled && data.sof_zman_alert_seconds) {
        painter.fill_rect(layout.board_area,
                          alert_flash_colour(inputs.gui_seconds, config.alerts.sof_zman_ksh_flash_hz));
        next_repaint.within(seconds_to_next_flash(inputs.gui_seconds, config.alerts.sof_zman_ksh_flash_hz));
    }

    // The slot decision is made once here, so all rows work from the same one.
    BoardDrawing drawing{painter, contents, frame, layout,
                         compute_slot_decision(config.payments, config.experimental, data.show_jewish_history_panel)};
    // The clip ends when the lambda returns, before the next row sets its own.
    const auto row = [&](const Rect& rect, void (*draw)(BoardDrawing&)) {
        const ScopedClip clip(painter, rect);
        draw(drawing);
    };
    row(layout.rows.top, draw_top_row);
    row(layout.rows.middle, draw_middle_row);
    if (layout.rows.optional) row(*layout.rows.optional, draw_optional_row);
    row(layout.rows.learning, draw_learning_row);
    row(layout.rows.notice_bar, draw_notice_bar);
    row(layout.rows.ticker, draw_ticker_bar);

    // Painted after the rows and outside their clips, so the box can lie across several rows.
    if (data.sof_zman_alert_seconds) {
        const std::string text = countdown_text(*data.sof_zman_alert_seconds, config.ui.language);
        contents.draw_countdown(painter, frame, layout.window, contents.shaped(text));
    }
    if (const auto badge = test_badge_text(inputs.test_day_offset, inputs.time_override))
        contents.draw_test_badge(painter, frame, layout.window, *badge);
    // Read only now, because the rows set the live-stream flag as they draw.
    return {drawing.live_stream_drawn, next_repaint.seconds()};
}

}  // namespace merovan
