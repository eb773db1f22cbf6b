#include "owner_center_view/reading_order_box.hpp"

#include "owner_center_view/owner_style.hpp"
#include "render/painter.hpp"
#include "text/bidi_text.hpp"
#include "text/text_block.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace merovan {

namespace {

// Measures with the toolkit's current font (the field's), for laying the box's rows out.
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

// The box is a window of its own, so that the toolkit sees it as the topmost thing under the
// pointer (a click on it reaches no control it hides); it takes neither the focus nor the keyboard.
constexpr ImGuiWindowFlags box_flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                       ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse;

void draw_rows(ImDrawList& draw, const TextBlock& block, const ImRect& box, ImVec2 padding, float size) {
    draw.AddRectFilled(box.Min, box.Max, owner_u32(OwnerColour::ink));
    draw.AddRect(box.Min, box.Max, owner_u32(OwnerColour::rule));
    draw.PushClipRect(box.Min, box.Max, true);
    for (const TextRow& row : block.rows) {
        if (row.run_count == 0) continue;
        // The row starts on a whole pixel, as the field's own text does; its runs follow on from there.
        const float first_x = block.runs[row.first_run].x;
        const float row_x = std::floor(box.Min.x + padding.x + first_x + 0.5F);
        for (std::uint32_t r = row.first_run; r < row.first_run + row.run_count; ++r) {
            const TextRun& run = block.runs[r];
            const std::string_view piece = block.run_text(run);
            draw.AddText(ImGui::GetFont(), size, ImVec2(row_x + run.x - first_x, box.Min.y + padding.y + row.y),
                         owner_u32(OwnerColour::cream), piece.data(), piece.data() + piece.size());
        }
    }
    draw.PopClipRect();
}

}  // namespace

ImRect place_reading_order_box(const ImRect& field, ImVec2 size, float gap, const ImRect& screen,
                               std::optional<ImVec2> pointer) {
    const float left = std::clamp(field.Min.x, screen.Min.x, std::max(screen.Min.x, screen.Max.x - size.x));
    const std::array<ImRect, 2> sides{
        ImRect(left, field.Max.y + gap, left + size.x, field.Max.y + gap + size.y),   // under the field
        ImRect(left, field.Min.y - gap - size.y, left + size.x, field.Min.y - gap),  // over it
    };
    const auto holds_pointer = [&](const ImRect& box) { return pointer && box.Contains(*pointer); };
    const auto fits = [&](const ImRect& box) { return box.Min.y >= screen.Min.y && box.Max.y <= screen.Max.y; };
    for (const ImRect& box : sides)
        if (fits(box) && !holds_pointer(box)) return box;
    for (const ImRect& box : sides)
        if (!holds_pointer(box)) return box;
    return sides[0];  // unreachable: the two sides do not overlap, so one of them is free of the pointer
}

void reading_order_box(const std::string& text) {
    if (!ImGui::IsItemActive() || !contains_hebrew_letter(text)) return;
    const ImRect field(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const float size = ImGui::GetFontSize();
    const TextBlock block =
        layout_text_block(CurrentFontMeasurer(), text, TextStyle{FontFamily::proportional, size},
                          std::max(field.GetWidth() - 2.0F * padding.x, 1.0F), HorizontalAlign::start);
    const ImGuiViewport& viewport = *ImGui::GetMainViewport();
    const ImRect screen(viewport.WorkPos,
                        ImVec2(viewport.WorkPos.x + viewport.WorkSize.x, viewport.WorkPos.y + viewport.WorkSize.y));
    const ImGuiIO& io = ImGui::GetIO();
    const std::optional<ImVec2> pointer =
        ImGui::IsMousePosValid(&io.MousePos) ? std::optional<ImVec2>(io.MousePos) : std::nullopt;
    const ImRect box = place_reading_order_box(field, ImVec2(field.GetWidth(), block.size.y + 2.0F * padding.y),
                                               ImGui::GetStyle().ItemSpacing.y, screen, pointer);

    // Its own window, begun while the field's window is current: the field stays that window's last
    // item (the toolkit restores it after End) and its entry stays active.
    ImGui::SetNextWindowPos(box.Min);
    ImGui::SetNextWindowSize(box.GetSize());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0F, 0.0F));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.0F, 1.0F));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    if (ImGui::Begin("##reading_order", nullptr, box_flags)) {
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        draw_rows(*ImGui::GetWindowDrawList(), block, box, padding, size);
    }
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(3);
}

}  // namespace merovan
