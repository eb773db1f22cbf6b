/*
 * Turns the configured font preset into a regular and a bold face, and those into the ordered face
 * list of each family. Choosing a plan first works out which file, if any, the preset needs, then
 * hands it to the caller's loader, whose result decides between the file's face and a compiled-in
 * pair. The family lists are built from the finished plan alone, so a fallback reaches them
 * without further checks.
 */
#include "render/font_family.hpp"

#include "common/white_space.hpp"
#include "config/app_config.hpp"

#include <algorithm>

namespace merovan {
namespace {

// Keeps the first position of a repeated face, since position is priority. The linear search is
// enough for lists of at most five faces.
void add_once(std::vector<FontFace>& faces, FontFace face) {
    if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
}

}  // namespace

std::string_view font_face_name(FontFace face) {
    switch (face) {
        case FontFace::noto_hebrew: return "noto_hebrew";
        case FontFace::noto_hebrew_bold: return "noto_hebrew_bold";
        case FontFace::david_libre: return "david_libre";
        case FontFace::david_libre_bold: return "david_libre_bold";
        case FontFace::david_original: return "david_original";
        case FontFace::custom_font: return "custom_font";
        case FontFace::noto_sans: return "noto_sans";
        case FontFace::noto_sans_bold: return "noto_sans_bold";
        case FontFace::dejavu_sans: return "dejavu_sans";
        case FontFace::dejavu_sans_bold: return "dejavu_sans_bold";
        case FontFace::dejavu_sans_mono: return "dejavu_sans_mono";
        case FontFace::noto_symbols: return "noto_symbols";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new face has no name here.
    return "unknown";
}

bool is_run_time_face(FontFace face) { return face == FontFace::david_original || face == FontFace::custom_font; }

std::optional<RunTimeFontFile> run_time_font_file(const FontConfig& config) {
    switch (config.preset) {
        case FontPreset::original_david:
            return RunTimeFontFile{FontFace::david_original, std::filesystem::path("assets/fonts/David.ttf")};
        case FontPreset::custom: {
            const std::string_view path = trim(config.custom_path);
            if (path.empty()) return std::nullopt;
            // The path object holds its own copy of the characters, so the result does not depend
            // on the configuration's string staying alive.
            return RunTimeFontFile{FontFace::custom_font, std::filesystem::path(path)};
        }
        case FontPreset::noto_sans_hebrew:
        case FontPreset::david_libre: return std::nullopt;
    }
    return std::nullopt;
}

FontPlan choose_font_plan(const FontConfig& config, const FontFileLoader& load) {
    const FontPlan noto{FontFace::noto_hebrew, FontFace::noto_hebrew_bold, std::nullopt};
    const FontPlan david_libre{FontFace::david_libre, FontFace::david_libre_bold, std::nullopt};
    switch (config.preset) {
        case FontPreset::noto_sans_hebrew: return noto;
        case FontPreset::david_libre: return david_libre;
        case FontPreset::original_david: {
            const auto file = run_time_font_file(config);
            // One file supplies a single face, so it serves as both regular and bold. The loader's
            // error text is dropped here, unlike in the custom case.
            if (file && load(*file)) return {file->face, file->face, std::nullopt};
            return david_libre;  // a missing David file is expected on most boards: no message
        }
        case FontPreset::custom: {
            const auto file = run_time_font_file(config);
            if (!file) return noto;  // a blank path: nothing to read, nothing to say
            const auto loaded = load(*file);
            if (loaded) return {file->face, file->face, std::nullopt};
            // The fallback plan is copied so that the warning can be added; the faces stay those
            // of the Noto pair.
            FontPlan plan = noto;
            plan.warning = "failed reading custom font " + file->path.string() + ": " + loaded.error();
            return plan;
        }
    }
    return noto;
}

std::vector<FontFace> family_faces(FontFamily family, const FontPlan& plan) {
    std::vector<FontFace> faces;
    switch (family) {
        case FontFamily::proportional:
            // When the plan's regular face is noto_hebrew, the last entry is a repeat and the list
            // has four faces; with david_libre it has five, ending in noto_hebrew.
            for (FontFace face : {plan.regular, FontFace::noto_sans, FontFace::dejavu_sans, FontFace::noto_symbols,
                                  FontFace::noto_hebrew})
                add_once(faces, face);
            break;
        case FontFamily::monospace:
            for (FontFace face : {plan.regular, FontFace::dejavu_sans_mono, FontFace::dejavu_sans,
                                  FontFace::noto_symbols, FontFace::noto_hebrew})
                add_once(faces, face);
            break;
        case FontFamily::bold:
            // The regular Hebrew face comes second, so a letter the bold face lacks is looked up
            // there before the Latin faces.
            for (FontFace face : {plan.bold, FontFace::noto_hebrew, FontFace::noto_sans_bold,
                                  FontFace::dejavu_sans_bold, FontFace::noto_symbols})
                add_once(faces, face);
            break;
    }
    return faces;
}

}  // namespace merovan
