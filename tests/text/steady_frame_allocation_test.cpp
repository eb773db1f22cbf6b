// A steady frame of a cached text allocates nothing: once a self-scrolling text or an HTML text is
// laid out, painting it again and advancing its scroll takes no memory from the heap, however long
// the text. This executable counts every operator new of the process (its own replacement below).

#include "null_painter.hpp"
#include "text/auto_scroll.hpp"
#include "text/html_text.hpp"
#include "text/text_block.hpp"
#include "text/wrapped_text.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<long> allocations{0};

void* counted_allocation(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return counted_allocation(size); }
void* operator new[](std::size_t size) { return counted_allocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace merovan {
namespace {

using testing::NullPainter;

std::string long_hebrew_text() {
    std::string text;
    while (text.size() < 3000)
        text += "אדמו״ר הזקן אמר: צריכים לחיות עם הזמן (עם פרשת השבוע) ופרשת היום, בשעה 7:00 בבוקר. ";
    return text;
}

TEST(SteadyFrame, painting_a_cached_text_again_allocates_nothing) {
    NullPainter painter;
    const Rect area{{0.0F, 0.0F}, {400.0F, 200.0F}};
    const std::string hebrew = long_hebrew_text();
    std::string html;
    for (int i = 0; i < 30; ++i) html += "<p>In <b>1492</b> the <a href=\"x\">expulsion</a> &amp; more.</p>";
    const std::string english = "The Alter Rebbe said: one must live with the times. " + html;
    const TextStyle style{FontFamily::proportional, 20.0F, opaque(255, 255, 255)};
    const ThemePalette palette = theme_palette(ThemePreset::heritage);
    ScrollingText scrolling;
    HtmlTextCache html_cache;
    AutoScrollState html_scroll;
    WrappedTextCache wrapped;
    const ScrollFrame frame{1.0F / 60.0F, 0.5F, 0.0F};

    // The first frame lays everything out (and the counter sees it).
    const long start = allocations.load();
    auto_scroll_area(painter, area, hebrew, style, HorizontalAlign::right, scrolling, frame);
    draw_html_text(painter, area, html, palette, 18.0F, html_cache, html_scroll, frame);
    wrap_text_cached(wrapped, painter, 400.0F, english, 18.0F);

    const long before = allocations.load();
    ASSERT_GT(before - start, 0);
    for (int i = 0; i < 600; ++i) {  // ten seconds at 60 frames a second: rest, then moving
        auto_scroll_area(painter, area, hebrew, style, HorizontalAlign::right, scrolling, frame);
        draw_html_text(painter, area, html, palette, 18.0F, html_cache, html_scroll, frame);
        wrap_text_cached(wrapped, painter, 400.0F, english, 18.0F);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(scrolling.scroll.offset, 0.0F);
    EXPECT_GT(painter.painted_bytes, 0u);
}

// The clock is laid out again every second. Into a block and a scratch kept from the seconds
// before, a clock of a length seen before takes nothing from the heap, in either direction.
TEST(SteadyFrame, laying_a_new_second_out_again_in_kept_memory_allocates_nothing) {
    NullPainter painter;
    const TextStyle style{FontFamily::proportional, 46.0F, opaque(255, 255, 255)};
    TextBlock row;
    TextBlock block;
    TextLayoutScratch scratch;
    const auto lay_out = [&](const std::string& clock) {
        layout_text_row(painter, clock, style, 1000.0F, HorizontalAlign::centre, row, scratch);
        layout_text_block(painter, clock, style, 1000.0F, HorizontalAlign::left, block, scratch);
    };
    lay_out("10:00:00 pm");
    lay_out("10:00:00 אחה\"צ");
    std::string clock = "10:00:00 pm";
    std::string hebrew = "10:00:00 אחה\"צ";
    const long before = allocations.load();
    for (int second = 1; second < 60; ++second) {
        clock[6] = hebrew[6] = static_cast<char>('0' + second / 10);
        clock[7] = hebrew[7] = static_cast<char>('0' + second % 10);
        lay_out(clock);
        lay_out(hebrew);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(block.rows.size(), 1u);
}

}  // namespace
}  // namespace merovan
