#include "ui/font_face_check.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>

namespace merovan {
namespace {

// One FreeType library and face for one check, freed together.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

// A glyph the atlas can take: at most half the glue's buffer (room for the pixels a hinted glyph
// gains at a smaller size), and no side longer than the narrowest atlas the toolkit makes, into
// which it must be packed.
bool fits_the_atlas(double width, double height) {
    return width <= font_glyph_side_limit && height <= font_glyph_side_limit &&
           width * height * 4.0 <= static_cast<double>(font_glyph_buffer_bytes) / 2.0;
}

std::string character_name(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

std::string too_large(char32_t c, double width, double height, FT_Long pixels) {
    return "the glyph of " + character_name(c) + " is " + std::to_string(static_cast<long long>(std::ceil(width))) +
           "x" + std::to_string(static_cast<long long>(std::ceil(height))) + " pixels at " + std::to_string(pixels) +
           " pixels, more than the font atlas can take";
}

}  // namespace

std::expected<void, std::string> check_font_face(std::string_view bytes, std::span<const std::uint16_t> ranges,
                                                 float largest_size) {
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.library) != 0) return std::unexpected(std::string("FreeType could not start"));
    const FT_Error opened = FT_New_Memory_Face(ft.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                               static_cast<FT_Long>(bytes.size()), 0, &ft.face);
    if (opened != 0 || ft.face == nullptr)
        return std::unexpected("not a font file FreeType can read (error " + std::to_string(opened) + ")");
    if ((ft.face->face_flags & FT_FACE_FLAG_SCALABLE) == 0)
        return std::unexpected(std::string("not a scalable font (a bitmap font cannot be drawn at the board's sizes)"));
    // Sized as the glue sizes a face: its ascent to descent spans the size in pixels (so a face whose
    // metrics claim a tiny line makes every glyph huge).
    const auto pixels = static_cast<FT_Long>(std::ceil(std::fmax(largest_size, 1.0F)));
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = pixels * 64;
    if (FT_Request_Size(ft.face, &request) != 0)
        return std::unexpected("FreeType could not size the font at " + std::to_string(pixels) + " pixels");

    for (std::size_t i = 0; i + 1 < ranges.size() && ranges[i] != 0; i += 2) {
        for (char32_t c = ranges[i]; c <= char32_t{ranges[i + 1]}; ++c) {
            const FT_UInt glyph = FT_Get_Char_Index(ft.face, c);
            if (glyph == 0) continue;  // the atlas takes this character from another face
            // As the glue renders: light hinting, 8-bit grey levels.
            if (FT_Load_Glyph(ft.face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
                return std::unexpected("FreeType could not load the glyph of " + character_name(c));
            // Measured from its outline first: a huge outline is refused before FreeType spends
            // time and memory rendering it.
            FT_BBox box{};
            FT_Outline_Get_CBox(&ft.face->glyph->outline, &box);
            const double outline_width = (static_cast<double>(box.xMax) - static_cast<double>(box.xMin)) / 64.0;
            const double outline_height = (static_cast<double>(box.yMax) - static_cast<double>(box.yMin)) / 64.0;
            if (!fits_the_atlas(outline_width + 2.0, outline_height + 2.0))
                return std::unexpected(too_large(c, outline_width, outline_height, pixels));
            if (FT_Render_Glyph(ft.face->glyph, FT_RENDER_MODE_NORMAL) != 0)
                return std::unexpected("FreeType could not render the glyph of " + character_name(c));
            const FT_Bitmap& bitmap = ft.face->glyph->bitmap;
            if (!fits_the_atlas(bitmap.width, bitmap.rows)) return std::unexpected(too_large(c, bitmap.width, bitmap.rows, pixels));
        }
    }
    return {};
}

}  // namespace merovan
