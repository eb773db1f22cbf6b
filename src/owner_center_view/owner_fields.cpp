#include "owner_center_view/owner_fields.hpp"

#include "owner_center_view/owner_widgets.hpp"

namespace merovan {

bool text_field(const char* id, std::string& text, float width, std::string_view hint) {
    TextColour ink(OwnerColour::ink);
    if (width > 0.0F) ImGui::SetNextItemWidth(width);
    if (hint.empty()) return ImGui::InputText(id, &text);
    const std::string hint_text(hint);
    return ImGui::InputTextWithHint(id, hint_text.c_str(), &text);
}

bool multiline_field(const char* id, std::string& text, float rows, float width, std::string_view hint) {
    TextColour ink(OwnerColour::ink);
    const float height = ImGui::GetTextLineHeight() * rows + ImGui::GetStyle().FramePadding.y * 2.0F;
    const bool edited = ImGui::InputTextMultiline(id, &text, ImVec2(width > 0.0F ? width : -FLT_MIN, height));
    if (!hint.empty() && text.empty() && !ImGui::IsItemActive()) {
        const ImVec2 at(ImGui::GetItemRectMin().x + ImGui::GetStyle().FramePadding.x,
                        ImGui::GetItemRectMin().y + ImGui::GetStyle().FramePadding.y);
        const std::string hint_text(hint);
        ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_TextDisabled), hint_text.c_str());
    }
    return edited;
}

void row_label(std::string_view text) {
    ImGui::AlignTextToFramePadding();
    owner_label(text);
    ImGui::SameLine();
}

void strong_label(const OwnerUi& ui, std::string_view text) {
    TextSize bold(ui, ImGui::GetFontSize(), true);
    owner_label(text);
}

void small_label(const OwnerUi& ui, std::string_view text) {
    TextSize small(ui, 13.0F);
    owner_label(text);
}

}  // namespace merovan
