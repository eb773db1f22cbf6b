#include "owner_center/owner_palette.hpp"

#include "owner_center/appearance_page_model.hpp"
#include "support/contrast.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

using testing::contrast_ratio;
using testing::mark_contrast;
using testing::Rgb8;
using testing::small_text_value_contrast;

Rgb8 rgb(OwnerColour colour) {
    const Rgb c = owner_rgb(colour);
    return {c.r, c.g, c.b};
}

Rgb8 rgb(Rgb c) { return {c.r, c.g, c.b}; }

// The Owner Center and the guided setup draw in these colours whatever the board's theme. Their
// texts are small (13 to 15 points): every text colour reaches 7:1 by value on every fill it is
// drawn on, so that its anti-aliased letters read at 4.5:1 at their cores on the screen.
TEST(OwnerPalette, every_text_colour_reaches_7_to_1_by_value_on_every_fill_it_lies_on) {
    using enum OwnerColour;
    struct Use {
        const char* what;
        OwnerColour text;
        OwnerColour fill;
    };
    const Use uses[] = {
        {"text in cards, bands and the page area", cream, ink},
        {"secondary buttons", cream, umber},
        {"warnings and errors, a marked field's label, the issue count, the message line", alert, ink},
        {"the footer's issue lines", salmon, ink},
        {"notes, summary keys, UNSAVED, the current step", gold, ink},
        {"SAVED, the step row's separators", stone, ink},
        {"READY TO START, the paired line", green, ink},
        {"titles on the title bands, the current page's button", ink, cream},
        {"widgets at rest", ink, stone},
        {"widgets hovered", ink, sand},
        {"widgets pressed, the primary buttons", ink, gold},
        {"page subtitles", slate, cream},
        {"hints in empty fields", slate, stone},
        {"hints in empty fields, hovered", slate, sand},
    };
    for (const Use& use : uses) {
        SCOPED_TRACE(use.what);
        EXPECT_GE(contrast_ratio(rgb(use.text), rgb(use.fill)), small_text_value_contrast);
    }
}

// The theme buttons of the Appearance page: each label in its own colour on its preview fill.
TEST(OwnerPalette, every_theme_button_s_label_reaches_7_to_1_by_value_on_its_fill) {
    for (const ThemeButton& button : theme_buttons) {
        SCOPED_TRACE(std::string(button.label));
        const Rgb8 label = button.ink_label ? rgb(OwnerColour::ink) : Rgb8{255, 255, 255};
        EXPECT_GE(contrast_ratio(label, rgb(button.fill)), small_text_value_contrast);
    }
}

// Every mark that shows a control or its state reaches 3:1 on what lies next to it.
TEST(OwnerPalette, every_mark_of_a_control_or_a_state_reaches_3_to_1_on_what_lies_next_to_it) {
    using enum OwnerColour;
    struct Use {
        const char* what;
        Rgb8 mark;
        Rgb8 next_to_it;
    };
    const Use uses[] = {
        {"the focus mark, round a control on a card, a band or the page area", rgb(cream), rgb(ink)},
        {"a check, an arrow, a slider's grab, the caret, on a widget at rest", rgb(ink), rgb(stone)},
        {"the same on a widget hovered", rgb(ink), rgb(sand)},
        {"the same on a widget pressed", rgb(ink), rgb(gold)},
        {"a widget at rest on a card or the page area", rgb(stone), rgb(ink)},
        {"a widget marked for a problem: its frame", rgb(alert), rgb(ink)},
        {"the page shown: its button", rgb(cream), rgb(ink)},
        {"a scroll bar's grab on its ground", rgb(rule), rgb(ink)},
        {"a scroll bar's grab, hovered", rgb(stone), rgb(ink)},
        {"a scroll bar's grab, held", rgb(sand), rgb(ink)},
        {"the resize grip on the window", rgb(ink), rgb(khaki)},
        {"the resize grip, hovered", rgb(umber), rgb(khaki)},
        {"the current theme's border round its button", rgb(theme_button_border), rgb(ink)},
    };
    for (const Use& use : uses) {
        SCOPED_TRACE(use.what);
        EXPECT_GE(contrast_ratio(use.mark, use.next_to_it), mark_contrast);
    }
}

}  // namespace
}  // namespace merovan
