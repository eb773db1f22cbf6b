#include "owner_center_view/owner_fields.hpp"

#include "owner_center_view/keyboard_navigation.hpp"
#include "owner_center_view/owner_widgets.hpp"
#include "render/painter.hpp"
#include "text/bidi_text.hpp"
#include "text/text_block.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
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
    ShapedFieldText(const char* id, const std::string& text)
        : shaped_(ImGui::GetActiveID() != ImGui::GetID(id) && contains_hebrew_letter(text)) {
        if (shaped_) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 0));
    }
    ShapedFieldText(const ShapedFieldText&) = delete;
    ShapedFieldText& operator=(const ShapedFieldText&) = delete;

    /// After the field: draws the shaped text inside the field's frame.
    void draw(const std::string& text) {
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

// Measures with the toolkit's current font (the field's), for laying the reading-order line out.
class CurrentFontMeasurer final : public TextMeasurer {
public:
    Vec2 measure_text(std::string_view text, FontFamily, float size) const override {
        const ImFont& font = *ImGui::GetFont();
        float widest = 0.0F;
        float lines = 0.0F;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const char* begin = text.data() + start;
            widest = std::max(widest, font.CalcTextSizeA(size, FLT_MAX, 0.0F, begin, text.data() + end).x);
            lines += 1.0F;
            start = end + 1;
        }
        return {widest, lines * size};
    }

    std::size_t fit_text(std::string_view text, FontFamily, float size, float max_width) const override {
        const ImFont& font = *ImGui::GetFont();
        const float scale = size / font.FontSize;
        const char* at = text.data();
        const char* end = text.data() + text.size();
        float width = 0.0F;
        while (at < end && *at != '\n') {
            unsigned int c = 0;
            const int bytes = ImTextCharFromUtf8(&c, at, end);
            if (bytes <= 0) break;
            const float advance =
                (c <= IM_UNICODE_CODEPOINT_MAX ? font.GetCharAdvance(static_cast<ImWchar>(c)) : font.FallbackAdvanceX) *
                scale;
            if (width + advance > max_width) break;
            width += advance;
            at += bytes;
        }
        return static_cast<std::size_t>(at - text.data());
    }
};

// While a field holding a Hebrew letter is being edited it shows the logical text its caret moves
// through, which reads backwards; under it a read-only box shows the text as the board does:
// wrapped at the field's width, each row shaped right to left, in reading order.
//
// The box lies under the field itself, also after a label on the field's line, and is no item of
// its own: the field stays the last item (for the caller's questions about it), controls placed
// beside the field stay where they were, and the field's line grows by the box, so the next line
// starts under it.
void reading_order_box(const std::string& text) {
    if (!ImGui::IsItemActive() || !contains_hebrew_letter(text)) return;
    const float width = ImGui::GetItemRectSize().x;
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const float size = ImGui::GetFontSize();
    const TextBlock block = layout_text_block(CurrentFontMeasurer(), text, TextStyle{FontFamily::proportional, size},
                                              std::max(width - 2.0F * padding.x, 1.0F), HorizontalAlign::start);
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    const ImVec2 top_left(ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y + spacing);
    const ImVec2 bottom_right(top_left.x + width, top_left.y + block.size.y + 2.0F * padding.y);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddRectFilled(top_left, bottom_right, owner_u32(OwnerColour::ink));
    draw.AddRect(top_left, bottom_right, owner_u32(OwnerColour::rule));
    draw.PushClipRect(top_left, bottom_right, true);
    for (const TextRow& row : block.rows) {
        if (row.run_count == 0) continue;
        // The row starts on a whole pixel, as the field's own text does; its runs follow on from there.
        const float first_x = block.runs[row.first_run].x;
        const float row_x = std::floor(top_left.x + padding.x + first_x + 0.5F);
        for (std::uint32_t r = row.first_run; r < row.first_run + row.run_count; ++r) {
            const TextRun& run = block.runs[r];
            const std::string_view piece = block.run_text(run);
            draw.AddText(ImGui::GetFont(), size, ImVec2(row_x + run.x - first_x, top_left.y + padding.y + row.y),
                         owner_u32(OwnerColour::cream), piece.data(), piece.data() + piece.size());
        }
    }
    draw.PopClipRect();
    ImGuiWindow& window = *ImGui::GetCurrentWindow();
    const float grown = bottom_right.y - top_left.y + spacing;
    window.DC.PrevLineSize.y += grown;  // taken over by the controls placed beside the field
    window.DC.CursorPos.y += grown;     // where the next line starts when none is
    window.DC.CursorMaxPos.y = std::max(window.DC.CursorMaxPos.y, bottom_right.y);
}

}  // namespace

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
    if (open_row_ && open_row_ == focus_row_) {
        const float left = ImGui::GetCursorScreenPos().x;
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
    const float height = ImGui::GetTextLineHeight() * rows + ImGui::GetStyle().FramePadding.y * 2.0F;
    ShapedFieldText shaped(id, text);
    const bool edited = ImGui::InputTextMultiline(id, &text, ImVec2(width > 0.0F ? width : -FLT_MIN, height));
    shaped.draw(text);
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
