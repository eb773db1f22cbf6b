#include "owner_center/owner_palette.hpp"

#include "support/contrast.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

using testing::contrast_ratio;
using testing::readable_contrast;
using testing::Rgb8;

Rgb8 rgb(OwnerColour colour) {
    const Rgb c = owner_rgb(colour);
    return {c.r, c.g, c.b};
}

// The Owner Center and the guided setup draw in these colours whatever the board's theme: every
// text colour against every fill it is drawn on reaches 4.5:1.
TEST(OwnerPalette, every_text_colour_reaches_4_5_to_1_on_every_fill_it_lies_on) {
    using enum OwnerColour;
    struct Use {
        const char* what;
        OwnerColour text;
        OwnerColour fill;
    };
    const Use uses[] = {
        {"text in cards and bands", cream, ink},
        {"text on the page area", cream, umber},
        {"secondary buttons", cream, umber},
        {"warnings and errors in cards, the issue count, the message line's band", alert, ink},
        {"the label of a field in error on the page area", alert, umber},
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
        EXPECT_GE(contrast_ratio(rgb(use.text), rgb(use.fill)), readable_contrast);
    }
}

}  // namespace
}  // namespace merovan
