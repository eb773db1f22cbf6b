// The cost of the board's long texts: laying out (wrapping and shaping) a 3 KB Hebrew text, which
// happens only when the text, the width or the size changes, against the cached frame that
// follows (digest of the text, painting the visible rows, advancing the scroll). The painter here
// measures with a fixed advance and paints nowhere, so the figures are the text library's own.

#include "null_painter.hpp"
#include "text/auto_scroll.hpp"
#include "text/bidi_text.hpp"
#include "text/html_text.hpp"
#include "text/text_block.hpp"
#include "text/wrapped_text.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace merovan {
namespace {

using testing::NullPainter;

// About 3 KB of Hebrew with a time, brackets, an English name and niqqud, as a Hayom Yom text has.
std::string hebrew_text() {
    std::string text;
    while (text.size() < 3072)
        text +=
            "אדמו״ר הזקן אמר: צריכים לחיות עם הזמן (עם פרשת השבוע ופרשת היום). בשעה 7:00 בבוקר "
            "לומדים Tanya פרק ה׳, וְאָהַבְתָּ לְרֵעֲךָ כָּמוֹךָ. ";
    return text;
}

std::string english_text() {
    std::string text;
    while (text.size() < 3072)
        text +=
            "The Alter Rebbe said: One must live with the times, with the weekly portion and the daily "
            "portion. At 7:00 in the morning we learn Tanya, chapter five (with commentary).\n";
    return text;
}

const Rect area{{0.0F, 0.0F}, {420.0F, 300.0F}};
const TextStyle body{FontFamily::proportional, 20.0F, opaque(250, 247, 239)};

void BM_WrapAndShapeHebrew3K(benchmark::State& state) {
    NullPainter painter;
    const std::string text = hebrew_text();
    for (auto _ : state)
        benchmark::DoNotOptimize(layout_text_block(painter, text, body, area.width(), HorizontalAlign::right));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_WrapAndShapeHebrew3K)->Unit(benchmark::kMicrosecond);

void BM_CachedHebrewFrame3K(benchmark::State& state) {
    NullPainter painter;
    const std::string text = hebrew_text();
    ScrollingText scrolling;
    const ScrollFrame frame{1.0F / 60.0F, 0.5F, 0.0F};
    auto_scroll_area(painter, area, text, body, HorizontalAlign::right, scrolling, frame);
    for (auto _ : state) auto_scroll_area(painter, area, text, body, HorizontalAlign::right, scrolling, frame);
}
BENCHMARK(BM_CachedHebrewFrame3K)->Unit(benchmark::kMicrosecond);

void BM_ShapeBidiText3K(benchmark::State& state) {
    const std::string text = hebrew_text();
    for (auto _ : state) benchmark::DoNotOptimize(shape_bidi_text(text));
}
BENCHMARK(BM_ShapeBidiText3K)->Unit(benchmark::kMicrosecond);

void BM_WrapPanelTextEnglish3K(benchmark::State& state) {
    NullPainter painter;
    const std::string text = english_text();
    for (auto _ : state) benchmark::DoNotOptimize(wrap_panel_text(painter, area.width(), text, 18.0F));
}
BENCHMARK(BM_WrapPanelTextEnglish3K)->Unit(benchmark::kMicrosecond);

void BM_CachedJustifiedEnglishFrame3K(benchmark::State& state) {
    NullPainter painter;
    const std::string text = english_text();
    WrappedTextCache wrapped;
    ScrollingText scrolling;
    const ScrollFrame frame{1.0F / 60.0F, 0.5F, 0.0F};
    for (int warm = 0; warm < 2; ++warm) {
        wrap_text_cached(wrapped, painter, area.width(), text, 18.0F);
        auto_scroll_area(painter, area, wrapped.wrapped_text, body, HorizontalAlign::left, scrolling, frame);
    }
    for (auto _ : state) {
        wrap_text_cached(wrapped, painter, area.width(), text, 18.0F);
        auto_scroll_area(painter, area, wrapped.wrapped_text, body, HorizontalAlign::left, scrolling, frame);
    }
}
BENCHMARK(BM_CachedJustifiedEnglishFrame3K)->Unit(benchmark::kMicrosecond);

// One word of N bytes broken into rows of about 40 characters: linear in N (each doubling of N
// doubles the time); a word past 64 KiB is cut there first, so its cost stops growing.
void BM_BreakOneLongWord(benchmark::State& state) {
    NullPainter painter;
    const std::string word(static_cast<std::size_t>(state.range(0)), 'w');
    for (auto _ : state)
        benchmark::DoNotOptimize(layout_text_block(painter, word, body, area.width(), HorizontalAlign::left));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BreakOneLongWord)->RangeMultiplier(4)->Range(4 << 10, 4 << 20)->Unit(benchmark::kMicrosecond);

void BM_CachedHtmlFrame(benchmark::State& state) {
    NullPainter painter;
    std::string html;
    while (html.size() < 3072) html += "<p>In <b>1492</b> the <a href=\"x\">expulsion</a> from Spain &amp; more.</p>";
    const ThemePalette palette = theme_palette(ThemePreset::heritage);
    HtmlTextCache cache;
    AutoScrollState scroll;
    const ScrollFrame frame{1.0F / 60.0F, 0.5F, 0.0F};
    draw_html_text(painter, area, html, palette, 18.0F, cache, scroll, frame);
    for (auto _ : state) draw_html_text(painter, area, html, palette, 18.0F, cache, scroll, frame);
}
BENCHMARK(BM_CachedHtmlFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace merovan
