// Long texts as the board shows them, in real frames (off-screen driver) with the board's fonts: a
// Hebrew card (shaped row by row, right-aligned), an English card (wrapped and justified) and an
// HTML card, at the top of their texts and again after they scrolled. The frames are written as
// PNG files (text_cards_top.png, text_cards_scrolled.png in this test's build folder) for a person
// to read; the checks below read pixels back.

#include "config/app_config.hpp"
#include "render/theme_palette.hpp"
#include "support/gl_test_window.hpp"
#include "support/test_output_dir.hpp"
#include "text/auto_scroll.hpp"
#include "text/html_text.hpp"
#include "text/text_block.hpp"
#include "text/wrapped_text.hpp"
#include "ui/imgui_painter.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <link.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace merovan {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Original texts in the manner of a daily study card: Hebrew with times, brackets, an English
// name and a verse with niqqud; English in paragraphs.
constexpr std::string_view hebrew_text =
    "אדמו״ר הזקן אמר: צריכים לחיות עם הזמן, כלומר עם פרשת השבוע ופרשת היום. בכל בוקר בשעה 7:00 "
    "לומדים שיעור בתניא (פרק ה׳) ובחומש עם פירוש רש״י, ואחר כך אומרים תהלים כפי שנחלק לימי החודש.\n"
    "וְאָהַבְתָּ לְרֵעֲךָ כָּמוֹךָ – זהו כלל גדול בתורה. הרב אמר לתלמידיו [בשנת תרנ״ח] שהאהבה לכל יהודי "
    "היא יסוד העבודה, ואין היא תלויה במעלתו של הזולת. The Rebbe repeated this often.\n"
    "מנחה בשעה 1:45 וערבית מיד אחרי השקיעה. השיעור השבועי יתקיים ביום רביעי בערב, ובו ילמדו את "
    "הפרק הבא בספר ״היום יום״ ויסכמו את הלימוד של השבוע שעבר. כל המתפללים מוזמנים להשתתף ולהביא "
    "את בני המשפחה. בסוף השיעור יתקיים כיבוד קל לכבוד שמחת המשפחה שחגגה בר מצוה בשבוע שעבר.\n"
    "עוד אמר: מה שאדם רואה או שומע צריך להיות לו הוראה בעבודת ה׳. ויש ללמוד מכל דבר, גם מן הדברים "
    "הקטנים שבחיי היום יום, כיצד להוסיף בתורה ובמצוות ובאהבת ישראל.\n"
    "הלוח מציג את זמני התפילות לפי מיקום בית הכנסת: עלות השחר, הנץ החמה, סוף זמן קריאת שמע (מגן "
    "אברהם והגר״א), חצות, מנחה גדולה, פלג המנחה, השקיעה וצאת הכוכבים. בערב שבת מופיע זמן הדלקת "
    "הנרות, ובמוצאי שבת זמן צאת השבת.\n"
    "בשבוע הבא יחול ראש חודש שבט, ובו נאמר הלל בדילוג. ביום חמישי יתקיים כינוס לנוער בשעה 8:30 "
    "בערב באולם הקטן, ובשבת שלאחריו תהיה סעודה שלישית משותפת לכל הקהל. מי שרוצה להקדיש את הלימוד "
    "לעילוי נשמת קרוביו מתבקש לפנות לגבאי עד יום רביעי.\n"
    "ויהי רצון שנזכה ללמוד וללמד, לשמור ולעשות ולקיים את כל דברי תלמוד תורה באהבה.";

constexpr std::string_view english_text =
    "The Alter Rebbe said: One must live with the times, that is, with the weekly Torah portion and "
    "with the portion of the day. Every morning at 7:00 a class in Tanya (chapter five) is given, "
    "followed by Chumash with the commentary of Rashi and the day's Tehillim.\n"
    "\n"
    "Love your fellow as yourself: this is a great principle of the Torah. The Rebbe told his "
    "students that love for every Jew is the foundation of the service of G-d, and that it does not "
    "depend on the other person's standing or learning.\n"
    "\n"
    "Mincha is at 1:45 pm and Maariv right after sunset. The weekly class meets on Wednesday "
    "evening, when the next chapter is learned and the past week's study is reviewed. Everyone is "
    "welcome to come and to bring the family; light refreshments follow the class, in honour of "
    "the family that celebrated a bar mitzvah last week.\n"
    "\n"
    "The board shows the times of the day for the synagogue's place: dawn, sunrise, the latest time "
    "for the morning Shema by both opinions, midday, the earliest Mincha, plag haMincha, sunset and "
    "nightfall. On Friday it shows the time of candle lighting, and on Saturday night the end of "
    "Shabbos.\n"
    "\n"
    "Next week is Rosh Chodesh Shevat, with half Hallel. On Thursday the youth gathering meets at "
    "8:30 pm in the small hall, and on the following Shabbos there is a communal third meal for the "
    "whole congregation. Whoever wishes to dedicate the learning in memory of a relative is asked to "
    "speak to the gabbai by Wednesday.\n"
    "\n"
    "May we merit to learn and to teach, to keep and to do and to fulfil all the words of the Torah "
    "with love.";

constexpr std::string_view history_html =
    "<p>In <b>1492</b> (5252) the Jews of Spain were expelled by the decree of "
    "<a href=\"https://example.org/\">Ferdinand and Isabella</a>; the last of them left on the "
    "ninth of Av.</p><p>Many found refuge in <i>Portugal</i> and in the lands of the "
    "<u>Ottoman Empire</u>, where Sultan Bayezid II welcomed them.<br/>Their communities kept the "
    "customs of Sefarad for centuries &mdash; to this day.</p>"
    "<p>בשנת <b>תרנ״ח</b> נוסדה הישיבה &quot;תומכי תמימים&quot; בעיירה ליובאוויטש, ובה למדו "
    "<a>נגלה וחסידות</a> יחד.</p>"
    "<p>In <b>1040</b> (4800) Rashi, the great commentator on the Torah and the Talmud, was born in "
    "Troyes, in the north of France. His commentary is printed to this day beside almost every "
    "page of the Talmud, and beside the Chumash as well.</p>"
    "<p>In <b>1135</b> Maimonides was born in Cordoba, on the eve of Passover. His <i>Mishneh Torah</i> "
    "gathered the whole of Jewish law into fourteen books.</p>";

constexpr int window_width = 1000;
constexpr int window_height = 440;
constexpr float header = 34.0F;
constexpr float margin = 10.0F;
constexpr float body_size = 20.0F;
constexpr float html_size = 18.0F;

struct Card {
    Rect frame;
    Rect body() const { return inset(frame, {margin, margin, header + margin, margin}); }
};

constexpr Card hebrew_card{{{10.0F, 20.0F}, {330.0F, 420.0F}}};
constexpr Card english_card{{{340.0F, 20.0F}, {660.0F, 420.0F}}};
constexpr Card html_card{{{670.0F, 20.0F}, {990.0F, 420.0F}}};

// Everything the three cards keep between frames, as the board's view state does.
struct Cards {
    ScrollingText hebrew;
    WrappedTextCache english_wrapped;
    ScrollingText english;
    HtmlTextCache history;
    AutoScrollState history_scroll;
};

void draw_card_frame(Painter& painter, const Card& card, std::string_view title, const ThemePalette& palette) {
    painter.fill_rect(card.frame, palette.card_fill);
    painter.stroke_rect(card.frame, palette.frame_stroke, 2.0F);
    const Rect bar{card.frame.min + Vec2{2.0F, 2.0F}, {card.frame.max.x - 2.0F, card.frame.min.y + header}};
    painter.fill_rect(bar, palette.header_fill);
    const TextStyle style{FontFamily::bold, 19.0F, palette.header_text};
    const TextBlock row = layout_text_row(painter, title, style, bar.width() - 2.0F * margin, HorizontalAlign::start);
    draw_text_block(painter, row, {bar.min.x + margin, bar.min.y + (bar.height() - 19.0F) * 0.5F});
}

void draw_cards(Painter& painter, Cards& cards, const ThemePalette& palette, const ScrollFrame& frame) {
    const TextStyle body{FontFamily::proportional, body_size, palette.body_text};
    draw_card_frame(painter, hebrew_card, "היום יום – כ״ח טבת", palette);
    auto_scroll_area(painter, hebrew_card.body(), hebrew_text, body, HorizontalAlign::right, cards.hebrew, frame);

    draw_card_frame(painter, english_card, "Hayom Yom", palette);
    wrap_text_cached(cards.english_wrapped, painter, english_card.body().width(), english_text, body_size);
    auto_scroll_area(painter, english_card.body(), cards.english_wrapped.wrapped_text, body, HorizontalAlign::left,
                     cards.english, frame);

    draw_card_frame(painter, html_card, "Jewish History", palette);
    draw_html_text(painter, html_card.body(), history_html, palette, html_size, cards.history, cards.history_scroll,
                   frame);
}

// Mesa's software driver keeps some of what these frames make it allocate in its own globals, and
// SDL unloads the driver when the window closes: LeakSanitizer then sees blocks nobody points to,
// inside a library it can no longer name. Keeping the driver loaded until the process ends leaves
// those blocks reachable, as they are.
void keep_graphics_driver_loaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view name = info->dlpi_name == nullptr ? "" : info->dlpi_name;
            if (name.find("/dri/") != std::string_view::npos)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

int difference(const Pixel& p, Colour c) { return std::abs(p[0] - c.r) + std::abs(p[1] - c.g) + std::abs(p[2] - c.b); }

class TextCardsTest : public ::testing::Test {
protected:
    TextCardsTest() : window(window_width, window_height) {}
    void SetUp() override {
        ASSERT_TRUE(window.ready()) << window.error();
        keep_graphics_driver_loaded();
        window.fonts().install_fonts(FontConfig{});
    }
    void frame(Cards& cards, const ScrollFrame& scroll) {
        const Colour bg = palette.board_fill;
        window.frame({bg.r, bg.g, bg.b}, [&](ImDrawList& list) {
            ImGuiPainter painter(list, window.fonts());
            draw_cards(painter, cards, palette, scroll);
        });
    }
    bool is_ink(int x, int y) { return difference(window.pixel(x, y), palette.card_fill) > 90; }
    // Leftmost and rightmost ink of the band [top, top + height) inside [left, right); -1 when none.
    std::pair<int, int> ink_extent(int left, int right, int top, int height) {
        int first = -1;
        int last = -1;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < right; ++x)
                if (is_ink(x, y)) {
                    if (first < 0 || x < first) first = x;
                    last = std::max(last, x);
                }
        return {first, last};
    }

    testing::GlTestWindow window;
    const ThemePalette palette = theme_palette(ThemePreset::heritage);
};

TEST_F(TextCardsTest, long_cards_are_wrapped_aligned_justified_and_scrolled) {
    Cards cards;
    frame(cards, {0.0F, 1.0F, 0.0F});  // lays out and bakes the fonts
    frame(cards, {0.0F, 1.0F, 0.0F});
    ASSERT_TRUE(window.write_png(testing::test_output_dir() / "text_cards_top.png"));

    // Hebrew: every row ends at the body's right edge; the body overflows and will scroll.
    const Rect hebrew_body = hebrew_card.body();
    const TextBlock& hebrew = cards.hebrew.layout.block;
    EXPECT_GT(hebrew.size.y, hebrew_body.height() + 100.0F);
    int hebrew_rows = 0;
    for (const auto& row : hebrew.rows) {
        const int top = static_cast<int>(hebrew_body.min.y + row.y);
        if (row.run_count == 0 || top + static_cast<int>(row.height) > static_cast<int>(hebrew_body.max.y)) continue;
        const auto [left, right] = ink_extent(static_cast<int>(hebrew_body.min.x), static_cast<int>(hebrew_body.max.x),
                                              top + 2, static_cast<int>(row.height) - 4);
        SCOPED_TRACE(top);
        EXPECT_NEAR(right, hebrew_body.max.x - 1.0F, 4.0F);
        EXPECT_GT(left, hebrew_body.min.x - 1.0F);
        ++hebrew_rows;
    }
    EXPECT_GE(hebrew_rows, 15);

    // English: justified rows start at the left edge and reach the wrap width (body less 6 points);
    // a paragraph's last row may end anywhere.
    const Rect english_body = english_card.body();
    const TextBlock& english = cards.english.layout.block;
    const float wrap_edge = english_body.min.x + english_body.width() - 6.0F;
    int justified = 0;
    int rows_seen = 0;
    for (std::size_t i = 0; i + 1 < english.rows.size(); ++i) {
        const auto& row = english.rows[i];
        const int top = static_cast<int>(english_body.min.y + row.y);
        if (row.run_count == 0 || english.rows[i + 1].run_count == 0) continue;  // empty, or a paragraph's last
        if (top + static_cast<int>(row.height) > static_cast<int>(english_body.max.y)) break;
        const auto [left, right] =
            ink_extent(static_cast<int>(english_body.min.x), static_cast<int>(english_body.max.x), top + 2,
                       static_cast<int>(row.height) - 4);
        SCOPED_TRACE(top);
        EXPECT_NEAR(left, english_body.min.x, 3.0F);
        EXPECT_LE(right, wrap_edge + 1.0F);
        ++rows_seen;
        // Whole blanks leave up to one blank (about 5 points at 20 points) short of the wrap width.
        if (static_cast<float>(right) >= wrap_edge - 7.0F) ++justified;
    }
    EXPECT_GE(rows_seen, 8);
    EXPECT_EQ(justified, rows_seen);

    // Nothing is painted below a body: the card's margin under it stays the card's fill.
    for (const Card& card : {hebrew_card, english_card, html_card})
        for (int x = static_cast<int>(card.body().min.x); x < static_cast<int>(card.body().max.x); x += 3)
            EXPECT_FALSE(is_ink(x, static_cast<int>(card.body().max.y) + 2)) << x;

    // Ten seconds later at three times the speed: 4 s of rest, then 66 points a second.
    const Pixel before =
        window.pixel(static_cast<int>(hebrew_body.max.x) - 30, static_cast<int>(hebrew_body.min.y) + 10);
    for (int i = 0; i < 10; ++i) frame(cards, {1.0F, 3.0F, 0.0F});
    EXPECT_FLOAT_EQ(cards.hebrew.scroll.offset, std::min(6 * 66.0F, hebrew.size.y - hebrew_body.height()));
    EXPECT_GT(cards.english.scroll.offset, 0.0F);
    ASSERT_TRUE(window.write_png(testing::test_output_dir() / "text_cards_scrolled.png"));
    EXPECT_NE(window.pixel(static_cast<int>(hebrew_body.max.x) - 30, static_cast<int>(hebrew_body.min.y) + 10), before);
}

}  // namespace
}  // namespace merovan
