#pragma once
// The Owner Center's twelve named colours (opaque RGB). The model names a colour wherever a text's
// colour carries meaning (the state badge, message lines); the pages turn names into toolkit colours.
// Its texts are small (13 to 15 points) and anti-aliased: the cores of their letters fall short of
// their ink, so every text colour reaches 7:1 by value on the fills it is drawn on, for 4.5:1 as
// drawn: cream, alert, salmon, gold, stone and green on ink (cards, bands, the page area), cream
// on umber (secondary buttons), ink on cream, stone, sand and gold (title bands, widgets), slate
// on cream, stone and sand (subtitles, hints). Every mark of a control or a state (the focus mark,
// a check, an arrow, the scroll bar's grab, the resize grip) reaches 3:1 on what lies next to it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace merovan {

enum class OwnerColour : std::uint8_t {
    ink,     // dark bands and cards, text on light fills
    cream,   // default text, light bands
    gold,    // primary buttons, footer border, current step, notes
    rule,    // borders of bands and cards
    umber,   // secondary buttons, border of widgets at rest
    stone,   // widgets at rest, "SAVED", separators of the step row
    sand,    // hovered widgets
    khaki,   // window background
    alert,   // message lines, issue count, error lines
    salmon,  // footer issue line
    slate,   // page subtitles, hints in empty fields
    green,   // "READY TO START", the line that the display is paired
};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Rgb&) const = default;
};

/// The RGB value of a named colour.
constexpr Rgb owner_rgb(OwnerColour colour) {
    constexpr std::array<Rgb, 12> table = {{
        {31, 21, 15},     // ink
        {236, 235, 224},  // cream
        {210, 163, 58},   // gold
        {157, 156, 146},  // rule
        {61, 50, 41},     // umber
        {214, 213, 201},  // stone
        {218, 196, 150},  // sand
        {143, 140, 126},  // khaki
        {255, 128, 128},  // alert
        {255, 174, 154},  // salmon
        {58, 52, 45},     // slate: darker than (76, 70, 62), for hints on hovered (sand) fields
        {155, 211, 148},  // green: light, for the ink cards it lies on
    }};
    return table[static_cast<std::size_t>(colour)];
}

}  // namespace merovan
