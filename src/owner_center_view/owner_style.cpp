#include "owner_center_view/owner_style.hpp"

#include <imgui_internal.h>

#include <algorithm>

namespace merovan {
namespace {

constexpr int pushed_colours = 24;
constexpr int pushed_vars = 4;

ImFont* face(const OwnerUi& ui, float points, bool bold) {
    ImFont* chosen = ui.fonts.pick ? ui.fonts.pick(points, bold) : nullptr;
    return chosen != nullptr ? chosen : ImGui::GetFont();
}

}  // namespace

ImU32 owner_u32(OwnerColour colour) {
    const Rgb rgb = owner_rgb(colour);
    return IM_COL32(rgb.r, rgb.g, rgb.b, 255);
}

ImVec4 owner_vec4(OwnerColour colour) { return ImGui::ColorConvertU32ToFloat4(owner_u32(colour)); }

ImVec4 colour_vec4(Colour colour) {
    return ImGui::ColorConvertU32ToFloat4(IM_COL32(colour.r, colour.g, colour.b, colour.a));
}

OwnerStyleScope::OwnerStyleScope() {
    using enum OwnerColour;
    // The keyboard's focus mark (NavHighlight) is cream: it stands out on the ink bands and cards,
    // and is not the gold of the primary buttons and the chosen theme. The page area (a child
    // window) is ink in every theme, as the cards are, so that every text drawn on it outside the
    // cards (a marked field's label in alert, notes in cream or gold) reads there as in a card;
    // the cards keep their rule borders and cream title bands. Hints in empty fields (the toolkit's
    // disabled text) are slate, readable on the stone fields. A scroll bar's grab is rule on an ink
    // ground, stone hovered, sand held.
    const std::pair<ImGuiCol, OwnerColour> colours[pushed_colours] = {
        {ImGuiCol_Text, cream},
        {ImGuiCol_FrameBg, stone},
        {ImGuiCol_FrameBgHovered, sand},
        {ImGuiCol_FrameBgActive, gold},
        {ImGuiCol_Button, stone},
        {ImGuiCol_ButtonHovered, sand},
        {ImGuiCol_ButtonActive, gold},
        {ImGuiCol_Header, stone},
        {ImGuiCol_HeaderHovered, sand},
        {ImGuiCol_HeaderActive, gold},
        {ImGuiCol_Border, umber},
        {ImGuiCol_TextSelectedBg, gold},
        {ImGuiCol_CheckMark, ink},
        {ImGuiCol_SliderGrab, ink},
        {ImGuiCol_SliderGrabActive, ink},
        {ImGuiCol_PopupBg, stone},
        {ImGuiCol_Separator, rule},
        {ImGuiCol_NavHighlight, cream},
        {ImGuiCol_ChildBg, ink},
        {ImGuiCol_TextDisabled, slate},
        {ImGuiCol_ScrollbarBg, ink},
        {ImGuiCol_ScrollbarGrab, rule},
        {ImGuiCol_ScrollbarGrabHovered, stone},
        {ImGuiCol_ScrollbarGrabActive, sand},
    };
    for (const auto& [slot, colour] : colours) ImGui::PushStyleColor(slot, owner_vec4(colour));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, 0.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_PopupRounding, 0.0F);
}

OwnerStyleScope::~OwnerStyleScope() {
    ImGui::PopStyleVar(pushed_vars);
    ImGui::PopStyleColor(pushed_colours);
}

TextSize::TextSize(const OwnerUi& ui, float points, bool bold) {
    ImFont* font = face(ui, points, bold);
    ImGui::PushFont(font);
    previous_scale_ = ImGui::GetCurrentWindow()->FontWindowScale;
    ImGui::SetWindowFontScale(points / font->FontSize);
}

TextSize::~TextSize() {
    ImGui::SetWindowFontScale(previous_scale_);
    ImGui::PopFont();
}

Band::Band(const BandLook& look) : Band(owner_u32(look.fill), owner_u32(look.border), look) {}

Band::Band(Colour fill, float margin_x, float margin_y, float min_width)
    : Band(IM_COL32(fill.r, fill.g, fill.b, fill.a), 0,
           BandLook{.margin_x = margin_x, .margin_y = margin_y, .min_width = min_width}) {}

Band::Band(ImU32 fill, ImU32 border, const BandLook& look)
    : fill_(fill), border_(border), look_(look), draw_list_(ImGui::GetWindowDrawList()) {
    splitter_.Split(draw_list_, 2);
    splitter_.SetCurrentChannel(draw_list_, 1);
    start_ = ImGui::GetCursorScreenPos();
    const ImVec2 inner(start_.x + look.margin_x, start_.y + look.margin_y);
    content_right_ = inner.x + look.min_width;
    ImGui::SetCursorScreenPos(inner);
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(content_right_ - ImGui::GetWindowPos().x + ImGui::GetScrollX());
}

Band::~Band() {
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    const ImVec2 content = ImGui::GetItemRectSize();
    const ImVec2 end(start_.x + std::max(content.x, look_.min_width) + 2.0F * look_.margin_x,
                     start_.y + content.y + 2.0F * look_.margin_y);
    splitter_.SetCurrentChannel(draw_list_, 0);
    draw_list_->AddRectFilled(start_, end, fill_);
    splitter_.Merge(draw_list_);
    // The border over the contents: bands nested without a margin (a card's title and body) fill
    // up to the edge and would hide it.
    if (look_.border_width > 0.0F) {
        const float half = look_.border_width / 2.0F;
        draw_list_->AddRect(ImVec2(start_.x + half, start_.y + half), ImVec2(end.x - half, end.y - half), border_, 0.0F,
                            0, look_.border_width);
    }
    ImGui::SetCursorScreenPos(start_);
    ImGui::Dummy(ImVec2(end.x - start_.x, end.y - start_.y));
}

void WrapRow::next(float width) {
    if (first_) {
        first_ = false;
        return;
    }
    const float x = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x;
    if (x + width <= right_) ImGui::SameLine();
}

void vertical_space(float points) {
    ImGui::Dummy(ImVec2(0.0F, std::max(0.0F, points - ImGui::GetStyle().ItemSpacing.y)));
}

float available_right() { return ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x; }

void vertical_separator() { ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical); }

}  // namespace merovan
