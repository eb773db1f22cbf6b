/*
 * Supplies the texts, ranges and picture choices behind the appearance and branding controls. The
 * label functions turn enum values into fixed texts, with a fallback after each switch for a value
 * outside the enumerators. The on-show functions clamp the config in place and return true when
 * something changed. Picture fields go through a pair of conversions, image_field_text for editing
 * and store_image_field for storing, which agree that empty text means no picture.
 */
#include "owner_center/appearance_page_model.hpp"

#include "images/image_assets.hpp"
#include "images/picture_format.hpp"
#include "owner_center/clamp_on_show.hpp"

#include <fmt/format.h>

namespace merovan {

std::string theme_button_label(const ThemeButton& button, ThemePreset current) {
    std::string label(button.label);
    if (button.theme == current) label += "  selected";
    return label;
}

float theme_button_border_width(const ThemeButton& button, ThemePreset current) {
    return button.theme == current ? 3.0F : 1.0F;
}

std::string_view display_language_label(DisplayLanguage language) {
    return language == DisplayLanguage::english ? "English" : "Hebrew";
}

std::string_view theme_preset_name(ThemePreset theme) {
    switch (theme) {
        case ThemePreset::heritage: return "Heritage Board";
        case ThemePreset::classic_dark: return "Classic Dark";
        case ThemePreset::steel_blue: return "Steel Blue";
        case ThemePreset::forest: return "Forest";
        case ThemePreset::high_contrast: return "High Contrast";
        case ThemePreset::paper_light: return "Paper Light";
    }
    return "Heritage Board";
}

std::string_view font_preset_name(FontPreset preset) {
    switch (preset) {
        case FontPreset::noto_sans_hebrew: return "Noto Sans Hebrew (built-in)";
        case FontPreset::david_libre: return "David Libre (built-in)";
        case FontPreset::original_david: return "Original app font (David.ttf)";
        // The escapes are the UTF-8 bytes of the ellipsis, so the label does not depend on the
        // source file's encoding.
        case FontPreset::custom: return "Custom font file\xE2\x80\xA6";
    }
    return "Noto Sans Hebrew (built-in)";
}

std::string_view logo_position_label(LogoPosition position) {
    switch (position) {
        case LogoPosition::left: return "Left";
        case LogoPosition::center: return "Center";
        case LogoPosition::right: return "Right";
    }
    return "Center";
}

// Rounds for display alone: 1.26 shows as "1.3x" while the stored multiplier keeps its value.
std::string scroll_speed_text(float multiplier) { return fmt::format("{:.1f}x", multiplier); }

// Shares its field with update_advanced_ui_on_show but has the lower ceiling: a speed of 2.6 set
// in the Advanced section becomes 2.0 here, and the call returns true.
bool update_appearance_page_on_show(UiConfig& ui) {
    return clamp_on_show(ui.scroll_speed_multiplier, scroll_speed_min, page_scroll_speed_max);
}

bool update_advanced_ui_on_show(UiConfig& ui) {
    return clamp_on_show(ui.scroll_speed_multiplier, scroll_speed_min, advanced_scroll_speed_max);
}

bool update_advanced_branding_on_show(BrandingConfig& branding) {
    // Each result is stored before the results are combined. Chaining the calls with || would stop
    // at the first change, so an opacity of 1.4 would leave a logo height of 80 uncorrected in the
    // same showing.
    const bool background = clamp_on_show(branding.background_opacity, 0.0F, 1.0F);
    const bool logo = clamp_on_show(branding.logo_opacity, 0.0F, 1.0F);
    const bool height = clamp_on_show(branding.logo_height, 8.0F, 64.0F);
    return background || logo || height;
}

FileFilter image_file_filter() {
    return FileFilter{"Image", {offered_picture_extensions.begin(), offered_picture_extensions.end()}};
}

FileFilter font_file_filter() { return FileFilter{"Font", {"ttf", "otf"}}; }

std::string image_field_text(const std::optional<std::string>& image) { return image.value_or(std::string()); }

void store_image_field(std::optional<std::string>& image, std::string text) {
    // Without this case, clearing the field would store an empty path in place of an unset
    // picture, and code that tests the optional would see a picture.
    if (text.empty())
        image.reset();
    else
        image = std::move(text);
}

std::vector<ImageAssetChoice> image_asset_choices(const std::filesystem::path& folder) {
    std::vector<ImageAssetChoice> choices;
    for (std::string& path : list_image_assets(folder)) {
        // The label is taken before the path is moved into the choice on the next line. For
        // "assets/backgrounds/sky.png" the label is "sky.png".
        std::string name = std::filesystem::path(path).filename().string();
        choices.push_back({std::move(name), std::move(path)});
    }
    return choices;
}

}  // namespace merovan
