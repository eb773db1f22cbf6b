/*
 * Checks the rules behind the Appearance page and the related Advanced fields: theme buttons,
 * scroll speed, branding limits, picture paths, asset lists and display names. The on-show
 * functions hold values within range in place and return whether they changed anything. The asset
 * test works on a temporary folder, and the others need only records in memory.
 */
#include "owner_center/appearance_page_model.hpp"

#include "images/picture_format.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(AppearancePage, the_current_theme_is_labelled_and_framed_thicker) {
    for (const ThemeButton& button : theme_buttons) {
        SCOPED_TRACE(button.label);
        // Forest plays the current theme, so its button alone should get the suffix and the 3.0
        // border; the others keep their plain label and 1.0.
        const bool current = button.theme == ThemePreset::forest;
        EXPECT_EQ(theme_button_label(button, ThemePreset::forest),
                  current ? std::string(button.label) + "  selected" : std::string(button.label));
        EXPECT_EQ(theme_button_border_width(button, ThemePreset::forest), current ? 3.0F : 1.0F);
    }
    // Checks the finished text as a literal, since the loop builds its expectation from the label
    // itself. It also fixes Forest as the fourth button.
    EXPECT_EQ(theme_button_label(theme_buttons[3], ThemePreset::forest), "Forest  selected");
}

TEST(AppearancePage, scroll_speed_ranges_of_the_page_and_of_the_advanced_field) {
    struct Case {
        float stored;
        float page;      // after the page's slider is shown
        float advanced;  // after the Advanced field is shown
    };
    // Both fields edit the same stored value with different upper ends: 0.1 to 2.0 on the page and
    // 0.1 to 3.0 in Advanced. A stored 2.5 therefore stays under Advanced but drops to 2.0 once
    // the page's slider is shown.
    const Case cases[] = {
        {0.5F, 0.5F, 0.5F}, {2.5F, 2.0F, 2.5F}, {3.5F, 2.0F, 3.0F}, {0.05F, 0.1F, 0.1F}, {2.0F, 2.0F, 2.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        UiConfig page;
        page.scroll_speed_multiplier = c.stored;
        // The copy must be taken before either update runs, so that both start from the stored
        // value.
        UiConfig advanced = page;
        EXPECT_EQ(update_appearance_page_on_show(page), c.page != c.stored);
        EXPECT_EQ(page.scroll_speed_multiplier, c.page);
        EXPECT_EQ(update_advanced_ui_on_show(advanced), c.advanced != c.stored);
        EXPECT_EQ(advanced.scroll_speed_multiplier, c.advanced);
    }
    EXPECT_EQ(scroll_speed_text(0.5F), "0.5x");
    // The text is rounded to one decimal and not cut off: 1.96 reads as 2.0x.
    EXPECT_EQ(scroll_speed_text(1.96F), "2.0x");
}

TEST(AppearancePage, the_branding_section_holds_opacities_and_logo_height) {
    struct Case {
        float background, logo, height;
        float held_background, held_logo, held_height;
    };
    // Opacities are held to 0 to 1 and the logo height to 8 to 64. The last row has both opacities
    // exactly at their ends, which must stay, while the height of 100 drops to 64.
    const Case cases[] = {
        {0.86F, 0.35F, 22.0F, 0.86F, 0.35F, 22.0F},
        {-0.5F, 1.5F, 4.0F, 0.0F, 1.0F, 8.0F},
        {1.0F, 0.0F, 100.0F, 1.0F, 0.0F, 64.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        BrandingConfig branding;
        branding.background_opacity = c.background;
        branding.logo_opacity = c.logo;
        branding.logo_height = c.height;
        // Comparing the whole record with this copy ties the returned flag to a real change in it:
        // true if something differs, false if not.
        const BrandingConfig before = branding;
        const bool changed = update_advanced_branding_on_show(branding);
        EXPECT_EQ(changed, !(branding == before));
        EXPECT_EQ(branding.background_opacity, c.held_background);
        EXPECT_EQ(branding.logo_opacity, c.held_logo);
        EXPECT_EQ(branding.logo_height, c.held_height);
    }
}

TEST(AppearancePage, a_picture_field_is_never_left_holding_an_empty_text) {
    std::optional<std::string> logo;
    EXPECT_EQ(image_field_text(logo), "");
    // An unset picture is shown as empty text, and storing that text straight back must leave it
    // unset. Otherwise just viewing the page would turn "no picture" into a picture with an empty
    // path.
    store_image_field(logo, image_field_text(logo));  // only viewed: stays unset
    EXPECT_FALSE(logo.has_value());
    store_image_field(logo, "assets/logos/shul.png");
    EXPECT_EQ(logo, "assets/logos/shul.png");
    store_image_field(logo, "");  // cleared by hand, like "Clear"
    EXPECT_FALSE(logo.has_value());
}

TEST(AppearancePage, asset_pickers_list_the_folders_pictures_by_name_and_store_their_paths) {
    testing::TempDir dir;
    const auto folder = dir / "assets" / "backgrounds";
    EXPECT_TRUE(image_asset_choices(folder).empty());  // missing folder: the tip shows
    // The files hold no real picture data, so the listing goes by extension alone, in any letter
    // case: sky.PNG is taken and notes.txt is not. dawn.jpg is written last but must be listed
    // first.
    dir.write("assets/backgrounds/sky.PNG", "x");
    dir.write("assets/backgrounds/notes.txt", "x");
    dir.write("assets/backgrounds/dawn.jpg", "x");
    const auto choices = image_asset_choices(folder);
    // Has to be an assertion that stops the test, because the lines below index both entries.
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].label, "dawn.jpg");
    EXPECT_EQ(choices[0].path, (folder / "dawn.jpg").string());
    EXPECT_EQ(choices[1].label, "sky.PNG");
    EXPECT_EQ(choices[1].path, (folder / "sky.PNG").string());
}

TEST(AppearancePage, the_image_dialog_offers_the_extensions_of_the_offered_picture_formats) {
    const FileFilter filter = image_file_filter();
    EXPECT_EQ(filter.name, "Image");
    // The expectation is built from the shared list of offered formats, so a format added there
    // must also appear in the dialog, in the same order.
    EXPECT_EQ(filter.extensions,
              std::vector<std::string>(offered_picture_extensions.begin(), offered_picture_extensions.end()));
}

TEST(AppearancePage, names_of_the_advanced_lists) {
    EXPECT_EQ(theme_preset_name(ThemePreset::heritage), "Heritage Board");
    EXPECT_EQ(font_preset_name(FontPreset::custom), "Custom font file…");
    EXPECT_EQ(display_language_label(DisplayLanguage::english), "English");
    EXPECT_EQ(logo_position_label(LogoPosition::right), "Right");
    EXPECT_EQ(background_assets.face, "Pick from assets/backgrounds…");
}

}  // namespace
}  // namespace merovan
