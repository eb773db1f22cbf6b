#pragma once
// The Appearance page and the Advanced "UI" and "Branding" sections without the toolkit: the
// theme buttons, the names in the drop-down lists, the picture fields, the asset pickers and the
// ranges the fields hold.

#include "config/app_config.hpp"
#include "owner_center/file_dialog.hpp"
#include "owner_center/owner_palette.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// One theme button of the page: a fixed preview fill, not the board's palette. Each label reaches
/// 7:1 by value on its fill (heritage's gold is lighter than the (188, 145, 58) that gave ink 6.2:1).
struct ThemeButton {
    ThemePreset theme;
    std::string_view label;
    Rgb fill;
    bool ink_label;  // ink text on a light fill, else white
};

inline constexpr std::array<ThemeButton, 6> theme_buttons = {{
    {ThemePreset::heritage, "Heritage", {204, 158, 66}, true},
    {ThemePreset::classic_dark, "Classic dark", {55, 58, 62}, false},
    {ThemePreset::steel_blue, "Steel blue", {55, 91, 125}, false},
    {ThemePreset::forest, "Forest", {48, 91, 65}, false},
    {ThemePreset::high_contrast, "High contrast", {0, 0, 0}, false},
    {ThemePreset::paper_light, "Paper light", {222, 213, 190}, true},
}};

/// The border of every theme button.
inline constexpr Rgb theme_button_border = {235, 190, 62};

/// "Forest  selected" for the current theme, "Forest" for the others.
std::string theme_button_label(const ThemeButton& button, ThemePreset current);
/// 3 points round the current theme, 1 round the others.
float theme_button_border_width(const ThemeButton& button, ThemePreset current);

inline constexpr std::array<DisplayLanguage, 2> all_display_languages = {DisplayLanguage::hebrew,
                                                                         DisplayLanguage::english};
inline constexpr std::array<ThemePreset, 6> all_theme_presets = {ThemePreset::heritage,      ThemePreset::classic_dark,
                                                                 ThemePreset::steel_blue,    ThemePreset::forest,
                                                                 ThemePreset::high_contrast, ThemePreset::paper_light};
inline constexpr std::array<FontPreset, 4> all_font_presets = {FontPreset::noto_sans_hebrew, FontPreset::david_libre,
                                                               FontPreset::original_david, FontPreset::custom};
inline constexpr std::array<LogoPosition, 3> all_logo_positions = {LogoPosition::left, LogoPosition::center,
                                                                   LogoPosition::right};

/// "Hebrew", "English".
std::string_view display_language_label(DisplayLanguage language);
/// The Advanced list's theme names: "Heritage Board", "Classic Dark", ...
std::string_view theme_preset_name(ThemePreset theme);
/// "Noto Sans Hebrew (built-in)", ..., "Custom font file…".
std::string_view font_preset_name(FontPreset preset);
/// "Left", "Center", "Right".
std::string_view logo_position_label(LogoPosition position);

/// The note under the font list for the original font.
inline constexpr std::string_view original_font_note =
    "To match the original app, add `assets/fonts/David.ttf` (not shipped). If missing, we fall back to David Libre.";

/// The slider's value text: one decimal and "x" ("0.5x").
std::string scroll_speed_text(float multiplier);

/// Scroll speeds: the page's slider stops at 2.0, the Advanced field at 3.0.
inline constexpr float page_scroll_speed_max = 2.0F;
inline constexpr float advanced_scroll_speed_max = 3.0F;
inline constexpr float scroll_speed_min = 0.1F;

/// Showing the page's slider: 0.1..2.0. True when the value changed.
bool update_appearance_page_on_show(UiConfig& ui);
/// Showing the Advanced "UI" section: 0.1..3.0.
bool update_advanced_ui_on_show(UiConfig& ui);
/// Showing the Advanced "Branding" section: opacities 0..1, logo height 8..64 points.
bool update_advanced_branding_on_show(BrandingConfig& branding);

/// The two picture rows of the page.
struct ImageRowText {
    std::string_view id_scope;
    std::string_view title;
    std::string_view hint;
};
inline constexpr ImageRowText logo_row_text = {"owner_logo", "Logo",
                                               "Transparent PNG recommended. It appears in the ticker bar."};
inline constexpr ImageRowText background_row_text = {"owner_background", "Background",
                                                     "Use a 16:9 image, ideally 1920 x 1080 pixels."};

/// The dialogs' filters: "Image" (the offered picture extensions: png, jpg, jpeg) and "Font" (ttf, otf).
FileFilter image_file_filter();
FileFilter font_file_filter();

/// An optional picture edited as text: an unset value is the empty text.
std::string image_field_text(const std::optional<std::string>& image);
/// Stores the edited text: an empty text makes the picture unset again.
void store_image_field(std::optional<std::string>& image, std::string text);

/// One entry of an asset picker: what the list shows and the path it stores.
struct ImageAssetChoice {
    std::string label;  // the file's name (list_image_assets gives names as valid text)
    std::string path;   // as listed, e.g. "assets/backgrounds/sky.png"
};

/// The pictures of an asset folder ("assets/backgrounds", "assets/logos"), read anew each call.
std::vector<ImageAssetChoice> image_asset_choices(const std::filesystem::path& folder);

/// The picker of one asset folder in the Advanced "Branding" section.
struct AssetPickerText {
    std::string_view folder;
    std::string_view id_salt;
    std::string_view face;
    std::string_view tip;
};
inline constexpr AssetPickerText background_assets = {
    "assets/backgrounds", "bg_assets", "Pick from assets/backgrounds\xE2\x80\xA6",
    "Tip: put images in assets/backgrounds/ to pick them from a list."};
inline constexpr AssetPickerText logo_assets = {"assets/logos", "logo_assets", "Pick from assets/logos\xE2\x80\xA6",
                                                "Tip: put images in assets/logos/ to pick them from a list."};

}  // namespace merovan
