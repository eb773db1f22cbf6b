#include "owner_center_view/system_status_window.hpp"

#include "common/time_zone.hpp"
#include "config/config_validation.hpp"
#include "owner_center/owner_center_window_model.hpp"
#include "owner_center/place_zone_check.hpp"
#include "owner_center/system_status_model.hpp"
#include "owner_center_view/keyboard_navigation.hpp"
#include "render/status_palette.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

namespace merovan {
namespace {

// Colours pushed for a scope's lifetime.
class PushedColours {
public:
    PushedColours(std::initializer_list<std::pair<ImGuiCol, Colour>> colours)
        : count_(static_cast<int>(colours.size())) {
        for (const auto& [slot, colour] : colours) ImGui::PushStyleColor(slot, colour_vec4(colour));
    }
    ~PushedColours() { ImGui::PopStyleColor(count_); }
    PushedColours(const PushedColours&) = delete;
    PushedColours& operator=(const PushedColours&) = delete;

private:
    int count_;
};

void text(std::string_view value) { ImGui::TextUnformatted(value.data(), value.data() + value.size()); }

// `value` in the band ink on a band of `fill`: as wide as the text (a state word), or, `across`,
// as the window's content with the text wrapped in it (a warning).
void on_band(const StatusPalette& palette, Colour fill, std::string_view value, bool across = false) {
    const float margin_x = across ? 6.0F : 5.0F;
    const float margin_y = across ? 3.0F : 0.0F;
    const std::string shown(value);
    // A word's band is a point wider than the word, so that its text never wraps.
    const float width =
        across ? ImGui::GetContentRegionAvail().x - 2.0F * margin_x : ImGui::CalcTextSize(shown.c_str()).x + 1.0F;
    Band band(fill, margin_x, margin_y, std::max(width, 1.0F));
    PushedColours ink{{ImGuiCol_Text, palette.band_text}};
    text(value);
}

// The file on disk did not load: why (as the log says it), and that the last good settings stay.
void file_not_loaded(const StatusPalette& palette, const FileNotLoadedNotice& notice) {
    vertical_space(8.0F);
    on_band(palette, palette.check_band, notice.heading);
    ImGui::PushTextWrapPos(0.0F);
    for (std::size_t i = 0; i < notice.error_lines.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        text(notice.error_lines[i]);
        ImGui::PopID();
    }
    text(notice.note);
    ImGui::PopTextWrapPos();
}

void status_row(const OwnerUi& ui, const StatusPalette& palette, const StatusRow& row) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    text(row.name);
    ImGui::TableNextColumn();
    {
        TextSize bold(ui, ImGui::GetFontSize(), true);
        on_band(palette, row.ok ? palette.ok_band : palette.check_band, row.ok ? "OK" : "CHECK");
    }
    ImGui::TableNextColumn();
    text(row.detail);
}

void status_grid(const OwnerUi& ui, const StatusPalette& palette, const std::vector<StatusRow>& rows) {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(7.0F, 4.0F));
    if (ImGui::BeginTable("status_grid", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            status_row(ui, palette, rows[i]);
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
}

bool system_status_panel(const OwnerUi& ui, const StatusPalette& palette, const AppConfig& live,
                         const StatusInputs& inputs) {
    static const DisplayData nothing_built;
    const DisplayData& data = inputs.data != nullptr ? *inputs.data : nothing_built;
    {
        TextSize heading(ui, 20.0F, true);
        text(status_product_name);
    }
    ImGui::SameLine();
    text(status_version_text());
    ImGui::SameLine();
    ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
    ImGui::SameLine();
    text(status_build_kind);
    text(compute_status_place_line(live));
    if (const auto warning = compute_zone_warning(board_time_zone(live.timezone), live.location.longitude, inputs.now))
        on_band(palette, palette.check_band, *warning, true);
    vertical_space(8.0F);

    const std::vector<std::string> issues = validate_config(live);
    status_grid(ui, palette, compute_status_rows(live, data, issues.size(), inputs.today, !inputs.file_not_loaded));
    if (!issues.empty()) {
        vertical_space(8.0F);
        on_band(palette, palette.check_band, status_issues_heading);
        const std::vector<std::string> lines = compute_issue_list(issues);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            text(lines[i]);
            ImGui::PopID();
        }
    }
    if (inputs.file_not_loaded) file_not_loaded(palette, *inputs.file_not_loaded);
    vertical_space(10.0F);
    ImGui::Separator();

    text("Effective date: " + data.civil_date);
    if (const auto offset = compute_test_offset_text(inputs.test_day_offset)) {
        ImGui::SameLine();
        on_band(palette, palette.test_band, *offset);
    }
    if (const auto time = compute_test_time_text(inputs.time_override)) {
        ImGui::SameLine();
        on_band(palette, palette.test_band, *time);
    }
    bool refresh = false;
    {
        PushedColours button{{ImGuiCol_Text, palette.title_text}};
        refresh = ImGui::Button(std::string(refresh_data_sources_label).c_str());
    }
    ImGui::SameLine();
    ImGui::PushTextWrapPos(0.0F);
    text(refresh_data_sources_note);
    ImGui::PopTextWrapPos();
    return refresh;
}

// The title bar's close button, drawn here instead of the toolkit's: where the toolkit puts its
// own (the title bar's right end, a text line square), hovered as it is (a disc of the hovered
// fill) and reached by keyboard as it is (on the title bar's layer, after Alt; never by Tab nor
// first when the window opens), but its cross is two lines two points wide: the toolkit's
// one-pixel anti-aliased lines read as a faint hairline. True when clicked or pressed.
bool title_bar_close_button(const StatusPalette& palette) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImRect bar = window->TitleBarRect();
    const float size = ImGui::GetFontSize();
    const ImVec2 min(bar.Max.x - style.FramePadding.x - size, bar.Min.y + style.FramePadding.y);
    const ImRect button(min, ImVec2(min.x + size, min.y + size));
    const ImGuiID id = window->GetID("#close");
    ImGui::PushClipRect(bar.Min, bar.Max, false);
    ImGui::PushItemFlag(ImGuiItemFlags_NoNavDefaultFocus, true);
    const ImGuiNavLayer layer = window->DC.NavLayerCurrent;
    window->DC.NavLayerCurrent = ImGuiNavLayer_Menu;
    bool clicked = false;
    if (ImGui::ItemAdd(button, id)) {
        bool hovered = false;
        bool held = false;
        clicked = ImGui::ButtonBehavior(button, id, &hovered, &held, ImGuiButtonFlags_NoNavFocus);
        ImDrawList& draw = *window->DrawList;
        const ImVec2 centre = button.GetCenter();
        const ImU32 ink = ImGui::ColorConvertFloat4ToU32(colour_vec4(palette.title_text));
        if (hovered || held)
            draw.AddCircleFilled(centre, size * 0.5F + 1.0F,
                                 ImGui::ColorConvertFloat4ToU32(colour_vec4(palette.title_hovered)));
        const float arm = size * 0.5F * 0.7071F - 1.0F;
        draw.AddLine(ImVec2(centre.x - arm, centre.y - arm), ImVec2(centre.x + arm, centre.y + arm), ink, 2.0F);
        draw.AddLine(ImVec2(centre.x - arm, centre.y + arm), ImVec2(centre.x + arm, centre.y - arm), ink, 2.0F);
        PushedColours mark{{ImGuiCol_NavHighlight, palette.title_text}};
        ImGui::RenderNavHighlight(button, id);
    }
    window->DC.NavLayerCurrent = layer;
    ImGui::PopItemFlag();
    ImGui::PopClipRect();
    return clicked;
}

}  // namespace

bool show_system_status_window(const OwnerUi& ui, bool& open, const AppConfig& live, const StatusInputs& inputs) {
    if (!open) return false;
    const StatusPalette palette = status_palette(live.ui.theme);
    ImGui::SetNextWindowSize(ImVec2(560.0F, 0.0F), ImGuiCond_FirstUseEver);
    bool refresh = false;
    const std::string title(system_status_window_title);
    bool shown = false;
    {
        // The title bar, the window's frame and its resize grip are drawn by Begin: their colours
        // only for Begin.
        PushedColours title_bar{{ImGuiCol_WindowBg, palette.fill},
                                {ImGuiCol_TitleBg, palette.title_fill},
                                {ImGuiCol_TitleBgActive, palette.title_fill},
                                {ImGuiCol_TitleBgCollapsed, palette.title_fill},
                                {ImGuiCol_Text, palette.title_text},
                                {ImGuiCol_ButtonHovered, palette.title_hovered},
                                {ImGuiCol_ButtonActive, palette.title_hovered},
                                {ImGuiCol_ResizeGrip, palette.mark},
                                {ImGuiCol_ResizeGripHovered, palette.mark},
                                {ImGuiCol_ResizeGripActive, palette.mark},
                                {ImGuiCol_ScrollbarBg, palette.fill},
                                {ImGuiCol_ScrollbarGrab, palette.mark},
                                {ImGuiCol_ScrollbarGrabHovered, palette.mark},
                                {ImGuiCol_ScrollbarGrabActive, palette.mark}};
        shown = ImGui::Begin(title.c_str(), nullptr);
    }
    if (title_bar_close_button(palette)) open = false;
    if (shown) {
        // The button's border marks it on a fill its own may be close to (classic_dark's teal on
        // its near-black); the focus mark is in the body text.
        PushedColours body{{ImGuiCol_Text, palette.text},
                           {ImGuiCol_TableRowBgAlt, palette.stripe},
                           {ImGuiCol_Button, palette.title_fill},
                           {ImGuiCol_ButtonHovered, palette.title_hovered},
                           {ImGuiCol_ButtonActive, palette.title_hovered},
                           {ImGuiCol_Border, palette.mark},
                           {ImGuiCol_NavHighlight, palette.text}};
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0F);
        TabStops tab_stops;
        refresh = system_status_panel(ui, palette, live, inputs);
        ImGui::PopStyleVar();
    }
    ImGui::End();
    return refresh;
}

}  // namespace merovan
