// The board's frame in real frames (off-screen driver, ImGui painter): the board's margins, the gaps
// between rows, the alert flash showing through a gap and the background picture's alpha, read back
// pixel by pixel; and pictures of the frame of the board (rows, panels, titles) for each look at
// 1280 x 720 and 1920 x 1080 for a person to look at (board_frame_<theme>_<size>.png in this test's
// build folder). Nothing fills the cells yet, so the pictures show frames and titles only. With the
// real fonts: a board whose fonts change paints what a fresh board paints in the new fonts, and the
// times area of the shipped template's lists (times_area_<theme>_<size>.png).

#include "board/live_data_provider.hpp"
#include "board/sample_data_provider.hpp"
#include "board_fixture.hpp"
#include "layout/board_layout.hpp"
#include "panels/board_panels.hpp"
#include "panels/draw_board.hpp"
#include "panels/time_rows.hpp"
#include "render/font_ladder.hpp"
#include "render/theme_palette.hpp"
#include "support/gl_test_window.hpp"
#include "support/png_file.hpp"
#include "support/temp_dir.hpp"
#include "support/test_output_dir.hpp"
#include "text/text_digest.hpp"
#include "ui/imgui_painter.hpp"
#include "ui/texture.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

namespace merovan {
namespace {

using testing::board_config;
using testing::board_data;
using Pixel = std::array<std::uint8_t, 4>;

// What straight-alpha blending of `c` over an opaque colour gives, channel by channel.
std::array<int, 3> blended(Colour c, Colour under) {
    const double a = c.a / 255.0;
    const auto mix = [&](int top, int bottom) { return static_cast<int>(std::lround(top * a + bottom * (1 - a))); };
    return {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b)};
}

std::array<int, 3> rgb(Colour c) { return {c.r, c.g, c.b}; }

// Within 2 of each channel: the rasteriser's rounding, never a different colour.
::testing::AssertionResult looks_like(const Pixel& p, std::array<int, 3> expected) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[static_cast<std::size_t>(i)] - expected[static_cast<std::size_t>(i)]) > 2)
            return ::testing::AssertionFailure()
                   << "pixel " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << " is not " << expected[0] << ","
                   << expected[1] << "," << expected[2];
    return ::testing::AssertionSuccess();
}

class DrawBoardGui : public ::testing::Test {
protected:
    // One window for the program, as large as the largest board drawn; smaller boards take its top
    // left corner and the rest stays black.
    static testing::GlTestWindow& window() {
        static auto* shared = new testing::GlTestWindow(1920, 1080);
        return *shared;
    }

    void SetUp() override {
        ASSERT_TRUE(window().ready()) << window().error();
        stbi_write_png_compression_level = 1;  // pictures for people to look at: quick to write, a little larger
        window().fonts().install_fonts(FontConfig{});
    }

    BoardReport paint(const DisplayData& data, const AppConfig& config, const BoardInputs& inputs) {
        BoardContents nothing_inside;  // frames and titles, titles shaped by the board's own shaping
        return paint(data, config, inputs, nothing_inside);
    }

    BoardReport paint(const DisplayData& data, const AppConfig& config, const BoardInputs& inputs,
                      BoardContents& contents) {
        BoardReport report;
        window().fonts().set_layout_scale(compute_layout_scale(inputs.window_size.x, inputs.window_size.y));
        window().frame({0, 0, 0}, [&](ImDrawList& list) {
            ImGuiPainter painter(list, window().fonts());
            report = draw_board(painter, data, config, inputs, contents);
        });
        return report;
    }

    Pixel at(int x, int y) { return window().pixel(x, y); }

    // The top left `width` x `height` pixels of the last frame, RGBA, row by row.
    static std::vector<std::uint8_t> frame_pixels(int width, int height) {
        std::vector<std::uint8_t> pixels;
        pixels.reserve(static_cast<std::size_t>(width * height * 4));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (std::uint8_t channel : window().pixel(x, y)) pixels.push_back(channel);
        return pixels;
    }

    // The top left `width` x `height` pixels of the last frame as a PNG file.
    static void write_png(const std::string& name, int width, int height) {
        const std::vector<std::uint8_t> pixels = frame_pixels(width, height);
        const auto path = testing::test_output_dir() / name;
        EXPECT_TRUE(testing::write_png(path, width, height, 4, pixels)) << path;
    }
};

TEST_F(DrawBoardGui, the_board_keeps_4_points_of_board_fill_round_its_rows_and_paints_nothing_outside) {
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    paint(board_data(), board_config(ThemePreset::heritage), BoardInputs{{1280, 720}});
    for (const auto& [x, y] : {std::pair{0, 0}, {3, 3}, {1, 360}, {1277, 10}, {1279, 719}, {640, 717}, {640, 1}})
        EXPECT_TRUE(looks_like(at(x, y), rgb(heritage.board_fill))) << x << "," << y;
    // The first pixels of the rows: the top card's frame starts 3 points further in, at 7.
    EXPECT_TRUE(looks_like(at(5, 100), rgb(heritage.board_fill)));
    EXPECT_TRUE(looks_like(at(7, 100), rgb(heritage.frame_stroke)));
    // Beyond the board's 1280 x 720 the frame was cleared to black and nothing was painted.
    EXPECT_TRUE(looks_like(at(1281, 100), {0, 0, 0}));
    EXPECT_TRUE(looks_like(at(100, 721), {0, 0, 0}));
}

TEST_F(DrawBoardGui, rows_are_5_points_apart_and_panel_frames_3_points_inside_their_cells) {
    // 1280 x 720, heritage, no optional row: the top row ends at 177.88 and the middle row starts
    // at 182.88; the top card's frame ends 3 points above its cell (174.88) with a 2-point stroke,
    // the Jewish History frame starts 3 points below its cell (185.88).
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    paint(board_data(), board_config(ThemePreset::heritage), BoardInputs{{1280, 720}});
    EXPECT_TRUE(looks_like(at(200, 173), rgb(heritage.frame_stroke)));
    for (int y : {176, 178, 180, 182, 184}) EXPECT_TRUE(looks_like(at(200, y), rgb(heritage.board_fill))) << y;
    EXPECT_TRUE(looks_like(at(200, 186), rgb(heritage.frame_stroke)));
    // Between the Jewish History panel (cell to 322) and the times area (cell from 330): frames at
    // 319 and 333, the board showing from 319 to 333.
    for (int x : {320, 325, 331}) EXPECT_TRUE(looks_like(at(x, 300), rgb(heritage.board_fill))) << x;
    // The title band of the top card: header_fill across the card, 34 points high from 9.
    EXPECT_TRUE(looks_like(at(20, 12), rgb(heritage.header_fill)));
    EXPECT_TRUE(looks_like(at(20, 45), rgb(heritage.card_fill)));  // the 5-point gap shows the frame's fill
}

TEST_F(DrawBoardGui, the_heritage_red_flash_shows_in_a_gap_and_not_over_a_panel) {
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    DisplayData data = board_data();
    data.sof_zman_alert_seconds = 120;
    BoardInputs inputs{{1280, 720}};
    inputs.gui_seconds = 0.25;  // the first half second at 2 Hz: red
    paint(data, board_config(ThemePreset::heritage), inputs);
    EXPECT_TRUE(looks_like(at(200, 180), blended(unmultiplied(220, 0, 0, 55), heritage.board_fill)));
    EXPECT_TRUE(looks_like(at(130, 580), rgb(heritage.card_fill)));  // inside the Tehillim body
    EXPECT_TRUE(looks_like(at(1, 1), rgb(heritage.board_fill)));     // the flash covers the board area only

    inputs.gui_seconds = 0.75;
    paint(data, board_config(ThemePreset::heritage), inputs);
    EXPECT_TRUE(looks_like(at(200, 180), blended(unmultiplied(255, 255, 255, 35), heritage.board_fill)));

    AppConfig disabled = board_config(ThemePreset::heritage);
    disabled.alerts.sof_zman_ksh_enabled = false;
    paint(data, disabled, inputs);
    EXPECT_TRUE(looks_like(at(200, 180), rgb(heritage.board_fill)));
}

TEST_F(DrawBoardGui, the_background_picture_is_drawn_at_the_opacity_over_the_board_area) {
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    ColorImage blue;
    blue.width = 2;
    blue.height = 2;
    blue.rgba = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const GlTexture texture(blue, TextureFilter::nearest, "blue");
    ASSERT_TRUE(texture);
    struct Case {
        float opacity;
        std::uint8_t alpha;
    };
    for (const Case c : {Case{0.5F, 127}, Case{0.86F, 219}, Case{1.5F, 255}, Case{-1.0F, 0}}) {
        SCOPED_TRACE(c.opacity);
        AppConfig config = board_config(ThemePreset::heritage);
        config.branding.background_opacity = c.opacity;
        BoardInputs inputs{{1280, 720}};
        inputs.background = texture.handle();
        paint(board_data(), config, inputs);
        EXPECT_TRUE(looks_like(at(200, 180), blended(unmultiplied(0, 0, 255, c.alpha), heritage.board_fill)));
        EXPECT_TRUE(looks_like(at(1, 1), rgb(heritage.board_fill)));  // the margin keeps the panel's fill
    }
}

TEST_F(DrawBoardGui, the_accent_look_frames_the_top_bar_and_the_times_area) {
    // steel_blue at 1280 x 720: the top bar from 7 to 1273 filled with top_bar_fill, the times
    // cards (black at alpha 22) inside the times frame (also top_bar_fill).
    const ThemePalette steel = theme_palette(ThemePreset::steel_blue);
    paint(board_data(), board_config(ThemePreset::steel_blue), BoardInputs{{1280, 720}});
    EXPECT_TRUE(looks_like(at(640, 140), rgb(steel.top_bar_fill)));
    EXPECT_TRUE(looks_like(at(5, 100), rgb(steel.board_fill)));
    EXPECT_TRUE(looks_like(at(340, 300), rgb(steel.top_bar_fill)));  // the times frame, left of the cards
    EXPECT_TRUE(looks_like(at(500, 400), blended(from_premultiplied({0, 0, 0, 22}), steel.top_bar_fill)));
}

TEST_F(DrawBoardGui, pictures_of_the_board_frame_in_both_looks_at_two_sizes) {
    struct Case {
        ThemePreset theme;
        const char* theme_name;
        int width, height;
        bool optional_row;
        DisplayLanguage language = DisplayLanguage::english;
    };
    const Case cases[] = {
        {ThemePreset::heritage, "heritage", 1280, 720, false},
        {ThemePreset::steel_blue, "steel_blue", 1280, 720, false},
        {ThemePreset::heritage, "heritage", 1920, 1080, true},
        {ThemePreset::steel_blue, "steel_blue", 1920, 1080, true},
        {ThemePreset::paper_light, "paper_light", 1920, 1080, true},
        {ThemePreset::heritage, "heritage_hebrew", 1280, 720, true, DisplayLanguage::hebrew},
        {ThemePreset::forest, "forest_hebrew", 1280, 720, true, DisplayLanguage::hebrew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme_name);
        DisplayData data = board_data();
        data.show_daily_thought_panel = c.optional_row;
        data.show_laws_and_customs_panel = c.optional_row;
        data.laws_and_customs = "Laws";
        const ThemePalette palette = theme_palette(c.theme);
        paint(data, board_config(c.theme, c.language),
              BoardInputs{{static_cast<float>(c.width), static_cast<float>(c.height)}});
        // Something of the board in every corner, and the last row reaching the bottom margin.
        EXPECT_TRUE(looks_like(at(1, 1), rgb(palette.board_fill)));
        EXPECT_TRUE(looks_like(at(c.width - 2, c.height - 2), rgb(palette.board_fill)));
        EXPECT_TRUE(looks_like(at(c.width / 2, c.height - 6), rgb(palette.ticker_fill)));
        write_png(std::string("board_frame_") + c.theme_name + "_" + std::to_string(c.width) + "x" +
                      std::to_string(c.height) + ".png",
                  c.width, c.height);
    }
}

// The sample day with every panel full: both optional cards, the Jewish History card, a Hebrew
// Hayom Yom text, two names and a ticker holding a weather symbol.
DisplayData sample_board_day() {
    SampleDataProvider provider(nullptr);
    using namespace std::chrono;
    DisplayData data = provider.display_data(Instant{sys_days{year{2026} / 2 / 6}} + 9h + 15min + 7s,
                                             "Clear, high 54\xC2\xB0 \xE2\x98\x80 | Kiddush after davening");
    data.show_daily_thought_panel = true;
    data.show_laws_and_customs_panel = true;
    if (data.laws_and_customs.empty()) data.laws_and_customs = "הלכות שבת: אין לבשל בשבת.";
    if (data.daily_thought.empty()) data.daily_thought = "Every day is a new beginning.";
    data.show_jewish_history_panel = true;
    data.jewish_history =
        "<p><b>1798:</b> The Alter Rebbe, Rabbi Schneur Zalman of Liadi, is freed from prison in Petersburg.</p>"
        "<p>The day is celebrated as the <i>Rosh Hashanah of Chassidus</i>.</p>";
    data.hayom_yom_he =
        "שיעורי חומש: פרשת יתרו, שני עם פירש\"י.\nתהלים: עז-עח.\nתניא: פרק כג. "
        "המעלה של תורה ומצוות היא שהן רצון העליון ממש, ועל ידי קיומן האדם מתאחד עם אור אין סוף.";
    if (data.mispalelim.size() < 2 || data.mispalelim[1].empty())
        data.mispalelim = {data.mispalelim.empty() ? "Reuven ben Yaakov" : data.mispalelim[0], "שרה בת אברהם ע\"ה"};
    return data;
}

// Pixels of `area` (every second one) that differ clearly from `fill`: what a panel painted on its card.
int painted_pixels(const testing::GlTestWindow& window, const Rect& area, Colour fill) {
    int count = 0;
    for (int y = static_cast<int>(area.min.y) + 1; y < static_cast<int>(area.max.y) - 1; y += 2)
        for (int x = static_cast<int>(area.min.x) + 1; x < static_cast<int>(area.max.x) - 1; x += 2) {
            const Pixel p = window.pixel(x, y);
            if (std::abs(p[0] - fill.r) + std::abs(p[1] - fill.g) + std::abs(p[2] - fill.b) > 60) ++count;
        }
    return count;
}

TEST_F(DrawBoardGui, pictures_of_the_full_sample_board_in_every_theme_and_both_languages) {
    const DisplayData data = sample_board_day();
    const std::pair<ThemePreset, const char*> themes[] = {
        {ThemePreset::heritage, "heritage"},           {ThemePreset::classic_dark, "classic_dark"},
        {ThemePreset::steel_blue, "steel_blue"},       {ThemePreset::forest, "forest"},
        {ThemePreset::high_contrast, "high_contrast"}, {ThemePreset::paper_light, "paper_light"}};
    const Vec2 size{1920, 1080};
    std::vector<std::future<bool>> writes;
    for (const auto& [theme, name] : themes) {
        for (const DisplayLanguage language : {DisplayLanguage::english, DisplayLanguage::hebrew}) {
            const std::string picture = std::string("board_") + name +
                                        (language == DisplayLanguage::english ? "_english" : "_hebrew") +
                                        "_1920x1080.png";
            SCOPED_TRACE(picture);
            const AppConfig config = board_config(theme, language);
            const ThemePalette palette = theme_palette(theme);
            BoardPanels panels;
            BoardInputs inputs{size};
            inputs.frame_seconds = 3.0F;  // the ticker well inside the bar
            paint(data, config, inputs, panels);
            // Written while the next board is painted.
            writes.push_back(std::async(
                std::launch::async, [path = testing::test_output_dir() / picture, pixels = frame_pixels(1920, 1080)] {
                    return testing::write_png(path, 1920, 1080, 4, pixels);
                }));

            const BoardLayout layout = compute_board_layout(
                {size, board_design(palette.look_flag), compute_optional_row(true, true, data.laws_and_customs)});
            const auto body = [&](const TitledPanelLayout& panel) {
                return painted_pixels(window(), panel.body_content, palette.card_fill);
            };
            EXPECT_GT(body(layout.middle.jewish_history), 50);
            EXPECT_GT(body(layout.middle.hayom_yom_english), 50);
            EXPECT_GT(body(layout.learning.tehillim), 50);
            EXPECT_GT(body(layout.learning.daily_study), 50);
            EXPECT_GT(body(layout.learning.yahrzeits), 50);
            EXPECT_GT(body(*layout.optional->daily_thought), 50);
            EXPECT_GT(body(*layout.optional->laws_and_customs), 50);
            EXPECT_GT(painted_pixels(window(), layout.notice_bar.frame.content, palette.card_fill), 50);
            EXPECT_GT(painted_pixels(window(), layout.rows.ticker, palette.ticker_fill), 20);
            if (const auto* bar = std::get_if<TopRowBarLook>(&layout.top)) {
                EXPECT_GT(body(bar->top_card), 50);
                EXPECT_GT(body(bar->hayom_yom_hebrew), 50);
            } else {
                const auto& accent = std::get<TopRowAccentLook>(layout.top);
                for (const auto* segment : {&accent.date, &accent.time, &accent.hayom_yom_hebrew})
                    EXPECT_GT(painted_pixels(window(), segment->content, palette.top_bar_fill), 50);
            }
        }
    }
    for (auto& written : writes) EXPECT_TRUE(written.get());
}

TEST_F(DrawBoardGui, a_full_board_paints_nothing_outside_its_window) {
    const DisplayData data = sample_board_day();
    BoardPanels panels;
    paint(data, board_config(ThemePreset::classic_dark), BoardInputs{{1280, 720}}, panels);
    int outside = 0;
    for (int y = 0; y < 1080; y += 3)
        for (int x = 1280; x < 1920; x += 3) outside += at(x, y)[0] + at(x, y)[1] + at(x, y)[2] != 0;
    for (int y = 720; y < 1080; y += 3)
        for (int x = 0; x < 1280; x += 3) outside += at(x, y)[0] + at(x, y)[1] + at(x, y)[2] != 0;
    EXPECT_EQ(outside, 0);
}

// The pixels of the last frame in `area` (whole pixels, the partly covered ones included), RGBA
// row by row.
std::vector<std::uint8_t> area_pixels(const testing::GlTestWindow& window, const Rect& area) {
    std::vector<std::uint8_t> pixels;
    for (int y = static_cast<int>(std::floor(area.min.y)); y < static_cast<int>(std::ceil(area.max.y)); ++y)
        for (int x = static_cast<int>(std::floor(area.min.x)); x < static_cast<int>(std::ceil(area.max.x)); ++x)
            for (std::uint8_t channel : window.pixel(x, y)) pixels.push_back(channel);
    return pixels;
}

// How many of two pictures' pixels differ.
int differing_pixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
    return count;
}

TEST_F(DrawBoardGui, after_a_font_change_the_board_paints_the_pixels_of_a_fresh_board_in_the_new_font) {
    // The sample day has a long English Hayom Yom, Jewish History, Daily Study, the clock, the
    // lists and the ticker: every kept layout of the board. The kept board draws a frame in the Noto
    // face, then the same content 3 s later in David Libre; a fresh board draws its first frame
    // 3 s in (the ticker and the self-scrolling areas are where the kept board's are).
    const DisplayData data = sample_board_day();
    FontConfig david;
    david.preset = FontPreset::david_libre;
    for (const auto& [theme, name] :
         {std::pair{ThemePreset::heritage, "heritage"}, std::pair{ThemePreset::steel_blue, "steel_blue"}}) {
        for (const DisplayLanguage language : {DisplayLanguage::english, DisplayLanguage::hebrew}) {
            SCOPED_TRACE(std::string(name) + (language == DisplayLanguage::english ? " english" : " hebrew"));
            const AppConfig config = board_config(theme, language);
            const Rect board{{0, 0}, {1280, 720}};
            BoardInputs inputs{board.max};
            window().fonts().install_fonts(FontConfig{});
            BoardPanels kept;
            paint(data, config, inputs, kept);
            const std::vector<std::uint8_t> in_noto = area_pixels(window(), board);

            window().fonts().install_fonts(david);
            inputs.frame_seconds = 3.0F;
            paint(data, config, inputs, kept);
            const std::vector<std::uint8_t> changed = area_pixels(window(), board);
            write_png(std::string("font_change_") + name + "_" + (language == DisplayLanguage::english ? "en" : "he") +
                          ".png",
                      1280, 720);
            BoardPanels fresh;
            paint(data, config, inputs, fresh);
            const std::vector<std::uint8_t> fresh_pixels = area_pixels(window(), board);

            EXPECT_EQ(differing_pixels(changed, fresh_pixels), 0);
            EXPECT_GT(differing_pixels(in_noto, fresh_pixels), 10000);  // the faces differ all over the board
        }
    }
}

// The day as the shipped template's board lists it: 7 tefillos and 4 classes, in Hebrew.
DisplayData template_day() {
    testing::TempDir folder;
    LiveProviderEnvironment environment;
    environment.folders.working_dir = folder.path();
    LiveDataProvider provider(AppConfig{}, folder / "config.toml", environment);
    using namespace std::chrono;
    return provider.display_data(Instant{sys_days{year{2026} / 2 / 4}} + 14h + 30min, "");
}

// The board's panels, keeping where each list of times was drawn.
class TimesListsSeen final : public BoardPanels {
public:
    void draw_time_rows(Painter& painter, const BoardFrame& frame, TimesList list, const Rect& area,
                        const ThemePalette& palette, std::span<const TimeRow> rows) override {
        areas[static_cast<std::size_t>(list)] = area;
        BoardPanels::draw_time_rows(painter, frame, list, area, palette, rows);
    }
    std::array<Rect, times_list_count> areas{};
};

TEST_F(DrawBoardGui, the_template_classes_are_drawn_at_the_size_of_the_tefillos_beside_them) {
    const DisplayData data = template_day();
    ASSERT_EQ(data.tefillos.size(), 7U);
    ASSERT_EQ(data.classes.size(), 4U);
    for (const auto& [theme, name] :
         {std::pair{ThemePreset::heritage, "heritage"}, std::pair{ThemePreset::steel_blue, "steel_blue"}}) {
        for (const Vec2 size : {Vec2{1920, 1080}, Vec2{1280, 720}}) {
            const std::string picture = std::string("times_area_") + name + "_" +
                                        std::to_string(static_cast<int>(size.x)) + "x" +
                                        std::to_string(static_cast<int>(size.y)) + ".png";
            SCOPED_TRACE(picture);
            AppConfig config;
            config.ui.theme = theme;
            TimesListsSeen panels;
            paint(data, config, BoardInputs{size}, panels);
            write_png(picture, static_cast<int>(size.x), static_cast<int>(size.y));

            const float scale = compute_layout_scale(size.x, size.y);
            const auto font_in = [&](const Rect& area, std::span<const TimeRow> rows) {
                return layout_time_rows(window().fonts(), area, rows, scale).font_size;
            };
            const auto font_of = [&](TimesList list, std::span<const TimeRow> rows) {
                return font_in(panels.areas[static_cast<std::size_t>(list)], rows);
            };
            const float tefillos = font_of(TimesList::tefillos, data.tefillos);
            const float classes = font_of(TimesList::classes, data.classes);
            // What the column's fixed split would have given the Classes list.
            const BoardDesign look = board_design(theme_palette(theme).look_flag);
            const BoardLayout board = compute_board_layout({size, look, {}});
            const TimesAreaLayout fixed = layout_times_area(board.middle.times_cell, look, scale);
            const Rect fixed_classes = look == BoardDesign::bar ? std::get<TimesAreaBarLook>(fixed).classes.body_content
                                                                : std::get<TimesAreaAccentLook>(fixed).classes.rows;
            std::printf("%s: tefillos %.2f px, classes %.2f px (%.2f px by the fixed split), zmanim %.2f px\n",
                        picture.c_str(), tefillos, classes, font_in(fixed_classes, data.classes),
                        font_of(TimesList::zmanim, data.zmanim));
            EXPECT_NEAR(classes, tefillos, 1e-3F);
            EXPECT_GT(classes, font_in(fixed_classes, data.classes) + 1.0F);
        }
    }
}

// A board whose Classes list is empty keeps the times area of the fixed split, pixel for pixel: the
// digests of the times cell were taken from the frames of the board that always split the column
// 0.6 / 0.67 (recorded again, after looking at the pictures, only when the lists' drawing or the
// fonts change on purpose).
TEST_F(DrawBoardGui, without_classes_the_times_area_keeps_its_pixels) {
    DisplayData data = template_day();
    data.classes.clear();
    struct Case {
        ThemePreset theme;
        Vec2 size;
        std::uint64_t digest;
    };
    const Case cases[] = {
        {ThemePreset::heritage, {1920, 1080}, 0x1F1ECDC9B4E12749},
        {ThemePreset::steel_blue, {1920, 1080}, 0x7A2E39A70E463899},
        {ThemePreset::heritage, {1280, 720}, 0xF1B15393F6BD7D21},
        {ThemePreset::steel_blue, {1280, 720}, 0x04C32565C7AA57A6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.theme) * 10000 + static_cast<int>(c.size.x));
        AppConfig config;
        config.ui.theme = c.theme;
        BoardPanels panels;
        paint(data, config, BoardInputs{c.size}, panels);
        const BoardLayout layout =
            compute_board_layout({c.size, board_design(theme_palette(c.theme).look_flag),
                                  compute_optional_row(data.show_daily_thought_panel, data.show_laws_and_customs_panel,
                                                       data.laws_and_customs)});
        const std::vector<std::uint8_t> pixels = area_pixels(window(), layout.middle.times_cell);
        const std::uint64_t digest =
            text_digest(std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size()));
        std::printf("times area digest 0x%016" PRIX64 "\n", digest);
        EXPECT_EQ(digest, c.digest);
    }
}

}  // namespace
}  // namespace merovan
