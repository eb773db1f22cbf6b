// The Appearance page (also the guided setup's appearance step) and the Advanced "UI" and
// "Branding" sections.

#include "owner_center/appearance_page_model.hpp"
#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_fields.hpp"
#include "owner_center_view/owner_widgets.hpp"

#include <algorithm>
#include <string>

namespace merovan {
namespace {

// Scales each channel from 0-255 to the toolkit's 0-1, so 51 becomes 0.2. The alpha is always 1,
// fully opaque.
ImVec4 rgb_vec4(Rgb rgb) { return ImVec4(rgb.r / 255.0F, rgb.g / 255.0F, rgb.b / 255.0F, 1.0F); }

void theme_picker(ThemePreset& theme) {
    WrapRow row(available_right());
    // A click changes theme in the middle of the loop. Comparing against this copy keeps one
    // selection for the whole frame; otherwise the buttons after the clicked one would be judged
    // by the new theme and those before it by the old.
    const ThemePreset current = theme;
    for (const ThemeButton& button : theme_buttons) {
        // All the buttons share the id "###theme", so the theme's number is what tells them apart.
        ImGui::PushID(static_cast<int>(button.theme));
        const std::string label = theme_button_label(button, current);
        // Wide enough for the label with padding on both sides, and never under 132: with 8 points
        // of padding, a 100-point label needs 116 and gets 132, while a 150-point label gets 166.
        const float width =
            std::max(132.0F, ImGui::CalcTextSize(label.c_str()).x + 2.0F * ImGui::GetStyle().FramePadding.x);
        row.next(width);
        ImGui::PushStyleColor(ImGuiCol_Text, button.ink_label ? owner_vec4(OwnerColour::ink) : ImVec4(1, 1, 1, 1));
        // The same fill is used at rest, hovered and pressed, because the toolkit's own hover
        // colours would hide which scheme the button stands for.
        ImGui::PushStyleColor(ImGuiCol_Button, rgb_vec4(button.fill));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, rgb_vec4(button.fill));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, rgb_vec4(button.fill));
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0F);
        // The identity stays when the label gains "selected", so the keyboard's focus stays on it.
        if (ImGui::Button((label + "###theme").c_str(), ImVec2(width, 44.0F))) theme = button.theme;
        ImGui::PopStyleVar();
        // Must match the four colours pushed above; the one style variable is popped separately.
        ImGui::PopStyleColor(4);
        const float border = theme_button_border_width(button, current);
        // The border is drawn by hand over the finished button, whose own frame border was set to
        // 0. The rectangle is that of the last item, so no other widget may come between the
        // button and this call.
        ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                            ImGui::GetColorU32(rgb_vec4(theme_button_border)), 0.0F, 0, border);
        ImGui::PopID();
    }
}

void text_settings_row(UiConfig& ui_config) {
    update_appearance_page_on_show(ui_config);
    WrapRow row(available_right());
    // The width handed to next covers the label and its control together: 260 for a label with a
    // 120-point combo, and 330 for one with a 220-point slider.
    row.next(260.0F);
    row_label("Display language");
    enum_combo("##language", ui_config.language, all_display_languages, display_language_label, 120.0F);
    row.next(10.0F);
    vertical_separator();
    row.next(330.0F);
    row_label("Scroll speed");
    TextColour ink(OwnerColour::ink);
    ImGui::SetNextItemWidth(220.0F);
    // This text is passed as the slider's format string, so a percent sign in it has to be
    // doubled. It is made before the slider runs and so shows the speed from before this frame's
    // drag.
    const std::string shown = scroll_speed_text(ui_config.scroll_speed_multiplier);
    // AlwaysClamp also holds typed values within the range, not just dragged ones.
    ImGui::SliderFloat("##scroll_speed", &ui_config.scroll_speed_multiplier, scroll_speed_min, page_scroll_speed_max,
                       shown.c_str(), ImGuiSliderFlags_AlwaysClamp);
}

// Picture rows: the toolkit edits the text; an empty text leaves the picture unset.
void image_path_row(const OwnerUi& ui, OwnerCenterState& state, const ImageRowText& row_text,
                    std::optional<std::string>& image) {
    // Serves both as the id scope and as this row's name for the file dialog. The picture rows
    // share one dialog slot, so each needs a name of its own.
    const std::string scope(row_text.id_scope);
    ImGui::PushID(scope.c_str());
    strong_label(ui, row_text.title);
    small_label(ui, row_text.hint);
    // The field, the dialog's answer and Clear change this copy in turn, and it is stored once at
    // the end, in every frame. If more than one acts in a frame, the later one wins.
    std::string text = image_field_text(image);
    WrapRow row(available_right());
    row.next(360.0F);
    text_field("##path", text, 360.0F, "No image selected");
    row.next(120.0F);
    if (auto chosen = browse_file_button(ui, state.file_dialog, scope, image_file_filter(), "Choose image"))
        text = std::move(*chosen);
    row.next(60.0F);
    if (owner_button(ui, "Clear", ButtonLook::plain)) text.clear();
    store_image_field(image, std::move(text));
    vertical_space(8.0F);
    ImGui::PopID();
}

void asset_picker(const AssetPickerText& picker, std::optional<std::string>& image) {
    const std::vector<ImageAssetChoice> choices = image_asset_choices(std::string(picker.folder));
    if (choices.empty()) {
        owner_label(picker.tip);
        return;
    }
    const std::string id = "##" + std::string(picker.id_salt);
    // The closed combo shows this fixed wording, not the picture in use; that one appears in the
    // path field of the row above.
    const std::string face(picker.face);
    TextColour ink(OwnerColour::ink);
    if (ImGui::BeginCombo(id.c_str(), face.c_str())) {
        for (std::size_t i = 0; i < choices.size(); ++i) {
            // The index is the identity, so two pictures with the same label remain separate
            // entries.
            ImGui::PushID(static_cast<int>(i));
            if (combo_entry(choices[i].label.c_str(), image == choices[i].path)) image = choices[i].path;
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
}

void branding_image_row(const OwnerUi& ui, OwnerCenterState& state, const char* id, std::string_view label,
                        std::optional<std::string>& image) {
    ImGui::PushID(id);
    std::string text = image_field_text(image);
    row_label(label);
    text_field("##path", text, 300.0F);
    ImGui::SameLine();
    // The id also names this row in the shared file dialog slot, so it must differ from that of
    // any other browse button using the slot.
    if (auto chosen = browse_file_button(ui, state.file_dialog, id, image_file_filter())) text = std::move(*chosen);
    ImGui::SameLine();
    if (owner_button(ui, "Clear", ButtonLook::plain)) text.clear();
    store_image_field(image, std::move(text));
    ImGui::PopID();
}

}  // namespace

void appearance_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) {
    page_heading(ui, "Appearance", "Choose a consistent look for the board. Changes apply after saving.");
    section_card(ui, "Color scheme", [&] { theme_picker(state.working.ui.theme); });
    section_card(ui, "Text", [&] { text_settings_row(state.working.ui); });
    section_card(ui, "Logo and background", [&] {
        image_path_row(ui, state, logo_row_text, state.working.branding.logo_image);
        image_path_row(ui, state, background_row_text, state.working.branding.background_image);
    });
}

void advanced_ui_section(const OwnerUi& ui, OwnerCenterState& state) {
    UiConfig& config = state.working.ui;
    update_advanced_ui_on_show(config);
    enum_combo("##language", config.language, all_display_languages, display_language_label, 240.0F);
    enum_combo("##theme", config.theme, all_theme_presets, theme_preset_name, 240.0F);
    vertical_space(6.0F);
    enum_combo("##font_preset", config.font.preset, all_font_presets, font_preset_name, 300.0F);
    // The combo has already written the new preset, so the matching note or file field appears in
    // the same frame. Choosing another preset only hides the custom path; it is not erased here.
    if (config.font.preset == FontPreset::original_david) {
        owner_label(original_font_note);
    } else if (config.font.preset == FontPreset::custom) {
        row_label("Font file (.ttf/.otf):");
        text_field("##custom_font", config.font.custom_path, 300.0F);
        ImGui::SameLine();
        if (auto chosen = browse_file_button(ui, state.file_dialog, "custom_font", font_file_filter()))
            config.font.custom_path = std::move(*chosen);
    }
    vertical_space(6.0F);
    row_label("Scroll speed:");
    // Has its own upper limit, separate from the Appearance page's slider, though both edit the
    // same setting.
    number_field("##scroll_speed", config.scroll_speed_multiplier, 0.05F, std::optional(scroll_speed_min),
                 std::optional(advanced_scroll_speed_max), "%.2f", 120.0F);
    ImGui::SameLine();
    owner_label("(1.0 = old speed, 0.5 = half speed)");
}

void advanced_branding_section(const OwnerUi& ui, OwnerCenterState& state) {
    BrandingConfig& branding = state.working.branding;
    update_advanced_branding_on_show(branding);
    owner_label("Background is stretched to fill the screen. Recommended: 1920x1080 (or 3840x2160).");
    branding_image_row(ui, state, "background_image", "Background image:", branding.background_image);
    // The picker comes after the row, which stores its text every frame. In the same frame a
    // picture picked here is therefore not overwritten, and the path field shows it from the next
    // one.
    asset_picker(background_assets, branding.background_image);
    row_label("BG opacity:");
    number_field("##bg_opacity", branding.background_opacity, 0.01F, std::optional(0.0F), std::optional(1.0F), "%.2f",
                 120.0F);
    vertical_space(8.0F);
    owner_label("Logo is drawn on the ticker bar. Recommended: transparent PNG; height ~22px.");
    branding_image_row(ui, state, "logo_image", "Logo image:", branding.logo_image);
    asset_picker(logo_assets, branding.logo_image);
    row_label("Logo opacity:");
    number_field("##logo_opacity", branding.logo_opacity, 0.01F, std::optional(0.0F), std::optional(1.0F), "%.2f",
                 120.0F);
    row_label("Logo height:");
    // The format has no decimals, so a stored height of 22.4 reads as 22.
    number_field("##logo_height", branding.logo_height, 1.0F, std::optional(8.0F), std::optional(64.0F), "%.0f",
                 120.0F);
    enum_combo("##logo_pos", branding.logo_position, all_logo_positions, logo_position_label, 160.0F);
}

}  // namespace merovan
