// The font atlas without a window: ImGui bakes fonts on the CPU, so what glyphs each family has,
// which sizes it bakes and when it bakes again are checked here; drawing is checked in
// imgui_painter_test.cpp.

#include "ui/font_atlas.hpp"

#include "board/sample_data_provider.hpp"
#include "calendar/calendar_texts.hpp"
#include "common/utf8.hpp"
#include "config/app_config.hpp"
#include "render/font_ladder.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"
#include "ui/embedded_fonts.hpp"
#include "ui/private_use_glyphs.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>

namespace merovan {
namespace {

using namespace std::chrono;

// Gives each test its own ImGui context and a FontAtlas bound to that context's fonts, so no bake
// or generation count carries over from one test to the next.
class FontAtlasTest : public ::testing::Test {
protected:
    // The context has to exist before the atlas is built, because GetIO() reads the current
    // context; CreateContext makes the new one current when there is none.
    FontAtlasTest() : context_(ImGui::CreateContext()) { atlas_.emplace(*ImGui::GetIO().Fonts); }
    ~FontAtlasTest() override {
        atlas_.reset();  // it gives the context its own atlas back
        ImGui::DestroyContext(context_);
    }

    FontAtlas& atlas() { return *atlas_; }

private:
    ImGuiContext* context_;
    // Optional, so that it can be built once the context exists and ended before the context is
    // destroyed. A plain member would be destroyed only after the destructor's body, when its
    // context is already gone.
    std::optional<FontAtlas> atlas_;
};

// The characters with no glyph in `family`'s font at 18 points, as "U+XXXX in <text>".
std::vector<std::string> missing_glyphs(const FontAtlas& atlas, FontFamily family, const std::set<std::string>& texts) {
    // The atlas must have been baked already; the lookups below read the glyphs of that bake.
    const ImFont* font = atlas.font(family, 18.0F);
    // Holds the code points already listed, so a missing character is reported once, with the
    // first text in set order that contains it.
    std::set<char32_t> reported;
    std::vector<std::string> missing;
    for (const std::string& text : texts) {
        for (char32_t c : decode_utf8(text)) {
            if (c == '\n' || c == '\r' || reported.contains(c)) continue;
            // Some characters are drawn under another code point, so the lookup asks for that one
            // while the report names the character as the text has it.
            const char32_t drawn = drawn_code_point(c);
            // The range check comes before the cast: with a 16-bit ImWchar, U+1F32B would be cut
            // to U+F32B and might find an unrelated glyph. Above U+FFFF a character therefore
            // counts as missing. The lookup without fallback matters too, since the ordinary one
            // returns a substitute glyph and would hide the gap.
            if (drawn <= 0xFFFF && font->FindGlyphNoFallback(static_cast<ImWchar>(drawn)) != nullptr) continue;
            reported.insert(c);
            // Room enough: "U+", at most eight hex digits and the terminator take 11 bytes.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            missing.push_back(std::string(code) + " in \"" + text + "\"");
        }
    }
    return missing;
}

// Every built-in title, label and message of the board and its overlays, in both languages.
const std::set<std::string>& built_in_texts() {
    static const std::set<std::string> texts{
        "Jewish History",
        "יהדות בהיסטוריה",
        "Disabled in settings",
        "מושבת בהגדרות",
        "DONATIONS",
        "תרומות",
        "770 LIVE",
        "770 חי",
        "KOTEL LIVE",
        "הכותל חי",
        "LIVE STREAM",
        "שידור חי",
        "Tehillim",
        "תהילים",
        "Daily Study",
        "שיעורי לימוד",
        "Yahrzeits",
        "ימי המתפללים",
        "Daily Thought",
        "חשיבה יומית",
        "Laws and Customs",
        "הלכות ומנהגים",
        "No payment method configured",
        "לא הוגדר אמצעי תשלום",
        "No yahrzeits listed",
        "אין יארצייטן רשומים",
        "No Jewish History available for this date.",
        "לא נמצאה היסטוריה לתאריך זה",
        "No Daily Thought available for this date.",
        "לא נמצאה חשיבה יומית לתאריך זה",
        "Zmanim",
        "זמנים",
        "Tefillos",
        "תפילות",
        "Classes",
        "שיעורים",
        "Today's Schedule",
        "לוח היום",
        "זמן נוכחי",
        "MENU",
        "Open display controls",
        "Display controls",
        "Collapse",
        "SETTINGS",
        "< DAY",
        "TODAY",
        "RESET",
        "DAY >",
        "STATUS",
        "STATUS !",
        "Open configuration",
        "Test the previous day",
        "Return to the current date and time",
        "Test the next day",
        "Open runtime diagnostics",
        "TEST: -1d 07:05:09",
        "Settings -> Testing can change day/time",
        "Sof Zman Krias Shema in 02:05",
        "סוף זמן ק\"ש בעוד 02:05",
        "סזק\"ש בעוד 04:59",
        "היום יום",
        "HAYOM YOM",
        // the weather line: its symbols, degrees and separators
        "Weather updated: Feb 3, 2026, 3:04 PM -05:00 | ☁ 38°F Mostly Cloudy | ☀ Tonight: Clear",
        "⚡ ❄ ☔ 🌫 ☁ ☀ 🌬 ⛅",
        "a • b … – — “q” ‘q’ ₪ €",
        // niqqud, cantillation, maqaf, geresh and gershayim, presentation forms
        "בְּרֵאשִׁית בָּרָא אֱלֹהִים",
        "שָׁלוֹם־עֲלֵיכֶם",
        "ר\"ח חוה\"מ י\"ז ט׳ תשפ״ו",
        "שּׁ ﬠ ﭏ",
    };
    return texts;
}

// Every calendar text of three years (a leap year among them) in Israel and abroad, and a week of
// the sample board's texts.
std::set<std::string> board_content_texts() {
    // A set, because most days repeat texts of other days; each distinct text is then checked
    // once.
    std::set<std::string> texts;
    for (bool israel : {false, true}) {
        for (DisplayLanguage language : {DisplayLanguage::hebrew, DisplayLanguage::english}) {
            const CalendarSettings settings{israel, language};
            // The end day is left out, so the walk covers 1 September 2024 to 30 September 2027:
            // 1125 days, each computed for four pairs of country and language.
            for (sys_days day = sys_days(year(2024) / September / 1); day < sys_days(year(2027) / October / 1);
                 day += days(1)) {
                const CalendarTexts t = compute_calendar_texts(day, settings);
                for (const std::string* text : {&t.hebrew_date, &t.holiday_text, &t.tehillim, &t.parsha,
                                                &t.mevarchim_text, &t.rosh_chodesh_announcement, &t.rosh_chodesh_text,
                                                &t.pirkei_avot_text, &t.seasonal_notes, &t.molad_line})
                    if (!text->empty()) texts.insert(*text);
            }
        }
    }
    SampleDataProvider sample(nullptr);
    for (int d = 0; d < 7; ++d) {
        const DisplayData data = sample.display_data(sys_days(year(2026) / February / 1) + days(d) + hours(10), "");
        for (const std::string* text :
             {&data.clock_text, &data.weekday_en, &data.weekday_he, &data.civil_date, &data.hayom_yom_he,
              &data.hayom_yom_en, &data.bottom_status, &data.daily_study, &data.jewish_history_fallback,
              &data.jewish_history, &data.daily_thought, &data.laws_and_customs, &data.yom_chabad})
            if (!text->empty()) texts.insert(*text);
        // Only the labels are taken here. The rows' times go into time_texts(), which is what the
        // monospace family is checked against.
        for (const auto* rows : {&data.zmanim, &data.tefillos, &data.classes})
            for (const TimeRow& row : *rows) texts.insert(row.label);
        for (const std::string& line : data.mispalelim) texts.insert(line);
    }
    return texts;
}

// The texts the monospace family must be able to draw: fixed samples with all ten digits and both
// cases of am and pm, and the times of one sample day.
std::set<std::string> time_texts() {
    std::set<std::string> texts{"12:00 am", "7:05:09 pm", "0123456789:", "AM PM am pm"};
    SampleDataProvider sample(nullptr);
    const DisplayData data = sample.display_data(sys_days(year(2026) / February / 6) + hours(10), "");
    for (const auto* rows : {&data.zmanim, &data.tefillos, &data.classes})
        for (const TimeRow& row : *rows) texts.insert(row.time_text);
    return texts;
}

TEST_F(FontAtlasTest, every_character_of_the_board_has_a_glyph_in_the_family_that_draws_it) {
    std::set<std::string> texts = board_content_texts();
    // Guards against passing on nothing: an empty set would have no missing glyphs. It is checked
    // before the built-in texts are added, so they cannot make up for calendar or sample texts
    // that failed to appear.
    ASSERT_GT(texts.size(), 100u);
    texts.insert(built_in_texts().begin(), built_in_texts().end());
    for (FontPreset preset : {FontPreset::noto_sans_hebrew, FontPreset::david_libre}) {
        SCOPED_TRACE(static_cast<int>(preset));
        FontConfig config;
        config.preset = preset;
        atlas().install_fonts(config);
        // Each preset brings other faces, so a bake is due in both rounds; without it the lookups
        // would still see the previous preset's glyphs.
        ASSERT_TRUE(atlas().rebuild_if_needed(16384));
        // Comparing with an empty list, rather than checking for emptiness, makes a failure print
        // every missing character with its text.
        EXPECT_EQ(missing_glyphs(atlas(), FontFamily::proportional, texts), std::vector<std::string>{});
        EXPECT_EQ(missing_glyphs(atlas(), FontFamily::bold, texts), std::vector<std::string>{});
        EXPECT_EQ(missing_glyphs(atlas(), FontFamily::monospace, time_texts()), std::vector<std::string>{});
    }
}

// The advance of one character in a face baked alone at 18 points.
float lone_advance(FontFace face, ImWchar c) {
    // The advances from here are compared for exact equality with those of the atlas under test,
    // so the rasteriser, hinting and size must round alike; another builder or hinting could shift
    // an advance.
    ImFontAtlas lone;
    lone.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    lone.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    ImFontConfig config;
    // The bytes are embedded in the program, not allocated by ImGui. Left at its default, this
    // flag would have the atlas free them when it is destroyed.
    config.FontDataOwnedByAtlas = false;
    // Inclusive pairs ended by a zero: printable ASCII, and alef to tav. ImGui keeps the pointer
    // and reads it during Build(), so the array must live at least until then.
    static const ImWchar ranges[] = {0x0020, 0x007E, 0x05D0, 0x05EA, 0};
    const std::string_view bytes = embedded_font_bytes(face);
    ImFont* font = lone.AddFontFromMemoryTTF(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()), 18.0F,
                                             &config, ranges);
    lone.Build();
    const ImFontGlyph* glyph = font->FindGlyphNoFallback(c);
    // -1 stands for a glyph the face lacks.
    return glyph == nullptr ? -1.0F : glyph->AdvanceX;
}

TEST_F(FontAtlasTest, hebrew_is_drawn_from_a_hebrew_face_never_from_a_latin_face_behind_it) {
    atlas().install_fonts(FontConfig{FontPreset::david_libre, ""});
    ASSERT_TRUE(atlas().rebuild_if_needed(16384));
    const ImFont* font = atlas().font(FontFamily::proportional, 18.0F);
    // The advances below are compared unscaled, which only works if the font was baked at exactly
    // 18 and not at the next larger size.
    ASSERT_EQ(font->FontSize, 18.0F);
    const ImWchar alef = 0x05D0;
    // The premise of the test: if both faces gave alef the same advance, the equality below could
    // not tell which one drew it.
    ASSERT_NE(lone_advance(FontFace::david_libre, alef), lone_advance(FontFace::dejavu_sans, alef));
    EXPECT_EQ(font->FindGlyphNoFallback(alef)->AdvanceX, lone_advance(FontFace::david_libre, alef));
    // Latin, which the Hebrew face lacks, comes from Noto Sans behind it.
    EXPECT_EQ(font->FindGlyphNoFallback('a')->AdvanceX, lone_advance(FontFace::noto_sans, 'a'));
}

// The result of rebuild_if_needed tells whether it baked. A call straight after a bake must return
// false, and so must one after setters that repeat the values already in place.
TEST_F(FontAtlasTest, the_atlas_is_baked_again_only_when_the_faces_or_the_scale_change) {
    FontConfig config;
    atlas().install_fonts(config);
    atlas().set_layout_scale(1.0F);
    EXPECT_TRUE(atlas().rebuild_if_needed(16384));
    EXPECT_FALSE(atlas().rebuild_if_needed(16384));
    atlas().install_fonts(config);  // the same configuration applied again
    atlas().set_layout_scale(1.0F);
    EXPECT_FALSE(atlas().rebuild_if_needed(16384));
    atlas().set_layout_scale(1.45F);  // a window resize
    EXPECT_TRUE(atlas().rebuild_if_needed(16384));
    EXPECT_FLOAT_EQ(atlas().stats().scale, 1.45F);
    config.preset = FontPreset::david_libre;  // a new configuration
    atlas().install_fonts(config);
    EXPECT_TRUE(atlas().rebuild_if_needed(16384));
    EXPECT_FALSE(atlas().rebuild_if_needed(16384));
}

TEST_F(FontAtlasTest, each_new_atlas_is_a_new_font_generation_and_a_bake_of_the_same_one_is_not) {
    EXPECT_EQ(atlas().font_generation(), 0U);
    FontConfig config;
    atlas().install_fonts(config);
    atlas().set_layout_scale(1.0F);
    ASSERT_TRUE(atlas().rebuild_if_needed(16384));
    EXPECT_EQ(atlas().font_generation(), 1U);
    // Kept to show later that a new generation comes with other measurements, so a width measured
    // under generation 1 cannot be reused under generation 2.
    const float noto_width = atlas().measure_text("שיעור רמב\"ם", FontFamily::proportional, 18.0F).x;
    atlas().install_fonts(config);  // the same faces read again: nothing to lay out anew
    EXPECT_FALSE(atlas().rebuild_if_needed(16384));
    EXPECT_EQ(atlas().font_generation(), 1U);
    config.preset = FontPreset::david_libre;
    atlas().install_fonts(config);
    ASSERT_TRUE(atlas().rebuild_if_needed(16384));
    EXPECT_EQ(atlas().font_generation(), 2U);
    EXPECT_NE(atlas().measure_text("שיעור רמב\"ם", FontFamily::proportional, 18.0F).x, noto_width);
    // A change of scale alone, with the faces unchanged, also counts as a new generation.
    atlas().set_layout_scale(1.45F);
    ASSERT_TRUE(atlas().rebuild_if_needed(16384));
    EXPECT_EQ(atlas().font_generation(), 3U);
}

TEST_F(FontAtlasTest, requests_are_drawn_from_the_smallest_baked_size_not_smaller) {
    atlas().install_fonts(FontConfig{});
    atlas().set_layout_scale(1.0F);
    ASSERT_TRUE(atlas().rebuild_if_needed(16384));
    for (float size : {6.0F, 9.5F, 13.0F, 16.5F, 17.0F, 23.0F, 46.0F, 64.0F}) {
        SCOPED_TRACE(size);
        for (FontFamily family : all_font_families) {
            // Bold is checked up to 20 and monospace up to 16.5; the larger requests are checked
            // for the remaining families.
            if ((family == FontFamily::bold && size > 20.0F) || (family == FontFamily::monospace && size > 16.5F))
                continue;  // above what the family draws
            const ImFont* font = atlas().font(family, size);
            ASSERT_NE(font, nullptr);
            EXPECT_GE(font->FontSize, size);
            // The upper bound keeps the choice close: a request for 9.5 may get at most 10 x 1.04
            // = 10.4, so a font baked at 10 passes and one at 11 does not.
            EXPECT_LE(font->FontSize, std::ceil(size) * 1.04F);
        }
    }
    // Measuring follows the glyphs' advances, scaled from the baked size.
    const ImFont* font = atlas().font(FontFamily::proportional, 16.5F);
    const float scale = 16.5F / font->FontSize;
    // The widest line counts: "a", shin, "a" on the first line against a lone "b" on the second.
    const float expected = (font->GetCharAdvance('a') * 2 + font->GetCharAdvance(0x05E9)) * scale;
    // The literal is split after \xA9 because a hex escape takes every hex digit that follows, and
    // "a" is one. The two bytes D7 A9 are shin, U+05E9.
    const Vec2 size = atlas().measure_text(
        "a\xD7\xA9"
        "a\nb",
        FontFamily::proportional, 16.5F);
    EXPECT_FLOAT_EQ(size.x, expected);
    // Two lines of the requested size, 2 x 16.5, not of the baked size.
    EXPECT_FLOAT_EQ(size.y, 33.0F);
    // The result counts bytes, not characters: 1 + 2 + 1 = 4 when the width is just enough. A
    // hundredth less drops the last "a" and leaves 3.
    EXPECT_EQ(atlas().fit_text("a\xD7\xA9"
                               "a",
                               FontFamily::proportional, 16.5F, expected),
              4u);
    EXPECT_EQ(atlas().fit_text("a\xD7\xA9"
                               "a",
                               FontFamily::proportional, 16.5F, expected - 0.01F),
              3u);
}

TEST_F(FontAtlasTest, the_atlas_stays_within_the_largest_texture) {
    atlas().install_fonts(FontConfig{});
    atlas().set_layout_scale(1.45F);
    ASSERT_TRUE(atlas().rebuild_if_needed(2048));
    EXPECT_LE(atlas().stats().width, 2048);
    EXPECT_LE(atlas().stats().height, 2048);
    EXPECT_FALSE(atlas().stats().fallback);
    // At this scale a size of 64 becomes 64 x 1.45 = 92.8, so 93 asks for the top of the range.
    EXPECT_GE(atlas().font(FontFamily::proportional, 93.0F)->FontSize, 93.0F);  // sizes merged, none lost on top

    atlas().set_layout_scale(1.0F);
    ASSERT_TRUE(atlas().rebuild_if_needed(1024));
    EXPECT_LE(atlas().stats().height, 1024);
    EXPECT_FALSE(atlas().stats().fallback);
    EXPECT_GE(atlas().font(FontFamily::proportional, 64.0F)->FontSize, 64.0F);

    // A GPU too small for any ladder still gets a font.
    atlas().set_layout_scale(1.0F);
    // The scale is already 1.0, so the other preset is what makes a new bake due.
    atlas().install_fonts(FontConfig{FontPreset::david_libre, ""});
    ASSERT_TRUE(atlas().rebuild_if_needed(512));
    EXPECT_TRUE(atlas().stats().fallback);
    // Bold must still resolve to a font in the fallback, so drawing code gets one for that family
    // too.
    EXPECT_NE(atlas().font(FontFamily::bold, 20.0F), nullptr);
}

TEST_F(FontAtlasTest, a_custom_font_is_used_when_it_reads_and_noto_otherwise) {
    testing::TempDir dir;
    const auto serif = dir / "Serif.ttf";
    // Needs the DejaVu fonts installed on the system; copy_file throws when the source is absent,
    // which fails the test.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", serif);
    const auto garbage = dir.write("garbage.ttf", "this is no font");
    // A folder with a font's name: the path exists, so a check for existence alone would let it
    // through.
    std::filesystem::create_directory(dir / "folder.ttf");
    // Spaces around a path are ignored, and a path of spaces alone counts as no custom font,
    // without a warning. The expected warnings are prefixes, since the FreeType one goes on with
    // an error number.
    const struct {
        std::string path;
        FontFace regular;
        std::string warning;
    } cases[] = {
        {" " + serif.string() + " ", FontFace::custom_font, ""},
        {garbage.string(), FontFace::noto_hebrew,
         "failed reading custom font " + garbage.string() + ": not a font file FreeType can read (error "},
        {(dir / "none.ttf").string(), FontFace::noto_hebrew,
         "failed reading custom font " + (dir / "none.ttf").string() + ": No such file or directory"},
        {(dir / "folder.ttf").string(), FontFace::noto_hebrew,
         "failed reading custom font " + (dir / "folder.ttf").string() + ": Is a directory"},
        {"   ", FontFace::noto_hebrew, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so warnings of the case before are not counted again.
        testing::LogCapture log;
        atlas().install_fonts(FontConfig{FontPreset::custom, c.path});
        // The result is not asserted: cases that end on the same Noto faces need not bake again,
        // yet each unreadable file must still be warned about.
        atlas().rebuild_if_needed(16384);  // the file is read and checked for the bake
        EXPECT_EQ(atlas().plan().regular, c.regular);
        auto events = log.events("merovan::ui");
        std::erase_if(events, [](const auto& e) { return e.level != log::Level::warn; });  // not the bake's INFO
        if (c.warning.empty()) {
            EXPECT_TRUE(events.empty());
        } else {
            // Stops the test here when no warning came, before events[0] is read.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_TRUE(events[0].message.starts_with(c.warning)) << events[0].message;
        }
    }
    // The custom face draws Latin; Hebrew it lacks comes from Noto behind it.
    atlas().install_fonts(FontConfig{FontPreset::custom, serif.string()});
    atlas().rebuild_if_needed(16384);
    const ImFont* font = atlas().font(FontFamily::bold, 18.0F);
    EXPECT_NE(font->FindGlyphNoFallback(0x05D0), nullptr);
    // The first source of a merged font is the one added first, so its name shows that the custom
    // face leads and the others only fill its gaps, for bold as well. The 18 is the baked size.
    EXPECT_STREQ(font->ConfigData[0].Name, "custom_font 18");
}

}  // namespace
}  // namespace merovan
