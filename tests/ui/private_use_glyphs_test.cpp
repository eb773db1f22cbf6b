#include "ui/private_use_glyphs.hpp"

#include "ui/embedded_fonts.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

namespace merovan {
namespace {

// The glyph index FreeType finds for each code point in a font, as the atlas builder looks it up.
class FaceLookup {
public:
    explicit FaceLookup(std::string_view bytes) {
        EXPECT_EQ(FT_Init_FreeType(&library_), 0);
        EXPECT_EQ(FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                     static_cast<FT_Long>(bytes.size()), 0, &face_),
                  0);
        if (face_ != nullptr) FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
    }
    ~FaceLookup() {
        if (face_ != nullptr) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    unsigned glyph(char32_t c) const { return face_ == nullptr ? 0 : FT_Get_Char_Index(face_, c); }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

TEST(PrivateUseGlyphs, the_symbol_face_maps_its_pictographs_to_their_stand_ins_too) {
    const std::string_view original = embedded_font_bytes(FontFace::noto_symbols);
    const auto patched = add_private_use_mappings(original);
    ASSERT_TRUE(patched.has_value()) << patched.error();
    const FaceLookup before(original);
    const FaceLookup after(*patched);
    for (char32_t c : {U'\U0001F32B', U'\U0001F32C', U'\U0001F321'}) {  // fog, wind, thermometer
        SCOPED_TRACE(static_cast<unsigned>(c));
        ASSERT_NE(before.glyph(c), 0u);
        EXPECT_EQ(after.glyph(drawn_code_point(c)), before.glyph(c));
        EXPECT_EQ(after.glyph(c), before.glyph(c));  // the original code points still work
    }
    // Everything else the face had is where it was.
    for (char32_t c : {U'\u2600', U'\u2601', U'\u2614', U'\u26A1', U'\u26C5', U'\u2744', U'\U0001F000'})
        EXPECT_EQ(after.glyph(c), before.glyph(c)) << static_cast<unsigned>(c);
    EXPECT_EQ(after.glyph(U'\U0001F320'), 0u);  // a pictograph the face lacks gets no stand-in glyph
    EXPECT_EQ(after.glyph(drawn_code_point(U'\U0001F320')), 0u);
}

TEST(PrivateUseGlyphs, fonts_without_a_32_bit_map_and_damaged_bytes_are_refused) {
    EXPECT_EQ(add_private_use_mappings(embedded_font_bytes(FontFace::noto_hebrew)).error(),
              "the font has no 32-bit Unicode character map");
    EXPECT_EQ(add_private_use_mappings("abc").error(), "not a font: too short");
    std::string cut(embedded_font_bytes(FontFace::noto_symbols).substr(0, 40));
    EXPECT_FALSE(add_private_use_mappings(cut).has_value());
}

TEST(PrivateUseGlyphs, texts_are_rewritten_only_where_a_pictograph_stands) {
    const std::string weather = "\xF0\x9F\x8C\xAB Fog \xE2\x98\x81 \xD7\xA9";  // U+1F32B, U+2601, shin
    EXPECT_TRUE(needs_private_use(weather));
    EXPECT_FALSE(needs_private_use("\xE2\x98\x81 Cloudy \xD7\xA9"));
    EXPECT_FALSE(needs_private_use("\xF0\x9F"));  // cut short: nothing to rewrite
    std::string out;
    append_with_private_use(out, weather);
    EXPECT_EQ(out, "\xEE\x80\xAB Fog \xE2\x98\x81 \xD7\xA9");  // U+E02B
    out.clear();
    append_with_private_use(out, "a\xFF\xF0\x9F\x98\x80");  // a bad byte is kept; U+1F600 is outside the block
    EXPECT_EQ(out, "a\xFF\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace merovan
