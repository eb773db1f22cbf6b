// A run-time font file (the owner's custom font). The check of a face (ui/font_face_check.hpp) must
// never fail on any bytes, and a face it passes must bake through the toolkit's FreeType glue without
// writing outside its buffers: the input is baked at the size it was checked at, and the sanitizers
// stop on any such write.

#include "fuzz_check.hpp"
#include "ui/font_face_check.hpp"
#include "ui/glyph_ranges.hpp"

#include <imgui.h>
#include <imgui_freetype.h>

#include <string>

namespace {

// Smaller than the board's largest size, so that a run stays quick; the rule is the same at any size.
constexpr float size = 40.0F;

// A toolkit context for the atlas's allocator, made once.
ImGuiContext* context() {
    static ImGuiContext* made = ImGui::CreateContext();
    return made;
}

std::span<const std::uint16_t> ranges() {
    const ImWchar* all = merovan::glyph_ranges(merovan::FontFace::custom_font);
    std::size_t count = 0;
    while (all[count] != 0) count += 2;
    return {reinterpret_cast<const std::uint16_t*>(all), count + 1};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size_in_bytes) {
    (void)context();
    const std::string bytes(reinterpret_cast<const char*>(data), size_in_bytes);
    const auto checked = merovan::check_font_face(bytes, ranges(), size);
    if (!checked) {
        FUZZ_CHECK(!checked.error().empty());
        return 0;
    }
    ImFontAtlas atlas;
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    atlas.AddFontFromMemoryTTF(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()), size, &config,
                               merovan::glyph_ranges(merovan::FontFace::custom_font));
    atlas.Build();
    return 0;
}
