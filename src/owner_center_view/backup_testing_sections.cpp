// The Advanced page's "Backup & transfer" and "Testing (not saved)" sections.

#include "owner_center/backup_transfer_model.hpp"
#include "owner_center/testing_controls_model.hpp"
#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_widgets.hpp"

#include <imgui_stdlib.h>

#include <algorithm>
#include <string>

namespace merovan {
namespace {

// The paste box, four rows high, with its hint drawn over it while it is empty and not being edited
// (the toolkit's multi-line field has no hint of its own).
void paste_box(std::string& text) {
    TextColour ink(OwnerColour::ink);
    // Four lines of text plus the padding above and below: with 16-point lines and 4 points of
    // padding, 64 + 8 = 72.
    const float height = ImGui::GetTextLineHeight() * 4.0F + ImGui::GetStyle().FramePadding.y * 2.0F;
    // A width of -FLT_MIN stretches the box to the right edge of the space available.
    ImGui::InputTextMultiline("##paste_text", &text, ImVec2(-FLT_MIN, height));
    // IsItemActive and the rectangle below refer to the last item, so this must directly follow
    // the text box.
    if (text.empty() && !ImGui::IsItemActive()) {
        const ImVec2 at(ImGui::GetItemRectMin().x + ImGui::GetStyle().FramePadding.x,
                        ImGui::GetItemRectMin().y + ImGui::GetStyle().FramePadding.y);
        const std::string hint(paste_hint);
        ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_TextDisabled), hint.c_str());
    }
}

void load_pasted_setup_buttons(const OwnerUi& ui, OwnerCenterState& state) {
    if (owner_button(ui, load_pasted_label, ButtonLook::plain)) load_pasted_setup(state);
    ImGui::SameLine();
    if (owner_button(ui, clear_pasted_label, ButtonLook::plain)) clear_pasted_text(state);
}

void day_offset_controls(const OwnerUi& ui, std::int32_t& test_day_offset) {
    ImGui::PushID("day_offset");
    owner_label(day_offset_label);
    ImGui::SameLine();
    // The drag's AlwaysClamp acts only on edits, so a value that arrives out of range has to be
    // dealt with before it is drawn.
    clamp_day_offset_on_show(test_day_offset);
    {
        // The inner braces end the ink text colour before the Reset button is drawn.
        TextColour ink(OwnerColour::ink);
        ImGui::SetNextItemWidth(120.0F);
        ImGui::DragInt("##days", &test_day_offset, 1.0F, -day_offset_limit, day_offset_limit, "%d",
                       ImGuiSliderFlags_AlwaysClamp);
    }
    ImGui::SameLine();
    if (owner_button(ui, "Reset", ButtonLook::plain)) test_day_offset = 0;
    ImGui::PopID();
}

// Typing changes only the text; the override functions run when a button is pressed. All four
// buttons report through the same message, so the latest outcome replaces the one before.
void time_override_controls(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context) {
    TestingSettings& testing = context.testing;
    ImGui::PushID("time_override");
    owner_label(time_override_label);
    ImGui::SameLine();
    {
        TextColour ink(OwnerColour::ink);
        ImGui::SetNextItemWidth(140.0F);
        ImGui::InputTextWithHint("##text", std::string(time_override_hint).c_str(), &testing.time_override_text);
    }
    ImGui::SameLine();
    if (owner_button(ui, "Apply", ButtonLook::plain)) apply_time_override(testing, state.testing_controls.message);
    ImGui::SameLine();
    if (owner_button(ui, "Clear", ButtonLook::plain)) clear_time_override(testing, state.testing_controls.message);
    ImGui::SameLine();
    if (owner_button(ui, "Now", ButtonLook::plain))
        set_override_to_now(testing, state.testing_controls.message, context.now, context.board_zone);
    ImGui::SameLine();
    // The last argument turns the button off while there is no latest_shema. The next line
    // dereferences it without a check of its own, so the two must stay together.
    if (owner_button(ui, "SZK -2m", ButtonLook::plain, ImVec2(0, 0), context.latest_shema.has_value()))
        jump_before_latest_shema(testing, state.testing_controls.message, *context.latest_shema);
    ImGui::PopID();
}

}  // namespace

void backup_transfer_section(const OwnerUi& ui, OwnerCenterState& state) {
    owner_label(backup_intro);
    if (owner_button(ui, copy_configuration_label, ButtonLook::plain)) {
        // The text is made from the working copy, so edits not yet saved are copied too.
        ImGui::SetClipboardText(compute_copy_text(state.working).c_str());
        note_configuration_copied(state);
    }
    vertical_space(8.0F);
    owner_label(restore_heading);
    paste_box(state.backup.paste_text);
    load_pasted_setup_buttons(ui, state);
    // Drawn after the buttons, so the outcome shows in the same frame as the press.
    if (state.backup.message) owner_label(*state.backup.message);
}

void testing_section(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context) {
    owner_label(testing_intro);
    vertical_space(6.0F);
    // The offset lives in the page context's testing settings, not in the working copy, so these
    // controls edit nothing that gets saved with the configuration.
    day_offset_controls(ui, context.testing.test_day_offset);
    vertical_space(6.0F);
    time_override_controls(ui, state, context);
    owner_label(testing_zone_note);
    if (state.testing_controls.message) owner_label(*state.testing_controls.message);
}

}  // namespace merovan
