// The bake of the board's fonts and the check of a run-time face, without a window: ImGui bakes on
// the CPU. A damaged or hostile font file must never reach the toolkit's FreeType glue (which
// writes past its glyph buffer for a glyph too large), a face is handed to the toolkit once for all
// its sizes, and a bake can run on a worker while the board draws with the atlas in use.

#include "ui/font_bake.hpp"

#include "render/font_ladder.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"
#include "ui/embedded_fonts.hpp"
#include "ui/font_atlas.hpp"
#include "ui/font_face_check.hpp"
#include "ui/glyph_ranges.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

namespace merovan {
namespace {

const std::string dejavu_serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::span<const std::uint16_t> board_ranges() {
    const ImWchar* ranges = glyph_ranges(FontFace::custom_font);
    std::size_t count = 0;
    while (ranges[count] != 0) count += 2;
    return {reinterpret_cast<const std::uint16_t*>(ranges), count + 1};
}

// The offset and length of a table of a TrueType file ("glyf", "loca", ...).
std::pair<std::size_t, std::size_t> table(const std::string& font, std::string_view tag) {
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(font[at]) << 8 | static_cast<unsigned char>(font[at + 1]));
    };
    const auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    const std::size_t tables = u16(4);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (font.compare(record, 4, tag) == 0) return {u32(record + 8), u32(record + 12)};
    }
    return {0, 0};
}

// `font` with `count` bytes of noise from a fixed seed written into its glyph table.
std::string with_noisy_glyphs(std::string font, std::size_t count, std::uint32_t seed) {
    const auto [glyf, length] = table(font, "glyf");
    EXPECT_GT(length, count * 4);
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525U + 1013904223U;  // a fixed sequence, the same on every run
        font[glyf + length / 3 + i] = static_cast<char>(state >> 24);
    }
    return font;
}

// `font` with its line metrics (the horizontal header's and OS/2's ascent and descent) claiming a
// line `ascent` font units tall: sized by its line, as the toolkit sizes a face, every glyph gets
// huge. Such a face made the toolkit's FreeType glue write past its glyph buffer.
std::string with_tiny_line(std::string font, int ascent) {
    const auto put16 = [&](std::size_t at, int value) {
        font[at] = static_cast<char>((value >> 8) & 0xFF);
        font[at + 1] = static_cast<char>(value & 0xFF);
    };
    const auto hhea = table(font, "hhea").first;
    put16(hhea + 4, ascent);
    put16(hhea + 6, 0);
    const auto os2 = table(font, "OS/2").first;
    for (std::size_t field : {68, 74, 76}) put16(os2 + field, ascent);  // typo and win ascent, line gap
    put16(os2 + 70, 0);
    put16(os2 + 78, 0);
    return font;
}

class FontBakeTest : public ::testing::Test {
protected:
    FontBakeTest() : context_(ImGui::CreateContext()) {}
    ~FontBakeTest() override { ImGui::DestroyContext(context_); }

private:
    ImGuiContext* context_;
};

TEST(FontFaceCheck, a_sound_face_passes_and_broken_bytes_are_refused_with_the_reason) {
    const std::string serif = read_all(dejavu_serif);
    ASSERT_GT(serif.size(), 100000u);
    EXPECT_TRUE(check_font_face(serif, board_ranges(), 93.0F).has_value());
    EXPECT_TRUE(check_font_face(embedded_font_bytes(FontFace::noto_hebrew), board_ranges(), 93.0F).has_value());
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"no font", "this is no font", "not a font file FreeType can read"},
        {"empty", "", "not a font file FreeType can read"},
        {"cut after its header", serif.substr(0, 200), "not a font file FreeType can read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto checked = check_font_face(c.bytes, board_ranges(), 93.0F);
        ASSERT_FALSE(checked.has_value());
        EXPECT_TRUE(checked.error().starts_with(c.reason)) << checked.error();
    }
}

TEST(FontFaceCheck, a_glyph_larger_than_the_toolkits_buffer_is_refused) {
    // At 400 pixels a letter's bitmap alone is beyond half of the glue's 256 KiB at 4 bytes a pixel.
    const auto checked = check_font_face(read_all(dejavu_serif), board_ranges(), 400.0F);
    ASSERT_FALSE(checked.has_value());
    EXPECT_NE(checked.error().find("more than the font atlas can take"), std::string::npos) << checked.error();
}

// A glyph longer than the narrowest atlas the toolkit makes could not be packed, which stops the
// program: the em dash at 700 pixels is long and thin, well within the buffer's area.
TEST(FontFaceCheck, a_glyph_longer_than_the_narrowest_atlas_is_refused) {
    static const std::uint16_t em_dash[] = {0x2014, 0x2014, 0};
    const auto checked = check_font_face(read_all(dejavu_serif), em_dash, 700.0F);
    ASSERT_FALSE(checked.has_value());
    EXPECT_TRUE(checked.error().starts_with("the glyph of U+2014 is ")) << checked.error();
    EXPECT_TRUE(check_font_face(read_all(dejavu_serif), em_dash, 300.0F).has_value());
}

// A face that makes its glyphs huge is refused before it reaches the toolkit, with a WARN, and the
// board's own Hebrew face stands in; noise in the glyph table either gets the face refused or leaves
// one that bakes without writing outside the toolkit's buffers (the sanitizer build would stop on
// such a write).
TEST_F(FontBakeTest, a_damaged_face_is_refused_or_bakes_safely) {
    const std::string serif = read_all(dejavu_serif);
    testing::TempDir dir;
    struct Case {
        std::string name;
        std::string bytes;
        bool refused;
    };
    std::vector<Case> cases{{"tiny_line.ttf", with_tiny_line(serif, 100), true}};
    for (std::uint32_t seed = 1; seed <= 4; ++seed)
        cases.push_back({"noisy" + std::to_string(seed) + ".ttf", with_noisy_glyphs(serif, 2048, seed), false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.write(c.name, c.bytes);
        const FontBake bake =
            bake_board_fonts({FontConfig{FontPreset::custom, path.string()}, 1.45F, 16384, nullptr, std::nullopt});
        ASSERT_TRUE(bake.atlas);
        EXPECT_GT(bake.stats.width, 0);
        if (c.refused) {
            EXPECT_EQ(bake.key.plan.regular, FontFace::noto_hebrew);
            ASSERT_TRUE(bake.warning.has_value());
            EXPECT_TRUE(bake.warning->starts_with("failed reading custom font " + path.string() + ": the glyph of "))
                << *bake.warning;
        }
    }
}

TEST_F(FontBakeTest, each_face_goes_to_the_toolkit_once_for_all_its_sizes) {
    testing::TempDir dir;
    const auto path = dir.write("Serif.ttf", read_all(dejavu_serif));
    const FontBake bake =
        bake_board_fonts({FontConfig{FontPreset::custom, path.string()}, 1.45F, 16384, nullptr, std::nullopt});
    ASSERT_TRUE(bake.atlas);
    ASSERT_EQ(bake.key.plan.regular, FontFace::custom_font);
    ASSERT_TRUE(bake.key.run_time_face);
    std::set<const void*> handed;
    int custom_sizes = 0;
    for (const ImFontConfig& config : bake.atlas->ConfigData) {
        handed.insert(config.FontData);
        EXPECT_FALSE(config.FontDataOwnedByAtlas);  // never freed by the toolkit
        if (config.FontData == bake.key.run_time_face->data()) ++custom_sizes;
    }
    EXPECT_GT(custom_sizes, 10);            // every size of every family draws from the one copy
    EXPECT_LE(handed.size(), font_face_count);  // one pointer per face, whatever the number of sizes
}

TEST_F(FontBakeTest, a_bake_of_what_is_in_use_bakes_nothing) {
    FontBakeInputs inputs{FontConfig{}, 1.0F, 16384, nullptr, std::nullopt};
    const FontBake first = bake_board_fonts(inputs);
    ASSERT_TRUE(first.atlas);
    inputs.current = first.key;
    EXPECT_FALSE(bake_board_fonts(inputs).atlas);
    inputs.scale = 1.2F;
    EXPECT_TRUE(bake_board_fonts(inputs).atlas);
}

// A new scale is baked on a worker; until it is taken, the board draws with the fonts in use.
TEST_F(FontBakeTest, a_background_bake_keeps_the_atlas_in_use_until_it_is_taken) {
    std::optional<FontAtlas> fonts(std::in_place, *ImGui::GetIO().Fonts);
    fonts->install_fonts(FontConfig{});
    ASSERT_TRUE(fonts->rebuild_in_background(16384));  // the first atlas is baked at once
    ImFont* before = fonts->font(FontFamily::proportional, 18.0F);
    ASSERT_NE(before, nullptr);
    fonts->set_layout_scale(1.45F);
    EXPECT_FALSE(fonts->rebuild_in_background(16384));
    EXPECT_TRUE(fonts->baking());
    EXPECT_EQ(fonts->font(FontFamily::proportional, 18.0F), before);
    bool taken = false;
    for (int i = 0; i < 3000 && !taken; ++i) {
        taken = fonts->rebuild_in_background(16384);
        if (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(taken);
    EXPECT_FALSE(fonts->baking());
    EXPECT_FLOAT_EQ(fonts->stats().scale, 1.45F);
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size, fonts->stats().sizes);
    fonts.reset();  // gives the context its own atlas back before the context goes
}

}  // namespace
}  // namespace merovan
