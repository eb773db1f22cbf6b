#pragma once
// The board's font families and the faces behind each of them.
//
// Three families: proportional (every text), monospace (the time column of the time rows) and
// "bold" (bold and italic HTML runs, Daily Study headings). Each family is a list of faces in
// priority order: a character is drawn from the first face of the list that has it.
//
// The owner's font preset chooses a regular and a bold face:
//
//   preset             regular          bold               when the file cannot be used
//   noto_sans_hebrew   noto_hebrew      noto_hebrew_bold   -
//   david_libre        david_libre      david_libre_bold   -
//   original_david     david_original   david_original     david_libre + david_libre_bold, silently
//   custom             custom_font      custom_font        noto_hebrew + noto_hebrew_bold, one WARN
//
// and the families are built around them:
//
//   proportional  regular, noto_sans, dejavu_sans, noto_symbols, then noto_hebrew unless listed
//   monospace     regular, dejavu_sans_mono, dejavu_sans, noto_symbols, then noto_hebrew unless listed
//   bold          bold, noto_hebrew, noto_sans_bold, dejavu_sans_bold, noto_symbols
//
// The Latin and symbol faces behind the chosen face never supply Hebrew letters or points, so a
// Hebrew text always falls back to the compiled-in Noto Hebrew face, never to a Latin face's
// Hebrew. "David Libre" is not packaged for Debian: Noto Serif Hebrew, the packaged free serif
// Hebrew face, stands in for it under the same keys.

#include "config/config_enums.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

struct FontConfig;

enum class FontFamily : std::uint8_t { proportional, monospace, bold };

inline constexpr std::array<FontFamily, 3> all_font_families{FontFamily::proportional, FontFamily::monospace,
                                                             FontFamily::bold};

/// Every face the board can draw with.
enum class FontFace : std::uint8_t {
    noto_hebrew,       // Noto Sans Hebrew Regular, compiled in
    noto_hebrew_bold,  // Noto Sans Hebrew Bold, compiled in
    david_libre,       // Noto Serif Hebrew Regular, compiled in
    david_libre_bold,  // Noto Serif Hebrew Bold, compiled in
    david_original,    // "assets/fonts/David.ttf", read at run time
    custom_font,       // the owner's file (`custom_path`), read at run time
    noto_sans,         // Noto Sans Regular: Latin, digits, punctuation; compiled in
    noto_sans_bold,    // Noto Sans Bold, compiled in
    dejavu_sans,       // DejaVu Sans: arrows, bullets, weather symbols of the BMP; compiled in
    dejavu_sans_bold,  // DejaVu Sans Bold, compiled in
    dejavu_sans_mono,  // DejaVu Sans Mono: digits of equal width for the time column; compiled in
    noto_symbols,      // Noto Sans Symbols 2: weather symbols, also those beyond U+FFFF; compiled in
};

inline constexpr std::size_t font_face_count = 12;

/// The face's key as logs and tests name it ("noto_hebrew", ...).
std::string_view font_face_name(FontFace face);

/// True for the faces read from files at run time (`david_original`, `custom_font`).
bool is_run_time_face(FontFace face);

/// The regular and bold faces a font configuration settled on.
struct FontPlan {
    FontFace regular = FontFace::noto_hebrew;
    FontFace bold = FontFace::noto_hebrew_bold;
    std::optional<std::string> warning;  // a WARN line for the log (target merovan::ui), when one is due

    bool operator==(const FontPlan&) const = default;
};

/// The file a font configuration asks to read at run time, and the face it becomes: "assets/fonts/David.ttf"
/// (relative to the working folder) for `original_david`, the trimmed `custom_path` for `custom`;
/// nothing for the compiled-in presets and for a blank custom path.
struct RunTimeFontFile {
    FontFace face = FontFace::custom_font;
    std::filesystem::path path;

    bool operator==(const RunTimeFontFile&) const = default;
};
std::optional<RunTimeFontFile> run_time_font_file(const FontConfig& config);

/// Loads a run-time face from its file: nothing on success, else the reason (the system's error text,
/// or why the bytes are no usable font).
using FontFileLoader = std::function<std::expected<void, std::string>(const RunTimeFontFile& file)>;

/// The plan for a configuration (table above). `load` is called only when the preset needs a file,
/// at most once.
FontPlan choose_font_plan(const FontConfig& config, const FontFileLoader& load);

/// The faces of a family under a plan, in priority order, each listed once.
std::vector<FontFace> family_faces(FontFamily family, const FontPlan& plan);

}  // namespace merovan
