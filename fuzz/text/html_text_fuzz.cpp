// The HTML subset of the Jewish History text, read into a rich text and laid out as the card lays it
// out. Checks: the sections lie inside the text, in order, one after another, none empty, and cover
// it; from UTF-8 input the text is UTF-8; laying it out hands the measurer a bounded number of
// bytes per byte shown, and every run lies inside the laid-out glyphs.

#include "common/utf8.hpp"
#include "fuzz_check.hpp"
#include "null_painter.hpp"
#include "render/theme_palette.hpp"
#include "text/html_text.hpp"
#include "text/panel_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    const std::string_view html = fuzz::input_text(data, size);
    const ThemePalette palette = theme_palette(ThemePreset::heritage);

    const RichText rich = parse_html_text(html, 18.0F, palette.body_text, palette.accent_color);
    std::size_t covered = 0;
    for (const TextSection& section : rich.sections) {
        FUZZ_CHECK(section.begin == covered);
        FUZZ_CHECK(section.end > section.begin && section.end <= rich.text.size());
        covered = section.end;
    }
    FUZZ_CHECK(covered == rich.text.size());
    FUZZ_CHECK(rich.text.size() <= html.size());
    if (is_valid_utf8(html)) FUZZ_CHECK(is_valid_utf8(rich.text));

    testing::NullPainter painter;
    const TextBlock block = layout_text_block(painter, rich, 240.0F, HorizontalAlign::start);
    FUZZ_CHECK(painter.measured_bytes <= 16 * std::min(rich.text.size(), panel_text_limit) + 64);
    for (const TextRun& run : block.runs) {
        FUZZ_CHECK(static_cast<std::size_t>(run.begin) + run.length <= block.glyphs.size());
        FUZZ_CHECK(run.style < block.styles.size());
    }

    // The card: a cut text keeps its ellipsis however the cut falls in a tag.
    HtmlTextCache cache;
    AutoScrollState scroll;
    const Rect area{{0.0F, 0.0F}, {240.0F, 120.0F}};
    draw_html_text(painter, area, html, palette, 18.0F, cache, scroll, ScrollFrame{0.016F, 1.0F, 0.0F});
    if (trimmed_panel_text(html).cut) FUZZ_CHECK(cache.block.glyphs.find(panel_text_ellipsis) != std::string::npos);
    return 0;
}
