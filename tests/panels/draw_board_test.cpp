// Whole frames of the board through the recording painter and the recording contents: the order of
// painting, what each hook is given, the slots and the report, and the rule that a Hebrew and an
// English board have the same rectangles.

#include "panels/draw_board.hpp"

#include "board_fixture.hpp"
#include "layout/board_layout.hpp"
#include "panels/board_panels.hpp"
#include "recording_contents.hpp"
#include "render/recording_painter.hpp"
#include "support/rect_near.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using testing::board_config;
using testing::board_data;
using testing::HookCall;
using testing::RecordingContents;
using testing::rect;

// The same-rectangles test runs over this list. A preset missing here is not tested there, so a
// new one has to be added by hand together with the array size.
constexpr std::array<ThemePreset, 6> all_themes{ThemePreset::heritage,      ThemePreset::classic_dark,
                                                ThemePreset::steel_blue,    ThemePreset::forest,
                                                ThemePreset::high_contrast, ThemePreset::paper_light};

// What one call of draw_board leaves behind. Painter and contents stay side by side so that a
// hook's op_index can be compared with the operations of the same frame.
struct Frame {
    RecordingPainter painter;
    RecordingContents contents;
    BoardReport report;
};

// Draws one board into a new painter and new contents, so operation indices and hook counts start
// from nothing in each call. With the default inputs only the window size is set, and the alert,
// test badge and background tests fill in the rest themselves.
std::unique_ptr<Frame> draw(const DisplayData& data, const AppConfig& config, BoardInputs inputs = {{1280, 720}}) {
    auto frame = std::make_unique<Frame>();
    // The painter's own rectangle is the window, which is why operations and overlays outside
    // every panel clip are expected to carry the whole window as their clip.
    frame->painter = RecordingPainter(Rect{{0, 0}, inputs.window_size});
    frame->report = draw_board(frame->painter, data, config, inputs, frame->contents);
    return frame;
}

// Computes the expected layout from the same data and theme, so that tests compare rectangles by
// name instead of by literal numbers. The window has to be the one given to draw, or the two sets
// of rectangles differ.
BoardLayout layout_of(const DisplayData& data, const AppConfig& config, Vec2 window = {1280, 720}) {
    return compute_board_layout(
        {window, board_design(theme_palette(config.ui.theme).look_flag),
         compute_optional_row(data.show_daily_thought_panel, data.show_laws_and_customs_panel, data.laws_and_customs)});
}

TEST(DrawBoard, paints_the_panel_the_background_the_flash_the_rows_then_the_overlays) {
    DisplayData data = board_data();
    // 125 seconds are 2 minutes and 5 seconds, hence the 02:05 expected in the countdown below.
    data.sof_zman_alert_seconds = 125;
    const AppConfig config = board_config(ThemePreset::heritage);
    BoardInputs inputs{{1280, 720}};
    inputs.gui_seconds = 0.25;  // the first half second at 2 Hz: red
    inputs.background = TextureHandle{7, 640, 360};
    // The day offset and the time override together make up the badge text: -1 gives "-1d" and the
    // override gives 07:05:09, with each part padded to two digits.
    inputs.test_day_offset = -1;
    inputs.time_override = 7h + 5min + 9s;
    const auto frame = draw(data, config, inputs);
    const auto& ops = frame->painter.ops();
    ASSERT_GE(ops.size(), 3u);

    // The first three operations are checked by fixed index, so anything new painted before the
    // rows shifts them. The panel fill covers the whole window, while the background and the flash
    // keep 4 units off each edge: 1280 - 4 = 1276 and 720 - 4 = 716.
    EXPECT_EQ(std::get<FillRectOp>(ops[0]).rect, rect(0, 0, 1280, 720));
    EXPECT_EQ(std::get<FillRectOp>(ops[0]).colour, theme_palette(ThemePreset::heritage).board_fill);
    const auto background = std::get<ImageOp>(ops[1]);
    EXPECT_EQ(background.rect, rect(4, 4, 1276, 716));  // stretched over the board area
    EXPECT_EQ(background.tint, unmultiplied(255, 255, 255, 219));
    // The texture coordinates run from 0 to 1 on both axes, so the whole image is used and
    // stretched to the board area whatever its own proportions are.
    EXPECT_EQ(background.uv_min, (Vec2{0, 0}));
    EXPECT_EQ(background.uv_max, (Vec2{1, 1}));
    EXPECT_EQ(std::get<FillRectOp>(ops[2]),
              (FillRectOp{rect(4, 4, 1276, 716), unmultiplied(220, 0, 0, 55), 0, rect(0, 0, 1280, 720)}));

    // The rows come after the flash, and the two overlays after everything, under no clip but the window's.
    const auto calls = frame->contents.calls;
    // Both overlays have to be there before the indices counted from the end are used, since
    // size() - 2 would wrap around on a shorter list.
    ASSERT_GE(calls.size(), 2u);
    // Leaves out the two overlays at the end. An op_index of at least 3 means that the panel, the
    // background and the flash were already painted when the hook was called.
    for (std::size_t i = 0; i + 2 < calls.size(); ++i) EXPECT_GE(calls[i].op_index, 3u) << calls[i].hook;
    EXPECT_EQ(calls[calls.size() - 2].hook, "countdown");
    EXPECT_EQ(calls[calls.size() - 2].text, "Sof Zman Krias Shema in 02:05");
    EXPECT_EQ(calls.back().hook, "test_badge");
    EXPECT_EQ(calls.back().text, "TEST: -1d 07:05:09");
    // The index equals the final count of operations, so nothing was painted after the badge hook
    // was called, and the recording hook itself adds nothing to the painter.
    EXPECT_EQ(calls.back().op_index, ops.size());
    EXPECT_EQ(calls.back().clip, rect(0, 0, 1280, 720));
    EXPECT_EQ(calls.back().area, rect(0, 0, 1280, 720));  // anchored to the window
    EXPECT_EQ(calls[calls.size() - 2].area, rect(0, 0, 1280, 720));
    // Depth 0 shows that no clip was left pushed, and no unmatched pops shows that none was popped
    // too often. The depth alone would not tell the second case.
    EXPECT_EQ(frame->painter.clip_depth(), 0u);
    EXPECT_EQ(frame->painter.unmatched_pops(), 0);
}

// The countdown depends on the alert seconds alone, while the flash also needs the setting. The
// three draws go through seconds without the setting, both together, and the setting without
// seconds.
TEST(DrawBoard, the_flash_needs_the_alert_enabled_the_countdown_only_the_alert) {
    DisplayData data = board_data();
    AppConfig config = board_config(ThemePreset::steel_blue);
    config.alerts.sof_zman_ksh_enabled = false;
    data.sof_zman_alert_seconds = 60;
    // Counts fills of the board area in either flash colour, red or white, so the result does not
    // depend on which half of the flash cycle the frame falls in. The panel fill is not counted
    // because it covers the whole window.
    const auto flashes = [](const Frame& frame) {
        return std::count_if(frame.painter.ops().begin(), frame.painter.ops().end(), [](const PaintOp& op) {
            const auto* fill = std::get_if<FillRectOp>(&op);
            return fill != nullptr && fill->rect == rect(4, 4, 1276, 716) &&
                   (fill->colour == unmultiplied(220, 0, 0, 55) || fill->colour == unmultiplied(255, 255, 255, 35));
        });
    };
    const auto disabled = draw(data, config);
    EXPECT_EQ(flashes(*disabled), 0);
    EXPECT_EQ(disabled->contents.of("countdown").size(), 1u);

    config.alerts.sof_zman_ksh_enabled = true;
    BoardInputs later{{1280, 720}};
    // At 2 Hz the colour changes every half second: 0.0 to 0.5 is red and 0.5 to 1.0 is white, so
    // 0.75 falls in the white half.
    later.gui_seconds = 0.75;
    const auto enabled = draw(data, config, later);
    EXPECT_EQ(flashes(*enabled), 1);
    // No background image is set here, so the flash follows the panel fill directly at index 1,
    // not at index 2 as in the first test.
    EXPECT_EQ(std::get<FillRectOp>(enabled->painter.ops()[1]).colour, unmultiplied(255, 255, 255, 35));

    config.alerts.sof_zman_ksh_enabled = true;
    data.sof_zman_alert_seconds.reset();
    const auto no_alert = draw(data, config);
    EXPECT_TRUE(no_alert->contents.of("countdown").empty());
    // The default inputs carry no day offset and no time override, so the badge hook is not called
    // at all.
    EXPECT_TRUE(no_alert->contents.of("test_badge").empty());
    EXPECT_EQ(flashes(*no_alert), 0);
}

// Without contents of its own the board still paints both overlays, as its very last operations and

// The report says when the board changes by itself: the flash at its next change, nothing when

// With the board's own contents: a line on the ticker moves in every frame.
TEST(DrawBoard, a_ticker_line_asks_for_the_next_frame) {
    DisplayData data = board_data();
    const AppConfig config = board_config(ThemePreset::forest);
    // The real panels are needed here, because the report has to include movement that the
    // contents bring about, and the recording contents have none.
    BoardPanels contents;
    RecordingPainter painter(Rect{{0, 0}, {1280, 720}});
    const BoardInputs inputs{{1280, 720}};
    // Infinity is how the report says that no repaint is needed for the board's own sake; 0.0
    // below asks for one at once.
    EXPECT_EQ(draw_board(painter, data, config, inputs, contents).next_repaint_seconds,
              std::numeric_limits<double>::infinity());
    data.ticker_text = "Rain after noon";
    EXPECT_EQ(draw_board(painter, data, config, inputs, contents).next_repaint_seconds, 0.0);
}

// nothing moves (the recording contents draw no ticker and no scrolling text).
TEST(DrawBoard, the_report_says_when_the_flash_changes_next) {
    DisplayData data = board_data();
    AppConfig config = board_config(ThemePreset::heritage);
    EXPECT_EQ(draw(data, config)->report.next_repaint_seconds, std::numeric_limits<double>::infinity());
    data.sof_zman_alert_seconds = 60;
    BoardInputs inputs{{1280, 720}};
    inputs.gui_seconds = 10.1;  // 2 Hz: the colour changes at 10.5
    // 10.5 - 10.1 = 0.4 is the time left in the current half second. The comparison allows a
    // tolerance because 10.1 has no exact binary value.
    EXPECT_NEAR(draw(data, config, inputs)->report.next_repaint_seconds, 0.4, 1e-9);
    config.alerts.sof_zman_ksh_enabled = false;  // the countdown alone changes with the second
    EXPECT_EQ(draw(data, config, inputs)->report.next_repaint_seconds, std::numeric_limits<double>::infinity());
}

// under no clip but the window's: the countdown's red box at the top centre, then the badge at 10, 10.
TEST(DrawBoard, the_overlays_are_painted_by_default_last_above_the_rows) {
    DisplayData data = board_data();
    // 6000 seconds are exactly 100 minutes. The countdown does not go over to hours, so the
    // minutes grow to three digits and 100:00 is expected.
    data.sof_zman_alert_seconds = 6000;
    BoardInputs inputs{{1280, 720}};
    inputs.test_day_offset = 1;
    inputs.time_override = 8h + 30min;
    RecordingPainter painter(Rect{{0, 0}, inputs.window_size});
    // The base class is used as it stands, so its own overlay painting runs. The recording
    // contents would only note the calls and leave no operations to look at.
    BoardContents contents;
    draw_board(painter, data, board_config(ThemePreset::heritage, DisplayLanguage::english), inputs, contents);

    const auto& ops = painter.ops();
    // Keeps the step back of seven operations below within the list.
    ASSERT_GE(ops.size(), 7u);
    const auto last = ops.end() - 7;  // countdown: fill, stroke, text; badge: fill, stroke, text, hint
    const auto& countdown = std::get<FillRectOp>(last[0]);
    EXPECT_EQ(countdown.colour, unmultiplied(180, 0, 0, 210));
    // 640 is half the window's 1280. The test checks the centre and not the left edge, because the
    // box's width is not what is being fixed here.
    EXPECT_EQ(countdown.rect.centre().x, 640);
    EXPECT_EQ(countdown.rect.min.y, 18);
    EXPECT_EQ(countdown.clip, rect(0, 0, 1280, 720));
    EXPECT_EQ(std::get<TextOp>(last[2]).text, "Sof Zman Krias Shema in 100:00");
    EXPECT_EQ(std::get<FillRectOp>(last[3]).rect.min, (Vec2{10, 10}));
    // A positive offset is written with its plus sign, as a negative one is with its minus in the
    // first test.
    EXPECT_EQ(std::get<TextOp>(last[5]).text, "TEST: +1d 08:30:00");
    EXPECT_EQ(std::get<TextOp>(last[6]).text, "Settings -> Testing can change day/time");
    EXPECT_EQ(painter.clip_depth(), 0u);
}

TEST(DrawBoard, the_hebrew_countdown_is_shaped) {
    DisplayData data = board_data();
    // 299 seconds are 4 minutes and 59 seconds, so the text holds 04:59. The reversal covers the
    // digits as well, which turns them into 95:40 at the start of the expected string.
    data.sof_zman_alert_seconds = 299;
    const auto frame = draw(data, board_config(ThemePreset::heritage, DisplayLanguage::hebrew));
    const auto countdown = frame->contents.of("countdown");
    ASSERT_EQ(countdown.size(), 1u);
    EXPECT_EQ(countdown[0].text, "95:40 דועב ש\"ק ןמז ףוס");  // the test contents' shaping reverses
}

// Everything but the texts: the rectangles, their colours and clips, and where the hooks were called.
// The schedule header's rule starts after its title, so its left end follows the title's width.
struct Geometry {
    // Everything painted except text, in painting order. Comparing the vectors therefore also
    // catches a shape that is missing, added or painted at another point.
    std::vector<PaintOp> shapes;
    // The name and the area of each hook call, in call order. The texts and the language are left
    // out because they are meant to differ between the two boards.
    std::vector<std::pair<std::string, Rect>> hooks;
    bool operator==(const Geometry&) const = default;
};

Geometry geometry_of(const Frame& frame) {
    Geometry geometry;
    for (const auto& op : frame.painter.ops())
        if (const auto* line = std::get_if<LineOp>(&op); line && line->from.y == line->to.y) {
            // Sets the left end of a horizontal line to 0 and keeps its right end, height, colour,
            // width and clip. Lines from 300 to 900 and from 340 to 900 at the same height thus
            // compare equal. Vertical separators take the other branch and are compared whole.
            geometry.shapes.push_back(LineOp{{0, line->from.y}, line->to, line->colour, line->width, line->clip});
        } else if (!std::holds_alternative<TextOp>(op)) {
            geometry.shapes.push_back(op);
        }
    for (const auto& call : frame.contents.calls) geometry.hooks.emplace_back(call.hook, call.area);
    return geometry;
}

TEST(DrawBoard, a_hebrew_and_an_english_board_have_the_same_rectangles) {
    DisplayData data = board_data();
    // Both optional cards are switched on, so the rule is tested for the optional row as well.
    data.show_daily_thought_panel = true;
    data.show_laws_and_customs_panel = true;
    data.laws_and_customs = "Laws";
    for (ThemePreset theme : all_themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const auto english = draw(data, board_config(theme, DisplayLanguage::english));
        const auto hebrew = draw(data, board_config(theme, DisplayLanguage::hebrew));
        EXPECT_EQ(geometry_of(*english), geometry_of(*hebrew));
        // Makes sure that the language really changed something. If both boards had the same
        // texts, the equal geometry above would prove nothing.
        EXPECT_NE(english->painter.texts(), hebrew->painter.texts());
    }
}

TEST(DrawBoard, every_paint_stays_inside_the_window_and_the_clips_pair_up) {
    // Besides two common sizes, the list has a very low window and a tiny one, where the panels
    // have little or no room and rectangles are most likely to come out wrong.
    for (const Vec2 window : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{640, 200}, Vec2{200, 120}}) {
        for (ThemePreset theme : {ThemePreset::heritage, ThemePreset::paper_light}) {
            SCOPED_TRACE(std::to_string(window.x) + " x " + std::to_string(window.y));
            DisplayData data = board_data();
            data.show_daily_thought_panel = true;
            const auto frame = draw(data, board_config(theme), BoardInputs{window});
            const Rect bounds{{0, 0}, window};
            for (const auto& op : frame->painter.ops()) {
                const Rect clip = std::visit([](const auto& o) { return o.clip; }, op);
                // A clip that does not change when cut by the window lies wholly inside it. The
                // test is on the clip and not on the painted rectangle, which may reach further as
                // long as its clip holds it back.
                EXPECT_EQ(intersect(clip, bounds), clip);
            }
            EXPECT_EQ(frame->painter.clip_depth(), 0u);
            EXPECT_EQ(frame->painter.unmatched_pops(), 0);
        }
    }
}

TEST(DrawBoard, the_hooks_get_the_rectangles_of_the_layout) {
    const DisplayData data = board_data();
    const AppConfig config = board_config(ThemePreset::heritage);
    const auto frame = draw(data, config);
    const BoardLayout layout = layout_of(data, config);
    // std::get throws if the layout holds the other look, so the test also fails when this theme
    // stops using the bar look.
    const auto& top = std::get<TopRowBarLook>(layout.top);
    const auto& times = std::get<TimesAreaBarLook>(layout.middle.times);

    const auto bodies = frame->contents.of("panel_body");
    // Finds the area given to one kind of body. A body that was not drawn yields an empty
    // rectangle, so the comparison fails with a readable message instead of reading past the end.
    const auto body = [&](PanelBody kind) {
        const auto found = std::find_if(bodies.begin(), bodies.end(),
                                        [&](const HookCall& c) { return c.kind == static_cast<int>(kind); });
        return found == bodies.end() ? Rect{} : found->area;
    };
    EXPECT_EQ(body(PanelBody::top_card), top.top_card.body_content);
    EXPECT_EQ(body(PanelBody::hayom_yom_hebrew), top.hayom_yom_hebrew.body_content);
    EXPECT_EQ(body(PanelBody::jewish_history), layout.middle.jewish_history.body_content);
    EXPECT_EQ(body(PanelBody::hayom_yom_english), layout.middle.hayom_yom_english.body_content);
    EXPECT_EQ(body(PanelBody::tehillim), layout.learning.tehillim.body_content);
    EXPECT_EQ(body(PanelBody::daily_study), layout.learning.daily_study.body_content);
    // With both optional cards off, the six bodies checked above have to be the whole set; an
    // extra or repeated call would pass the lookups but not this count.
    EXPECT_EQ(bodies.size(), 6u);

    const auto rows = frame->contents.of("time_rows");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].area, times.zmanim.body_content);
    // For this hook the kind field carries the number of rows in the list, here 2 for zmanim and 0
    // for classes further down.
    EXPECT_EQ(rows[0].kind, 2);
    EXPECT_EQ(rows[1].area, times.tefillos.body_content);
    EXPECT_EQ(rows[2].area, times.classes.body_content);
    EXPECT_EQ(rows[2].kind, 0);  // an empty list still gets its panel
    EXPECT_EQ(rows[0].palette, theme_palette(ThemePreset::heritage));
    // The lists come in the order of the TimesList enumerators, so the position in the calls
    // equals the enumerator's value.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].list, static_cast<TimesList>(i));

    const auto pieces = frame->contents.of("top_row_piece");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].kind, static_cast<int>(TopRowPiece::emblem));
    EXPECT_EQ(pieces[0].area, top.emblem);
    // The emblem is called under a clip equal to its own area, so whatever the hook paints cannot
    // spill into the cards beside it.
    EXPECT_EQ(pieces[0].clip, top.emblem);

    ASSERT_EQ(frame->contents.of("notice").size(), 1u);
    EXPECT_EQ(frame->contents.of("notice")[0].area, layout.notice_bar.frame.content);
    ASSERT_EQ(frame->contents.of("ticker").size(), 1u);
    EXPECT_EQ(frame->contents.of("ticker")[0].area, layout.rows.ticker);
}

TEST(DrawBoard, the_accent_look_hands_the_segments_and_the_times_cards_their_areas) {
    const DisplayData data = board_data();
    const AppConfig config = board_config(ThemePreset::classic_dark);
    const auto frame = draw(data, config);
    const BoardLayout layout = layout_of(data, config);
    const auto& top = std::get<TopRowAccentLook>(layout.top);
    const auto& times = std::get<TimesAreaAccentLook>(layout.middle.times);

    const auto pieces = frame->contents.of("top_row_piece");
    // In this look the date, the time and the Hebrew Hayom Yom are three segments of one bar,
    // where the bar look hands over only the emblem as a piece.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].area, top.date.content);
    EXPECT_EQ(pieces[1].area, top.time.content);
    EXPECT_EQ(pieces[2].kind, static_cast<int>(TopRowPiece::hayom_yom_hebrew_segment));
    EXPECT_EQ(pieces[2].area, top.hayom_yom_hebrew.content);

    // Two separators, after the date and time segments, in top_bar_text x 0.2.
    std::vector<LineOp> separators;
    // Picks the separators out by their shape: a line is vertical when both ends have the same x.
    // The horizontal header rules are passed over.
    for (const auto& op : frame->painter.ops())
        if (const auto* line = std::get_if<LineOp>(&op); line && line->from.x == line->to.x)
            separators.push_back(*line);
    ASSERT_EQ(separators.size(), 2u);
    EXPECT_EQ(separators[0].from, top.date.separator->from);
    EXPECT_EQ(separators[1].to, top.time.separator->to);
    EXPECT_EQ(separators[0].colour, scaled(theme_palette(ThemePreset::classic_dark).top_bar_text, 0.2F));

    const auto rows = frame->contents.of("time_rows");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].area, times.zmanim.rows);
    EXPECT_EQ(rows[1].area, times.tefillos.rows);
    EXPECT_EQ(rows[2].area, times.classes.rows);
    const ThemePalette board = theme_palette(ThemePreset::classic_dark);
    // The rows get a changed copy of the theme's palette: body_text is replaced by top_bar_text,
    // while the highlight colour stays. In the bar look the hook gets the theme's palette as it
    // is.
    EXPECT_EQ(rows[0].palette.body_text, board.top_bar_text);  // ordinary rows in top_bar_text
    EXPECT_EQ(rows[0].palette.highlight_text, board.highlight_text);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].list, static_cast<TimesList>(i));
}

TEST(DrawBoard, the_slots_report_the_live_stream_only_when_one_draws_it) {
    // One setup of the two replacement features and the result expected from it. The donation slot
    // has no effect while payments_on is false, so those cases leave it value-initialised.
    struct Case {
        const char* name;
        ThemePreset theme;
        bool stream_on;
        WebEmbedReplacePanel stream_slot;
        bool payments_on;
        PaymentReplacePanel donation_slot;
        bool jewish_history_on;
        bool drawn;
    };
    // The stream is not drawn when it is switched off, when its Jewish History slot is switched
    // off, or when the donation card takes the same slot. The Hebrew Hayom Yom slot is tried in
    // both looks because each paints it by another route.
    const Case cases[] = {
        {"off", ThemePreset::heritage, false, WebEmbedReplacePanel::jewish_history, false, {}, true, false},
        {"Jewish History", ThemePreset::heritage, true, WebEmbedReplacePanel::jewish_history, false, {}, true, true},
        {"Jewish History switched off",
         ThemePreset::heritage,
         true,
         WebEmbedReplacePanel::jewish_history,
         false,
         {},
         false,
         false},
        {"under the donation card", ThemePreset::steel_blue, true, WebEmbedReplacePanel::hayom_yom_english, true,
         PaymentReplacePanel::hayom_yom_english, true, false},
        {"Hebrew Hayom Yom, bar look",
         ThemePreset::heritage,
         true,
         WebEmbedReplacePanel::hayom_yom_hebrew,
         false,
         {},
         true,
         true},
        {"Hebrew Hayom Yom, accent look",
         ThemePreset::forest,
         true,
         WebEmbedReplacePanel::hayom_yom_hebrew,
         false,
         {},
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayData data = board_data();
        data.show_jewish_history_panel = c.jewish_history_on;
        AppConfig config = board_config(c.theme);
        config.experimental.web_embed_enabled = c.stream_on;
        config.experimental.web_embed_replace = c.stream_slot;
        config.payments.enabled = c.payments_on;
        config.payments.replace = c.donation_slot;
        const auto frame = draw(data, config);
        EXPECT_EQ(frame->report.live_stream_drawn, c.drawn);
        // The report and the hook have to agree: a drawn stream means exactly one call, and
        // otherwise there is none.
        EXPECT_EQ(frame->contents.of("live_stream").size(), c.drawn ? 1u : 0u);
    }
}

// True when exactly this text was painted under a clip that lies inside the given rectangle.
// Hebrew painted on the board has to be given in its shaped, reversed form. An empty clip does not
// count, since nothing of that text would be visible.
bool text_in(const Frame& frame, std::string_view text, const Rect& within) {
    for (const auto& op : frame.painter.texts())
        if (op.text == text && intersect(op.clip, within) == op.clip && !op.clip.empty()) return true;
    return false;
}

TEST(DrawBoard, the_english_hayom_yom_slot_titles_its_replacements_in_english_on_a_hebrew_board) {
    const DisplayData data = board_data();
    AppConfig config = board_config(ThemePreset::heritage, DisplayLanguage::hebrew);
    config.payments.enabled = true;
    config.payments.replace = PaymentReplacePanel::hayom_yom_english;
    const BoardLayout layout = layout_of(data, config);
    const auto donation = draw(data, config);
    EXPECT_TRUE(text_in(*donation, "DONATIONS", layout.middle.hayom_yom_english.title));
    ASSERT_EQ(donation->contents.of("donation").size(), 1u);
    // The hook is told English although the board is Hebrew: the language follows the slot here,
    // so the card's contents match its title.
    EXPECT_EQ(donation->contents.of("donation")[0].language, DisplayLanguage::english);
    EXPECT_EQ(donation->contents.of("donation")[0].area, layout.middle.hayom_yom_english.body_content);
    // The Jewish History title stays Hebrew (shaped).
    EXPECT_TRUE(text_in(*donation, "הירוטסיהב תודהי", layout.middle.jewish_history.title));

    // The donation card has to go first, because it wins over the stream when both are set to the
    // same slot.
    config.payments.enabled = false;
    config.experimental.web_embed_enabled = true;
    config.experimental.web_embed_replace = WebEmbedReplacePanel::hayom_yom_english;
    config.experimental.web_embed_url = "https://kotelv.example/player;c=1";
    const auto stream = draw(data, config);
    EXPECT_TRUE(text_in(*stream, "KOTEL LIVE", layout.middle.hayom_yom_english.title));
    EXPECT_EQ(stream->contents.of("live_stream")[0].language, DisplayLanguage::english);

    // In the Jewish History slot the title follows the board's language and the stream's address.
    config.experimental.web_embed_replace = WebEmbedReplacePanel::jewish_history;
    config.experimental.web_embed_url = "";
    const auto custom = draw(data, config);
    EXPECT_TRUE(text_in(*custom, "יח רודיש", layout.middle.jewish_history.title));
}

TEST(DrawBoard, the_switched_off_card_says_so_in_muted_text) {
    DisplayData data = board_data();
    data.show_jewish_history_panel = false;
    const AppConfig config = board_config(ThemePreset::heritage);
    // The layout is not given the Jewish History switch, so the card keeps its rectangle and title
    // when it is off and only its body changes.
    const BoardLayout layout = layout_of(data, config);
    const auto frame = draw(data, config);
    const auto texts = frame->painter.texts();
    const auto found =
        std::find_if(texts.begin(), texts.end(), [](const TextOp& t) { return t.text == "Disabled in settings"; });
    // Has to stop the test on failure, because the iterator is dereferenced in the next lines.
    ASSERT_NE(found, texts.end());
    EXPECT_EQ(found->top_left, layout.middle.jewish_history.body_content.min);
    EXPECT_EQ(found->style.colour, theme_palette(ThemePreset::heritage).muted_text);
    EXPECT_TRUE(text_in(*frame, "Jewish History", layout.middle.jewish_history.title));
}

TEST(DrawBoard, a_blank_daily_thought_gets_its_message_and_any_other_text_goes_unchanged) {
    DisplayData data = board_data();
    data.show_daily_thought_panel = true;
    // Spaces and line breaks alone count as blank, so the message takes the place of the text.
    data.daily_thought = " \n ";
    const auto english = draw(data, board_config(ThemePreset::heritage));
    const auto hebrew = draw(data, board_config(ThemePreset::heritage, DisplayLanguage::hebrew));
    // Returns the text handed to the daily thought body, or a marker if that body was not drawn,
    // so a missing card shows up as such in the failure.
    const auto text_of = [](const Frame& frame) {
        for (const auto& call : frame.contents.of("panel_body"))
            if (call.kind == static_cast<int>(PanelBody::daily_thought)) return call.text;
        return std::string("(none)");
    };
    EXPECT_EQ(text_of(*english), "No Daily Thought available for this date.");
    // The Hebrew message reaches the hook in reading order, unlike the titles, which are painted
    // already shaped.
    EXPECT_EQ(text_of(*hebrew), "לא נמצאה חשיבה יומית לתאריך זה");
    data.daily_thought = "  A thought  ";
    // The blanks at both ends are kept: blankness is tested on the text, but the text itself is
    // not trimmed.
    EXPECT_EQ(text_of(*draw(data, board_config(ThemePreset::heritage))), "  A thought  ");
}

TEST(DrawBoard, two_optional_cards_keep_the_right_frame_inside_its_clip) {
    DisplayData data = board_data();
    data.show_daily_thought_panel = true;
    data.show_laws_and_customs_panel = true;
    data.laws_and_customs = "Laws";
    const auto frame = draw(data, board_config(ThemePreset::heritage), BoardInputs{{1920, 1080}});
    const BoardLayout layout = layout_of(data, board_config(ThemePreset::heritage), {1920, 1080});
    // Both optionals hold a value only because the two cards were switched on and the laws text is
    // not blank, so these settings have to stay together with this line.
    const Rect laws = layout.optional->laws_and_customs->frame.frame;
    bool found = false;
    for (const auto& op : frame->painter.ops()) {
        const auto* stroke = std::get_if<StrokeRectOp>(&op);
        if (stroke == nullptr || stroke->rect != laws) continue;
        found = true;
        // The outline equals its own intersection with the clip, so all four sides are visible,
        // including the right one at the end of the row.
        EXPECT_EQ(intersect(stroke->rect, stroke->clip), stroke->rect);  // not cut by the row's clip
    }
    // Without this the test would pass even if no stroke with that rectangle had been painted.
    EXPECT_TRUE(found);
    const auto bodies = frame->contents.of("panel_body");
    EXPECT_EQ(std::count_if(bodies.begin(), bodies.end(),
                            [](const HookCall& c) { return c.kind == static_cast<int>(PanelBody::laws_and_customs); }),
              1);
}

TEST(DrawBoard, the_yahrzeits_body_shows_the_boxes_or_the_message) {
    DisplayData data = board_data();
    const AppConfig config = board_config(ThemePreset::steel_blue);
    const BoardLayout layout = layout_of(data, config);
    const auto boxes = draw(data, config);
    const auto names = boxes->contents.of("names_box");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].text, "Reuven ben Yaakov");
    EXPECT_EQ(names[1].kind, static_cast<int>(NamesBoxSide::right));
    const Rect body = layout.learning.yahrzeits.body_content;
    // 1 for the stroke plus 10 for the margin gives 11 on both axes, counted from the corner of
    // the body's content.
    EXPECT_EQ(names[0].area.min, (body.min + Vec2{11, 11}));  // stroke 1 and margin 10

    // A list that has only blank names is treated like one without names: no box is called and the
    // message is painted instead.
    data.mispalelim = {" ", ""};
    const auto empty = draw(data, config);
    EXPECT_TRUE(empty->contents.of("names_box").empty());
    EXPECT_TRUE(text_in(*empty, "No yahrzeits listed", layout.learning.yahrzeits.body));
}

TEST(DrawBoard, the_accent_hebrew_hayom_yom_segment_holds_the_donation_card_in_its_margins) {
    const DisplayData data = board_data();
    AppConfig config = board_config(ThemePreset::steel_blue);
    config.payments.enabled = true;
    config.payments.replace = PaymentReplacePanel::hayom_yom_hebrew;
    const BoardLayout layout = layout_of(data, config);
    const auto& top = std::get<TopRowAccentLook>(layout.top);
    const auto frame = draw(data, config);
    // The donation card takes the place of the third piece, so the Hebrew Hayom Yom hook is not
    // called as well.
    EXPECT_EQ(frame->contents.of("top_row_piece").size(), 2u);  // date and time only
    ASSERT_EQ(frame->contents.of("donation").size(), 1u);
    // The card goes into the panel laid out within the segment and not into the segment's own
    // content, which is what the Hebrew text gets when nothing replaces it.
    EXPECT_EQ(frame->contents.of("donation")[0].area, top.hayom_yom_hebrew_panel.body_content);
    EXPECT_TRUE(text_in(*frame, "DONATIONS", top.hayom_yom_hebrew_panel.title));
}

TEST(DrawBoard, the_scroll_multiplier_is_held_to_its_range) {
    EXPECT_EQ(bounded_scroll_speed(0.0F), 0.1F);
    EXPECT_EQ(bounded_scroll_speed(5.0F), 3.0F);
    EXPECT_EQ(bounded_scroll_speed(1.0F), 1.0F);
    // NaN compares false with both bounds, so an ordinary clamp would pass it on. The function has
    // to turn it into the lower bound, 0.1.
    EXPECT_EQ(bounded_scroll_speed(std::numeric_limits<float>::quiet_NaN()), 0.1F);
}

}  // namespace
}  // namespace merovan
