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
#include <optional>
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

// The box is a window of its own over the field's, kept in front of it; it takes neither the
// focus, the keyboard nor the pointer (a press where it lies goes to what lies under it).
constexpr ImGuiWindowFlags box_flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                       ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;

// The box a field laid out in this frame, kept until its window shows it, with the memory its
// layout works in (one per GUI context, freed with it).
struct LaidOutBox {
    int frame = -1;                     // the toolkit's frame it was laid out in (-1: none to show)
    const ImGuiWindow* root = nullptr;  // the window the field lies in
    ImRect field;
    ImRect area;  // the visible part of the field's window (or child)
    ImVec2 padding;
    ImFont* font = nullptr;
    float size = 0.0F;
    TextBlock block;
    TextLayoutScratch scratch;
};

void forget(ImGuiContext*, ImGuiContextHook* hook) { delete static_cast<LaidOutBox*>(hook->UserData); }

LaidOutBox* find_box(ImGuiContext& g) {
    for (ImGuiContextHook& hook : g.Hooks)
        if (hook.Callback == forget) return static_cast<LaidOutBox*>(hook.UserData);
    return nullptr;
}

LaidOutBox& laid_out_box(ImGuiContext& g) {
    if (LaidOutBox* box = find_box(g)) return *box;
    auto* box = new LaidOutBox();
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_Shutdown;
    hook.Callback = forget;
    hook.UserData = box;
    ImGui::AddContextHook(&g, &hook);
    return *box;
}

// True when something `root` or one of its children drew in this frame, and shows (inside the
// clipping rectangle it was drawn with), has a point inside `box`: a letter, a control's frame, a
// line's end, a band's corner. A fill larger than the box all round is the ground it lies on.
bool drawn_inside(const ImRect& box, const ImGuiWindow* root) {
    for (const ImGuiWindow* window : GImGui->Windows) {
        if (window->RootWindow != root || !window->Active || window->Hidden) continue;
        const ImDrawList& list = *window->DrawList;
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            const ImRect clip(cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w);
            if (!clip.Overlaps(box)) continue;
            for (unsigned int i = 0; i < cmd.ElemCount; ++i) {
                const ImVec2 point =
                    list.VtxBuffer[static_cast<int>(cmd.VtxOffset +
                                                    list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])]
                        .pos;
                if (box.Contains(point) && clip.Contains(point)) return true;
            }
        }
    }
    return false;
}

// The left and right edges of the block's rows (each row aligned within the wrap width).
struct RowsExtent {
    float left = 0.0F;
    float right = 0.0F;
};

RowsExtent rows_extent(const TextBlock& block) {
    RowsExtent extent{FLT_MAX, 0.0F};
    for (const TextRow& row : block.rows) {
        if (row.run_count == 0) continue;
        const float x = block.runs[row.first_run].x;
        extent.left = std::min(extent.left, x);
        extent.right = std::max(extent.right, x + row.width);
    }
    if (extent.left > extent.right) extent.left = extent.right;
    return extent;
}

void draw_rows(ImDrawList& draw, const LaidOutBox& laid_out, const ImRect& box, float left) {
    draw.AddRectFilled(box.Min, box.Max, owner_u32(OwnerColour::ink));
    draw.AddRect(box.Min, box.Max, owner_u32(OwnerColour::rule));
    draw.PushClipRect(box.Min, box.Max, true);
    const TextBlock& block = laid_out.block;
    for (const TextRow& row : block.rows) {
        if (row.run_count == 0) continue;
        // The row starts on a whole pixel, as the field's own text does; its runs follow on from there.
        const float first_x = block.runs[row.first_run].x;
        const float row_x = std::floor(box.Min.x + laid_out.padding.x + first_x - left + 0.5F);
        for (std::uint32_t r = row.first_run; r < row.first_run + row.run_count; ++r) {
            const TextRun& run = block.runs[r];
            const std::string_view piece = block.run_text(run);
            draw.AddText(laid_out.font, laid_out.size,
                         ImVec2(row_x + run.x - first_x, box.Min.y + laid_out.padding.y + row.y),
                         owner_u32(OwnerColour::cream), piece.data(), piece.data() + piece.size());
        }
    }
    draw.PopClipRect();
}

}  // namespace

ImRect place_reading_order_box(const ReadingOrderPlace& place,
                               const std::function<bool(const ImRect&)>& hides_something) {
    const ImRect& field = place.field;
    const ImVec2 size = place.size;
    const auto at = [&](float x, float y) { return ImRect(x, y, x + size.x, y + size.y); };
    const float under = field.Max.y + place.gap.y;
    const float over = field.Min.y - place.gap.y - size.y;
    const float right_aligned = field.Max.x - size.x;
    const std::array<ImRect, 5> clear_places{
        at(field.Max.x + place.gap.x, field.Min.y),  // beside the field, on its right
        at(field.Min.x, under),
        at(field.Min.x, over),
        at(right_aligned, under),
        at(right_aligned, over),
    };
    ImRect seen = place.area;
    seen.ClipWithFull(place.screen);
    for (const ImRect& box : clear_places)
        if (seen.Contains(box) && !hides_something(box)) return box;

    const float left =
        std::clamp(right_aligned, place.screen.Min.x, std::max(place.screen.Min.x, place.screen.Max.x - size.x));
    const std::array<ImRect, 2> sides{at(left, under), at(left, over)};
    const auto holds_pointer = [&](const ImRect& box) { return place.pointer && box.Contains(*place.pointer); };
    const auto fits = [&](const ImRect& box) {
        return box.Min.y >= place.screen.Min.y && box.Max.y <= place.screen.Max.y;
    };
    for (const ImRect& box : sides)
        if (fits(box) && !holds_pointer(box)) return box;
    for (const ImRect& box : sides)
        if (!holds_pointer(box)) return box;
    return sides[0];  // unreachable: the two sides do not overlap, so one of them is free of the pointer
}

void reading_order_box(const std::string& text) {
    if (!ImGui::IsItemActive() || !contains_hebrew_letter(text)) return;
    LaidOutBox& box = laid_out_box(*GImGui);
    const ImGuiWindow& window = *ImGui::GetCurrentWindow();
    box.frame = ImGui::GetFrameCount();
    box.root = window.RootWindow;
    box.field = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    box.area = window.InnerClipRect;
    box.padding = ImGui::GetStyle().FramePadding;
    box.font = ImGui::GetFont();
    box.size = ImGui::GetFontSize();
    layout_text_block(CurrentFontMeasurer(), text, TextStyle{FontFamily::proportional, box.size},
                      std::max(box.field.GetWidth() - 2.0F * box.padding.x, 1.0F), HorizontalAlign::start, box.block,
                      box.scratch);
}

void show_reading_order_box() {
    LaidOutBox* laid_out = find_box(*GImGui);
    const ImGuiWindow* root = ImGui::GetCurrentWindow()->RootWindow;
    if (laid_out == nullptr || laid_out->frame != ImGui::GetFrameCount() || laid_out->root != root) return;
    laid_out->frame = -1;
    const RowsExtent rows = rows_extent(laid_out->block);
    const ImVec2 size(rows.right - rows.left + 2.0F * laid_out->padding.x,
                      laid_out->block.size.y + 2.0F * laid_out->padding.y);
    const ImGuiViewport& viewport = *ImGui::GetMainViewport();
    const ImRect screen(viewport.WorkPos,
                        ImVec2(viewport.WorkPos.x + viewport.WorkSize.x, viewport.WorkPos.y + viewport.WorkSize.y));
    const ImGuiIO& io = ImGui::GetIO();
    const ReadingOrderPlace place{
        .field = laid_out->field,
        .size = size,
        .gap = ImGui::GetStyle().ItemSpacing,
        .area = laid_out->area,
        .screen = screen,
        .pointer = ImGui::IsMousePosValid(&io.MousePos) ? std::optional<ImVec2>(io.MousePos) : std::nullopt,
    };
    const ImRect box =
        place_reading_order_box(place, [root](const ImRect& candidate) { return drawn_inside(candidate, root); });

    // Its own window, begun inside the field's (the toolkit makes that one current again at End).
    ImGui::SetNextWindowPos(box.Min);
    ImGui::SetNextWindowSize(box.GetSize());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0F, 0.0F));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.0F, 1.0F));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    if (ImGui::Begin("##reading_order", nullptr, box_flags)) {
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        draw_rows(*ImGui::GetWindowDrawList(), *laid_out, box, rows.left);
    }
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(3);
}

}  // namespace merovan
