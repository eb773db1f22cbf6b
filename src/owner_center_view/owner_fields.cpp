/*
 * Draws the owner pages' text fields, their labels and the rows of editable lists. Both field
 * functions share one path: a helper picks shaped or logical text before the toolkit draws the
 * field, paints the shaped text over it afterwards, and the text then goes to the reading order
 * box. Adding a list row takes two frames: the new index waits in the window's storage until the
 * next ListRows picks it up, then focuses and scrolls to that row.
 */
#include "owner_center_view/owner_fields.hpp"

#include "owner_center_view/keyboard_navigation.hpp"
#include "owner_center_view/owner_widgets.hpp"
#include "owner_center_view/reading_order_box.hpp"
#include "text/bidi_text.hpp"

#include <algorithm>
#include <cfloat>
#include <string_view>

namespace merovan {

namespace {

// The toolkit's fields draw their text in logical order, so a Hebrew name reads backwards in them.
// While such a field is not being edited, its own text is drawn transparent and the shaped (visual
// order) text is drawn over it; while the owner types, the field shows the logical text the caret
// moves through. Shaping runs only for fields that hold a Hebrew letter, only while the Owner
// Center is open.
class ShapedFieldText {
public:
    // The choice is made once, before the field is drawn, so push and pop stay paired even if the
    // field becomes active during its own call. `id` is hashed with the current ID stack, so
    // construct this in the same ID scope as the field.
    ShapedFieldText(const char* id, const std::string& text)
        : shaped_(ImGui::GetActiveID() != ImGui::GetID(id) && contains_hebrew_letter(text)) {
        if (shaped_) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 0));
    }
    ShapedFieldText(const ShapedFieldText&) = delete;
    ShapedFieldText& operator=(const ShapedFieldText&) = delete;

    /// After the field: draws the shaped text inside the field's frame.
    void draw(const std::string& text) {
        // Call directly after the field: the rectangle read below is the last item's, and nothing
        // else pops the transparent colour.
        if (!shaped_) return;
        ImGui::PopStyleColor();
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        const ImVec2 padding = ImGui::GetStyle().FramePadding;
        const std::string visual = shape_bidi_text(text);
        ImDrawList* draw_list = ImGui::GetWindowDrawList();
        draw_list->PushClipRect(min, max, true);
        draw_list->AddText(ImVec2(min.x + padding.x, min.y + padding.y), owner_u32(OwnerColour::ink), visual.c_str());
        draw_list->PopClipRect();
    }

private:
    bool shaped_;
};

}  // namespace

// The stored number is the index plus one, because 0 means no request: adding row 4 stores 5,
// which gives 4 here. Clearing it at once makes the request last one frame.
ListRows::ListRows() : key_(ImGui::GetID("##added_row")) {
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    if (const int added = storage.GetInt(key_, 0); added > 0) focus_row_ = static_cast<std::size_t>(added - 1);
    storage.SetInt(key_, 0);
}

void ListRows::begin_row(std::size_t index) {
    ImGui::PushID(static_cast<int>(index));
    open_row_ = index;
    if (focus_row_ != index) return;
    row_top_ = ImGui::GetCursorScreenPos().y;
    focus_first_control();
}

void ListRows::end_row() {
    // Without the first test, two empty optionals would compare equal and scroll for a row that
    // was never opened.
    if (open_row_ && open_row_ == focus_row_) {
        const float left = ImGui::GetCursorScreenPos().x;
        // A row that ends on SameLine leaves the cursor at its top, so the last item's bottom
        // counts too.
        const float bottom = std::max(ImGui::GetCursorScreenPos().y, ImGui::GetItemRectMax().y);
        ImGui::ScrollToRect(ImGui::GetCurrentWindow(), ImRect(left, row_top_, left + 1.0F, bottom),
                            ImGuiScrollFlags_KeepVisibleEdgeY);
        focus_row_.reset();
    }
    open_row_.reset();
    ImGui::PopID();
}

void ListRows::remember_added(std::size_t index) {
    ImGui::GetStateStorage()->SetInt(key_, static_cast<int>(index) + 1);
}

bool text_field(const char* id, std::string& text, float width, std::string_view hint) {
    TextColour ink(OwnerColour::ink);
    if (width > 0.0F) ImGui::SetNextItemWidth(width);
    ShapedFieldText shaped(id, text);
    const std::string hint_text = shape_bidi_text(hint);
    const bool edited =
        hint.empty() ? ImGui::InputText(id, &text) : ImGui::InputTextWithHint(id, hint_text.c_str(), &text);
    shaped.draw(text);
    reading_order_box(text);
    return edited;
}

bool multiline_field(const char* id, std::string& text, float rows, float width, std::string_view hint) {
    TextColour ink(OwnerColour::ink);
    // Three rows of 16 points with a padding of 4 give 3 * 16 + 2 * 4 = 56.
    const float height = ImGui::GetTextLineHeight() * rows + ImGui::GetStyle().FramePadding.y * 2.0F;
    ShapedFieldText shaped(id, text);
    const bool edited = ImGui::InputTextMultiline(id, &text, ImVec2(width > 0.0F ? width : -FLT_MIN, height));
    shaped.draw(text);
    // The toolkit's multiline field takes no hint, so it is painted here, and only while the field
    // is empty and not being edited.
    if (!hint.empty() && text.empty() && !ImGui::IsItemActive()) {
        const ImVec2 at(ImGui::GetItemRectMin().x + ImGui::GetStyle().FramePadding.x,
                        ImGui::GetItemRectMin().y + ImGui::GetStyle().FramePadding.y);
        const std::string hint_text(hint);
        ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_TextDisabled), hint_text.c_str());
    }
    reading_order_box(text);
    return edited;
}

void row_label(std::string_view text, OwnerColour colour) {
    ImGui::AlignTextToFramePadding();
    owner_label(text, colour);
    ImGui::SameLine();
}

float labelled_width(std::string_view label, float field) {
    // Uses the same gap as the SameLine in row_label: a label of 80, spacing of 8 and field of 200
    // give 288.
    return ImGui::CalcTextSize(label.data(), label.data() + label.size()).x + ImGui::GetStyle().ItemSpacing.x + field;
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
