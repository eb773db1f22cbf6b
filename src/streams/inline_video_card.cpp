/*
 * Draws the live-stream card for one frame and steers the player from the same call. An empty
 * address paints a hint and returns before the player is touched; otherwise the key is set,
 * autoplay may start the stream, and the player is polled before its texture is painted. The
 * fallback is built only when no picture was painted: texts are laid out, their sizes become
 * positions, and the same rectangles serve for drawing the buttons and for testing the click.
 * Laid-out texts live in the caller's view, so they carry over from frame to frame.
 */
#include "streams/inline_video_card.hpp"

#include "common/white_space.hpp"
#include "streams/external_player.hpp"
#include "streams/inline_video_settings.hpp"

namespace merovan {
namespace {

constexpr float text_size = 14.0F;          // the board style's body text
constexpr float row_spacing = 8.0F;         // between the fallback's rows and between the buttons
constexpr Vec2 button_padding{8.0F, 4.0F};  // around a button's label
constexpr float button_radius = 3.0F;
constexpr Colour error_colour{255, 128, 128, 255};  // #FF8080

struct CardTexts {
    std::string_view hint;
    std::string_view explanation;
    std::string_view retry;
    std::string_view open;
    std::string_view open_failed;
};

/// The note that frames arrive but are larger than the player takes, with both sizes. Hebrew writes
/// a size "W על H" ("W by H"): the numbers stay in reading order when the line is set from the right.
std::string frames_too_large_text(DisplayLanguage language, const InlineFramesTooLarge& note) {
    // Width comes first in both languages: a 2560 by 1440 frame reads "2560 x 1440" in English and
    // "2560 על 1440" in Hebrew.
    const auto size = [&](PictureSize s) {
        const std::string by = language == DisplayLanguage::english ? " x " : " על ";
        return std::to_string(s.width) + by + std::to_string(s.height);
    };
    if (language == DisplayLanguage::english)
        return "Inline stream: frames arrive but are too large to show (" + size(note.frame) + " pixels, at most " +
               size(note.limit) + ").";
    return "שידור פנימי: תמונות מגיעות אך גדולות מדי להצגה (" + size(note.frame) + " פיקסלים, לכל היותר " +
           size(note.limit) + ")";
}

// Both tables are static and view string literals, so the returned reference stays valid after the
// call. Any language other than english gets the Hebrew table, as in frames_too_large_text.
const CardTexts& card_texts(DisplayLanguage language) {
    static constexpr CardTexts english{"Set an embed URL in Settings.",
                                       "Inline video is available on Ubuntu with ffmpeg (inside this panel).",
                                       "Retry inline", "Open external", "Open failed"};
    static constexpr CardTexts hebrew{"הגדר כתובת URL בהגדרות", "שידור פנימי זמין באובונטו עם ffmpeg (נפתח בתוך הפאנל)",
                                      "נסה שוב פנימי", "פתח חיצוני", "שגיאה בפתיחה"};
    return language == DisplayLanguage::english ? english : hebrew;
}

/// The block of `text` wrapped at `width` and set from its start side, laid out again only when the
/// text, the style, the width or the fonts changed.
const TextBlock& laid_out(InlineVideoCardView::Block& slot, const TextMeasurer& measurer, std::string_view text,
                          const TextStyle& style, float width) {
    // A new slot has width -1, which differs from any non-negative width, so its first use lays
    // the text out even when the text is empty.
    if (slot.text != text || slot.width != width || slot.style != style ||
        slot.font_generation != measurer.font_generation()) {
        // The slot keeps its own copy because `text` may view a temporary, as the too-large note
        // and the error line do; the next frame's comparison needs the characters to be still
        // there.
        slot.text = std::string(text);
        slot.width = width;
        slot.style = style;
        slot.font_generation = measurer.font_generation();
        slot.block = layout_text_block(measurer, text, style, width, HorizontalAlign::start);
    }
    // The reference points into the slot, so each text shown in a frame needs a slot of its own: a
    // second text laid out in the same slot would replace the first before it is drawn.
    return slot.block;
}

// Fill and outline take the given colour with alpha 40 and 140 in place of its own alpha, while
// the label keeps the colour of its style. Stepping back half the label's size from the centre
// gives its top-left corner.
void draw_button(Painter& painter, const Rect& rect, const TextBlock& label, Colour colour) {
    painter.fill_rect(rect, Colour{colour.r, colour.g, colour.b, 40}, button_radius);
    painter.stroke_rect(rect, Colour{colour.r, colour.g, colour.b, 140}, 1.0F, button_radius);
    draw_text_block(painter, label, rect.centre() - label.size * 0.5F);
}

}  // namespace

// Stacks the pieces downwards from the area's top-left corner. With the corner at (0, 0), an
// explanation 20 high and labels of 80x18 and 100x18, the buttons start at y = 28 and are 26 high;
// Retry spans x 0 to 96, Open 104 to 220, and the next row starts at y = 62.
InlineVideoFallbackLayout layout_inline_video_fallback(const Rect& area, Vec2 explanation, Vec2 retry_label,
                                                       Vec2 open_label, std::optional<Vec2> status,
                                                       std::optional<Vec2> frames_too_large,
                                                       std::optional<Vec2> error) {
    InlineVideoFallbackLayout out;
    float y = area.min.y;
    out.explanation = {area.min.x, y};
    y += explanation.y + row_spacing;
    // The taller label sets the height of both buttons, so they share their top and bottom edges.
    const float button_height = std::max(retry_label.y, open_label.y) + 2.0F * button_padding.y;
    out.retry_button = {{area.min.x, y}, {area.min.x + retry_label.x + 2.0F * button_padding.x, y + button_height}};
    const float open_x = out.retry_button.max.x + row_spacing;
    out.open_button = {{open_x, y}, {open_x + open_label.x + 2.0F * button_padding.x, y + button_height}};
    y += button_height + row_spacing;
    // An absent block takes neither a row nor its spacing, so the blocks after it move up.
    if (status) {
        out.status = Vec2{area.min.x, y};
        y += status->y + row_spacing;
    }
    if (frames_too_large) {
        out.frames_too_large = Vec2{area.min.x, y};
        y += frames_too_large->y + row_spacing;
    }
    if (error) out.error = Vec2{area.min.x, y};
    return out;
}

std::optional<std::chrono::milliseconds> inline_video_card_body(Painter& painter, const Rect& area,
                                                                const InlineVideoCardInput& input, InlinePlayer& player,
                                                                InlineVideoCardView& view,
                                                                const StreamServices& services,
                                                                TextureUploader& textures) {
    const CardTexts& texts = card_texts(input.language);
    const TextStyle style{FontFamily::proportional, text_size, input.text_colour};
    const ExperimentalConfig& experimental = input.experimental;

    // Trimmed once here, so an address of white space alone counts as empty, and the key, the
    // inline start and the external launch all get the same text.
    const std::string_view address = trim(experimental.web_embed_url);
    if (address.empty()) {
        draw_text_block(painter, laid_out(view.hint, painter, texts.hint, style, area.width()), area.min);
        return std::nullopt;
    }

    const InlineVideoParams params = compute_inline_video_params(experimental);
    const bool streamvu = experimental.web_embed_kind == WebEmbedKind::streamvu_direct_hls;
    // The key comes before the start and the poll, so both act on a player that already belongs to
    // this frame's settings.
    set_inline_player_key(
        player, compute_inline_player_key(address, experimental.web_embed_kind, experimental.web_embed_muted, params),
        textures);
    // Reached on every frame while autoplay is on, so it relies on start_inline_stream to decide
    // whether a start is due. The false here is true for a click on Retry.
    if (experimental.web_embed_autoplay)
        start_inline_stream(player, address, streamvu, params, false, input.now, services, textures);
    poll_inline_stream(player, input.now, textures);
    const auto repaint = inline_repaint_after(player, params, input.now);
    // Once a picture is painted, the buttons are neither drawn nor tested, so a click does nothing
    // here.
    if (paint_inline_frame(painter, area, player.frame_texture)) return repaint;

    // A label is one row exactly as wide as itself (a Hebrew one is set from the right of that width).
    const auto label = [&](InlineVideoCardView::Block& slot, std::string_view text) -> const TextBlock& {
        // The added 1.0F gives the wrapping some slack: a label measured at 80 is laid out at
        // width 81.
        return laid_out(slot, painter, text, style, painter.measure_text(text, style.family, style.size).x + 1.0F);
    };
    const TextBlock& explanation = laid_out(view.explanation, painter, texts.explanation, style, area.width());
    const TextBlock& retry_label = label(view.retry_label, texts.retry);
    const TextBlock& open_label = label(view.open_label, texts.open);
    // A null pointer means that the row is absent. size_of turns it into an empty optional, and
    // the layout then leaves that row's position empty too.
    const TextBlock* status = nullptr;
    const TextBlock* too_large = nullptr;
    const TextBlock* error = nullptr;
    if (player.status) status = &laid_out(view.status, painter, *player.status, style, area.width());
    if (player.frames_too_large)
        too_large = &laid_out(view.frames_too_large, painter,
                              frames_too_large_text(input.language, *player.frames_too_large), style, area.width());
    if (player.last_error) {
        const std::string text = std::string(texts.open_failed) + ": " + *player.last_error;
        error = &laid_out(view.error, painter, text, TextStyle{style.family, style.size, error_colour}, area.width());
    }
    const auto size_of = [](const TextBlock* block) { return block ? std::optional<Vec2>(block->size) : std::nullopt; };
    const InlineVideoFallbackLayout layout = layout_inline_video_fallback(
        area, explanation.size, retry_label.size, open_label.size, size_of(status), size_of(too_large), size_of(error));

    draw_text_block(painter, explanation, layout.explanation);
    draw_button(painter, layout.retry_button, retry_label, input.text_colour);
    draw_button(painter, layout.open_button, open_label, input.text_colour);
    // The positions may be dereferenced here because each is set exactly when its block pointer is
    // not null.
    if (status) draw_text_block(painter, *status, *layout.status);
    if (too_large) draw_text_block(painter, *too_large, *layout.frames_too_large);
    if (error) draw_text_block(painter, *error, *layout.error);

    // Tested after drawing, so what a click changes in the player shows in a later frame. The
    // buttons lie row_spacing apart, so one point cannot hit both.
    if (input.click && layout.retry_button.contains(*input.click))
        start_inline_stream(player, address, streamvu, params, true, input.now, services, textures);
    else if (input.click && layout.open_button.contains(*input.click))
        start_external_launch(player, address, streamvu, experimental.web_embed_muted, services);
    // Asked again instead of returning `repaint`, because a click may just have changed the
    // player's state.
    return inline_repaint_after(player, params, input.now);
}

}  // namespace merovan
