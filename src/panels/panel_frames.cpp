/*
 * Paints frames, title cards and single-line texts from rectangles that the layout code has
 * already placed. draw_titled_panel_cards joins the pieces: the frame goes down first, then the
 * title card the look calls for, then the body card's fill, and the caller's body is painted on
 * top afterwards. Accent titles travel in two forms, the shaped text that is measured and painted
 * and the unshaped one that decides the side. No state is kept here between calls, so the order of
 * painting alone decides what covers what.
 */
#include "panels/panel_frames.hpp"

#include "panels/board_contents.hpp"
#include "text/bidi_text.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace merovan {
namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6";  // U+2026

// The text cut to `max_width` with an ellipsis, or the text itself when it fits.
std::string_view fitted_line(const TextMeasurer& measurer, std::string_view text, const TextStyle& style,
                             float max_width, std::string& storage) {
    // A text that fits comes back as the caller's own view and `storage` stays untouched. A cut
    // line points into `storage`, so that string must outlive the returned view.
    if (measurer.measure_text(text, style.family, style.size).x <= max_width) return text;
    // The ellipsis takes its share first: with a limit of 100 and an ellipsis 12 wide, the text is
    // fitted to 88. When no room is left, `keep` is 0 and the ellipsis stands alone.
    const float room = max_width - measurer.measure_text(ellipsis, style.family, style.size).x;
    const std::size_t keep = room > 0.0F ? measurer.fit_text(text, style.family, style.size, room) : 0;
    storage.assign(text.substr(0, keep));
    storage += ellipsis;
    return storage;
}

}  // namespace

void draw_frame(Painter& painter, const Rect& frame, const FrameColours& colours) {
    if (colours.fill.a != 0) painter.fill_rect(frame, colours.fill, colours.radius);
    if (colours.stroke_width > 0.0F && colours.stroke.a != 0)
        painter.stroke_rect(frame, colours.stroke, colours.stroke_width, colours.radius);
}

FrameColours titled_panel_colours(BoardDesign look, const ThemePalette& palette) {
    const FrameBox& box = titled_panel_frame(look);
    return {palette.card_fill, palette.frame_stroke, box.stroke, box.radius};
}

void draw_one_line(Painter& painter, Vec2 top_left, std::string_view text, const TextStyle& style, float max_width) {
    std::string storage;
    painter.text(top_left, fitted_line(painter, text, style, max_width, storage), style);
}

void draw_title_label(Painter& painter, const Rect& area, std::string_view title, std::string_view shaped,
                      Colour colour, float size) {
    if (title.empty()) return;
    const TextStyle style{FontFamily::proportional, size, colour};
    const float width = painter.measure_text(shaped, style.family, size).x;
    // In an area from x = 0 to 200, a shaped title 50 wide starts at 148 when it holds Hebrew and
    // at 2 otherwise.
    const float x = contains_hebrew_letter(title) ? area.max.x - 2.0F - width : area.min.x + 2.0F;
    // Centring uses half the font size, not the measured height: size 20 around a centre of y = 50
    // starts at 40.
    painter.text({x, area.centre().y - size * 0.5F}, shaped, style);
}

void draw_header_bar_card(Painter& painter, const Rect& card, std::string_view shaped_title,
                          const ThemePalette& palette, float scale) {
    painter.fill_rect(card, palette.header_fill);
    // The band is already painted by now, so a card without a title still shows its bar.
    if (shaped_title.empty()) return;
    const Rect area = header_bar_title_area(card);
    const TextStyle style{FontFamily::proportional, 19.0F * scale, palette.header_text};
    std::string storage;
    const std::string_view line = fitted_line(painter, shaped_title, style, area.width(), storage);
    // Measured again because the line may have been cut, and centring needs the width of what is
    // really painted.
    const float width = painter.measure_text(line, style.family, style.size).x;
    // A line taller than the area starts at its top instead of being centred.
    const float y = area.min.y + std::max((area.height() - style.size) * 0.5F, 0.0F);
    painter.text({area.centre().x - width * 0.5F, y}, line, style);
}

void draw_accent_header_card(Painter& painter, const Rect& card, std::string_view title, std::string_view shaped,
                             const ThemePalette& palette, float scale) {
    const AccentHeaderLayout header = layout_accent_header(card, scale);
    painter.fill_rect(header.bar, palette.accent_color, 2.0F);
    const Colour colour = palette.dark_theme ? palette.body_text : palette.header_fill;
    draw_title_label(painter, header.title_area, title, shaped, colour, 17.0F * scale);
}

void draw_titled_panel_cards(Painter& painter, const TitledPanelLayout& panel, BoardDesign look,
                             const ThemePalette& palette, std::string_view title, BoardContents& contents,
                             float scale) {
    draw_frame(painter, panel.frame.frame, titled_panel_colours(look, palette));
    {
        // The inner block ends this clip before the body card is filled; otherwise the fill would
        // be cut to the title card.
        const ScopedClip clip(painter, panel.title);
        const std::string_view shaped = title.empty() ? title : contents.shaped(title);
        if (look == BoardDesign::bar)
            draw_header_bar_card(painter, panel.title, shaped, palette, scale);
        else
            draw_accent_header_card(painter, panel.title, title, shaped, palette, scale);
    }
    if (panel.body.empty()) return;
    const ScopedClip clip(painter, panel.body);
    painter.fill_rect(panel.body, palette.card_fill);
}

void draw_schedule_header_card(Painter& painter, const Rect& cell, std::string_view shaped_title,
                               const ThemePalette& palette, float scale) {
    const float middle = cell.centre().y;
    const float square = 8.0F * scale;
    painter.fill_circle({cell.min.x + square * 0.5F, middle}, 3.5F * scale, palette.accent_color);
    // At scale 1 in a cell starting at x = 0, the dot is centred on 4 and the title starts at 16;
    // a title 100 wide then moves the rule's start to 124.
    float x = cell.min.x + square + 8.0F;
    if (!shaped_title.empty()) {
        const TextStyle style{FontFamily::proportional, 18.0F * scale, palette.top_bar_text};
        painter.text({x, middle - style.size * 0.5F}, shaped_title, style);
        x += painter.measure_text(shaped_title, style.family, style.size).x + 8.0F;
    }
    // A title that reaches the cell's right edge leaves no rule, since the line would otherwise
    // run backwards.
    if (cell.max.x > x) painter.line({x, middle}, {cell.max.x, middle}, scaled(palette.top_bar_text, 0.18F), 1.0F);
}

}  // namespace merovan
